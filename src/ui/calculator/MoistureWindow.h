#pragma once

#include "core/calc/Condensation.h"
#include "ui/calculator/WallFollowingWindow.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace wallcalc
{

class PictureBox;

// "Влажностный режим": where water vapour condenses in the calculator's current wall over a
// winter and whether it dries out over the summer (Glaser's method with a block climate). It
// shows the diagram, the verdict, the condensed and the evaporated mass, a mould warning, a
// table of the interfaces, and the climate, which the user may change, with the side the wall's
// lines start from. The climate and that side are the calculator's moisture settings, which the
// insulation window's moisture rule uses too.
//
// The check takes a fraction of a millisecond, so it runs at once on every change, on the
// window's own thread. A wall that does not calculate shows its error here, never in a box.
class MoistureWindow final : public WallFollowingWindow
{
    Q_OBJECT
public:
    MoistureWindow(QWidget *owner, CalculatorWindow *calculator);

    // The check shown; none while the wall fails or a climate field holds no valid value.
    const std::optional<MoistureCheck> &check() const { return m_check; }

protected:
    void retranslate() override;
    void followWall() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct ClimateField final {
        QLineEdit *box = nullptr;
        double *value = nullptr; // into the climate being read
        double low = 0;          // exclusive, or inclusive where `lowIncluded`
        double high = 0;         // inclusive
        bool lowIncluded = false;
        double scale = 1; // the box shows value × scale (per cent for humidities)
    };

    // The climate as the boxes give it, or none with `problem` naming the first bad box.
    std::optional<MoistureRule> typedRule(QString &problem);
    // Reads the boxes into the calculator's settings and checks the wall again.
    void climateEdited();
    void recheck();
    void showCheck();
    void showNoCheck(const QString &verdict);
    void drawDiagram();

    QList<ClimateField> m_fields;
    MoistureClimate m_reading; // what m_fields point into while they are read
    std::optional<MoistureCheck> m_check;
    QString m_noCheckReason; // the diagram's text when there is no check

    QLabel *m_winterLabel = nullptr;
    QLabel *m_summerLabel = nullptr;
    QList<std::pair<QLabel *, const char *>> m_captions; // the climate boxes' labels and their source texts
    QCheckBox *m_outsideFirst = nullptr;
    QLabel *m_verdict = nullptr;
    QLabel *m_figures = nullptr;
    QLabel *m_mould = nullptr;
    PictureBox *m_diagram = nullptr;
    QTableWidget *m_table = nullptr;
};

} // namespace wallcalc
