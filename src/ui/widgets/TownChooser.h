#pragma once

#include "core/calc/Climate.h"

#include <QString>
#include <QWidget>

#include <optional>

class QComboBox;
class QCompleter;
class QLabel;
class QLineEdit;
class QStringListModel;

namespace wallcalc
{

// The town whose climate gives the degree-days, for a window's degree-days field: a town of the
// program's list (ClimateTowns) and the indoor temperature, each with its caption ("Город:",
// "Внутри, °C:").
//
// Typing into the town box ("TownBox") offers, in a list under it, the towns whose names begin
// with what is typed (letter case ignored, Cyrillic in either interface language, the apostrophe
// written any usual way); the box's own drop-down list holds every town. Picking a town from
// either list, or typing a whole name and pressing Enter or leaving the box, chooses it. Names
// are Ukrainian, as the list writes them, whatever the interface's language.
//
// The indoor temperature box ("IndoorEdit") takes 16 to 25 °C with at most one decimal after a
// point or a comma; 20 at first. A text that is no such temperature is not used, and leaving the
// box puts the last good one back.
//
// A town chosen by the user is reported with its degree-days at the indoor temperature
// (townChosen) unless it is the town already chosen, and so is every change to another good
// indoor temperature while a town is chosen. The town and the temperature are kept in the user's settings
// ("climate/town", "climate/indoor") as they are chosen, and a new chooser starts with them without reporting.
class TownChooser final : public QWidget
{
    Q_OBJECT
public:
    explicit TownChooser(QWidget *parent = nullptr);
    ~TownChooser() override;

    // The town chosen; none when none is, or the box holds a text that names none.
    const ClimateTown *town() const { return m_town; }
    // The indoor temperature: the box's, or the last good one while the box holds none.
    ExactDecimal indoorTemperature() const { return m_indoor; }
    // The chosen town's degree-days at the indoor temperature; none without a town.
    std::optional<ExactDecimal> degreeDays() const;

    // Forgets the town: the box empties and the settings no longer hold it. What a window does
    // when its degree-days field is typed into by hand. Reports nothing.
    void clearTown();

signals:
    // The town's name and its degree-days, a whole number of K·day.
    void townChosen(const QString &town, qint64 degreeDays);

protected:
    // A new language installed: the captions and hints again (the towns' names stay).
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void restoreChoice();
    void offerTowns(const QString &typed);
    void choose(const ClimateTown *town);
    void townEditingFinished();
    void indoorEdited(const QString &text);
    void indoorEditingFinished();
    void report();

    QLabel *m_townLabel = nullptr;
    QComboBox *m_townBox = nullptr;
    QCompleter *m_completer = nullptr;
    QStringListModel *m_offered = nullptr;
    QLabel *m_indoorLabel = nullptr;
    QLineEdit *m_indoorBox = nullptr;
    const ClimateTown *m_town = nullptr;
    ExactDecimal m_indoor = kDefaultIndoorTemperature;
    QString m_indoorText = QStringLiteral("20"); // the last good text of the indoor box
};

} // namespace wallcalc
