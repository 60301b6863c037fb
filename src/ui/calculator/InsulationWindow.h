#pragma once

#include "core/calc/InsulationSearch.h"
#include "ui/calculator/InsulationSearchRunner.h"
#include "ui/calculator/WallFollowingWindow.h"

#include <QStringList>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;

namespace wallcalc
{

class CalculatorWindow;
class ChoiceTableModel;
class CostChartView;
class HeatingForm;

// "Подбор утеплителя": the cheapest material, in one of its offered thicknesses or a pair of
// boards, that gives the calculator's current wall the thermal resistance a zone asks for, in
// place of one material line, and "Применить" to put it into the wall.
//
// The window follows the calculator's current wall and catalogues while it is shown: it searches
// again when it is shown, when the target or the line to vary changes and when the wall changes.
// The search runs on a worker thread; a change while one runs waits for it and then searches the
// newest wall, and whatever was shown is cleared at once, so a result is only ever shown for the
// wall it was found for. A wall that does not calculate shows its error here, never in a box.
// "только без накопления влаги" leaves out the variants that fail the condensation check with the
// calculator's moisture settings (or cannot be checked).
//
// "Таблица" / "График" shows the ranked rows or the chart of every variant's cost against R (the
// report tool's picture), the choice kept per user. A variant clicked on the chart is the one
// "Применить" puts into the wall; its row is selected when the table lists it.
class InsulationWindow : public WallFollowingWindow
{
    Q_OBJECT
public:
    InsulationWindow(QWidget *owner, CalculatorWindow *calculator);
    ~InsulationWindow() override;

    // The target R in m²·K/W: the zone's norm, or the typed value (a positive number, "." or ","
    // as the point); none while the typed text is no such number.
    std::optional<double> target() const;
    // The wall line the search replaces (an index into the calculator's wall), -1 for none.
    int variedLine() const;
    // The heating prices typed (degree-days, the energy's price, the efficiency and the years,
    // an empty efficiency or years standing for 0.9 and 20); none while one is missing or wrong.
    std::optional<HeatingPrices> heatingPrices() const;
    // "дешевле за N лет": the search ranks by the wall's cost with N years of heating.
    bool cheapestOverYears() const;
    // The search shown, for the lines it was made for; none while one runs, before the first
    // and where there was nothing to search or the wall failed.
    const std::optional<InsulationSearch> &search() const { return m_search; }
    // Whether a search for the newest state is still to be shown.
    bool searching() const { return m_runner->pending(); }

    // "Применить": the chosen row's lines in place of the varied line of the calculator's wall.
    // With the chart shown, the variant chosen on it instead. Does nothing without a row or when
    // the wall has changed since the search.
    void apply();
    // Every variant of the search shown (none where there is no search), as the chart draws them.
    const InsulationFront *front() const { return m_front.get(); }
    // Whether the chart stands in the table's place.
    bool chartShown() const;

protected:
    void retranslate() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Takes the calculator's wall anew: the lines offered to vary, then a search.
    void followWall() override;
    // Every opening starts from the wall's insulation.
    void opened() override;

private:
    // What the window shows in the table's place or above it; its texts are built from this
    // (showTexts), so that they can be built again in another language.
    enum class Shown { Nothing, Searching, NoLayers, NoTarget, NoPrices, WallFails, Search };

    // Lists the wall's material lines to vary, the chosen one selected: the user's choice
    // while it is still there, else the wall's insulation (DefaultVariedLine).
    void offerLines();
    // Clears what is shown and searches again once the events now queued have been handled,
    // so a burst of changes costs one search.
    void schedule();
    // What the runner searches for the newest change, or why there is nothing to search.
    InsulationSearchRunner::Step prepareSearch(InsulationSearchJob &job);
    void searchFinished(const InsulationSearchOutcome &outcome);
    // A text in the table's place, with no rows and nothing to apply; `error` for WallFails.
    void showInstead(Shown shown, const QString &error = QString());
    void showSearch(const InsulationSearch &search, double target);
    // The state line, the message and the failures line for what is shown.
    void showTexts();
    // The table, the chart or the message in the results' place, for what is shown.
    void showResults();
    void updateApplyButton();
    // The chart rings the table's row when it has the row's variant.
    void followTableRow();
    // A variant clicked on the chart: its row selected when the table has one, else none.
    void chartVariantClicked(qsizetype variant);
    // The material's column as wide as the figures leave, and at least as its longest name.
    void fitNameColumn();
    // The heating prices as the user left them last, here or in the house estimate, and the
    // choice of ranking, read at every opening; the ranking kept again when it changes.
    void restoreHeating();
    void keepRanking() const;

    std::optional<InsulationSearch> m_search;
    std::shared_ptr<const InsulationFront> m_front; // with m_search
    Shown m_shown = Shown::Nothing;
    QString m_shownError;          // WallFails: worded as the error box words it
    double m_shownTarget = 0;      // Search: the target R it was made for
    bool m_shownOverYears = false; // Search: ranked by the cost with the years' heating
    QStringList m_searchedLines;   // the wall m_search was made for
    QStringList m_offeredLines;    // the wall the line chooser lists
    // The line chosen to vary, kept while the wall changes around it: by its place, else by its
    // text; -1 for the default.
    int m_chosenLine = -1;
    QString m_chosenText;

    InsulationSearchRunner *m_runner = nullptr;

    QLabel *m_targetLabel = nullptr;
    QLabel *m_lineLabel = nullptr;
    QRadioButton *m_zoneI = nullptr;
    QRadioButton *m_zoneII = nullptr;
    QRadioButton *m_other = nullptr;
    QLineEdit *m_targetBox = nullptr;
    QComboBox *m_lineChooser = nullptr;
    QCheckBox *m_dryOnly = nullptr;
    HeatingForm *m_heating = nullptr;
    QLabel *m_rankingLabel = nullptr;
    QRadioButton *m_cheapestNow = nullptr;
    QRadioButton *m_cheapestOverYears = nullptr;
    QLabel *m_state = nullptr;
    QRadioButton *m_showTable = nullptr;
    QRadioButton *m_showChart = nullptr;
    QStackedWidget *m_results = nullptr;
    CostChartView *m_chart = nullptr;
    QTableView *m_table = nullptr;
    ChoiceTableModel *m_choices = nullptr;
    QLabel *m_message = nullptr;
    QLabel *m_failures = nullptr;
    QPushButton *m_applyButton = nullptr;
};

} // namespace wallcalc
