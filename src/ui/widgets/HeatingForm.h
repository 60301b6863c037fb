#pragma once

#include "core/calc/HeatingCost.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;

namespace wallcalc
{

class TownChooser;

// What heating costs, as a user types it: the heating season's degree-days (typed, or given by the
// town chosen beside them: TownChooser), the energy's price,
// the heating's efficiency (0.9 at first) and, in a window that counts years, the years (20 at
// first). One row of labelled boxes (objectNames "DegreeDaysEdit", "EnergyPriceEdit",
// "EfficiencyEdit", "YearsEdit"), shared by every window that asks for the prices: what is typed
// in one is kept per user under the same keys and shown by the others when they open
// (restore()). The texts are kept when editing finishes and when the form is hidden, not at
// every key.
class HeatingForm final : public QWidget
{
    Q_OBJECT
public:
    enum class Years { Asked, NotAsked };
    explicit HeatingForm(Years years, QWidget *parent = nullptr);
    ~HeatingForm() override;

    // The prices typed, an empty efficiency or years standing for 0.9 and 20 (the years always
    // 20 where they are not asked); none while the degree-days or the price is missing or a
    // figure is wrong (ParseDegreeDays, ParseEnergyPrice, ParseEfficiency, ParseYears).
    std::optional<HeatingPrices> prices() const;
    // The years as typed; empty where they are not asked.
    QString yearsText() const;

    // The texts as the user left them last, in this window or another; no change signal.
    void restore();
    // Keeps the texts for the user (done by itself when editing finishes, and on hiding when
    // something was typed since the texts were last read or kept).
    void keep();

    // Labels and tooltips in the language installed.
    void retranslate();

signals:
    // A box's text changed, by typing or otherwise.
    void changed();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    QLabel *m_degreeDaysLabel = nullptr;
    QLabel *m_energyPriceLabel = nullptr;
    QLabel *m_efficiencyLabel = nullptr;
    QLabel *m_yearsLabel = nullptr;
    QLineEdit *m_degreeDays = nullptr;
    QLineEdit *m_energyPrice = nullptr;
    QLineEdit *m_efficiency = nullptr;
    QLineEdit *m_years = nullptr; // none where the years are not asked
    TownChooser *m_town = nullptr;
    bool m_edited = false; // typed into since the texts were last read or kept
};

} // namespace wallcalc
