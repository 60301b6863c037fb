/*
 * Builds the window in which the user picks a target R, a wall line to replace and a ranking, and
 * turns each change of them into a request to the search runner. A change goes through schedule(),
 * which clears the old result at once; the runner later calls prepareSearch() for the inputs and
 * hands the outcome to searchFinished(). What is visible derives from m_shown together with
 * m_search and m_front, so showResults(), showTexts() and updateApplyButton() can be run again at
 * any time, showResults() before showTexts(). The table's selection and the chart's chosen variant
 * are kept in step, and apply() takes the one belonging to the view in front.
 */
#include "ui/calculator/InsulationWindow.h"

#include "core/calc/HeatingCost.h"
#include "core/io/UserSettings.h"
#include "core/model/Errors.h"
#include "core/model/WallLine.h"
#include "ui/calculator/CalculatorWindow.h"
#include "ui/calculator/ChoiceTableModel.h"
#include "ui/calculator/CostChartView.h"
#include "ui/calculator/InsulationSearchRunner.h"
#include "ui/widgets/ErrorBox.h"
#include "ui/widgets/HeatingForm.h"
#include "ui/widgets/WheelGuard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace wallcalc
{

namespace
{

// Where the choice of ranking is kept (the prices are the heating form's).
const char *const kOverYearsKey = "insulation/cheapestOverYears";
// Where the choice of the chart over the table is kept.
const char *const kShowChartKey = "insulation/showChart";

// "дешевле за 20 лет", "дешевле за 1 год"; "дешевле за N лет" while the years are no number.
QString RankingOverYearsText(const QString &yearsText)
{
    // An empty box counts as 20 years, so the button reads as it would with 20 typed.
    const std::optional<int> years = ParseYears(yearsText.trimmed().isEmpty() ? QStringLiteral("20") : yearsText);
    if (!years)
        return QCoreApplication::translate("wallcalc::InsulationWindow", "дешевле за N лет");
    // The installed translation picks the plural form for the number; without one, %n is merely
    // replaced by the digits.
    return QCoreApplication::translate("wallcalc::InsulationWindow", "дешевле за %n лет", nullptr, *years);
}

// The variant of `front` that is the row `choice` (the same lines), none when the front lacks it.
std::optional<qsizetype> VariantOfChoice(const InsulationFront &front, const InsulationChoice &choice)
{
    // The material is compared first because it is cheap: VariantChoice(), which builds the lines,
    // runs only for variants of the same material. The lines then tell apart the thicknesses of
    // that material.
    for (size_t i = 0; i < front.variants.size(); ++i) {
        const FrontVariant &variant = front.variants[i];
        if (front.candidateMaterials.at(variant.candidate).material == choice.material &&
            VariantChoice(front, qsizetype(i)).lines == choice.lines)
            return qsizetype(i);
    }
    return std::nullopt;
}

} // namespace

// The saved choices are restored before the signals are connected, so building the window neither
// writes settings nor requests a search. The first search comes with opened().
InsulationWindow::InsulationWindow(QWidget *owner, CalculatorWindow *calculator)
    : WallFollowingWindow(owner, calculator, QSize(860, 500), QSize(600, 320))
{
    setObjectName(QStringLiteral("InsulationWindow"));

    m_targetLabel = new QLabel(this);
    m_zoneI = new QRadioButton(this);
    m_zoneI->setObjectName(QStringLiteral("ZoneI"));
    m_zoneI->setChecked(true);
    m_zoneII = new QRadioButton(this);
    m_zoneII->setObjectName(QStringLiteral("ZoneII"));
    m_other = new QRadioButton(this);
    m_other->setObjectName(QStringLiteral("OtherTarget"));
    m_targetBox = new QLineEdit(this);
    m_targetBox->setObjectName(QStringLiteral("TargetEdit"));
    m_targetBox->setFixedWidth(60);
    KeepOneLine(m_targetBox);
    auto *targetRow = new QHBoxLayout;
    targetRow->addWidget(m_targetLabel);
    targetRow->addSpacing(6);
    for (QWidget *control : std::initializer_list<QWidget *>{m_zoneI, m_zoneII, m_other})
        targetRow->addWidget(control);
    targetRow->addWidget(m_targetBox);
    targetRow->addStretch();

    m_lineLabel = new QLabel(this);
    m_lineChooser = new QComboBox(this);
    m_lineChooser->setObjectName(QStringLiteral("LineChooser"));
    // The width hint must not follow the contents here: a long wall line would otherwise force the
    // whole window wider.
    m_lineChooser->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    TakeWheelOnlyWithFocus(m_lineChooser);
    m_dryOnly = new QCheckBox(this);
    m_dryOnly->setObjectName(QStringLiteral("DryOnly"));
    auto *lineRow = new QHBoxLayout;
    lineRow->addWidget(m_lineLabel);
    lineRow->addWidget(m_lineChooser, 1);
    lineRow->addSpacing(12);
    lineRow->addWidget(m_dryOnly);

    // What heating costs: the prices, kept per user, and what "cheapest" means.
    m_heating = new HeatingForm(HeatingForm::Years::Asked, this);
    m_rankingLabel = new QLabel(this);
    m_cheapestNow = new QRadioButton(this);
    m_cheapestNow->setObjectName(QStringLiteral("CheapestNow"));
    m_cheapestOverYears = new QRadioButton(this);
    m_cheapestOverYears->setObjectName(QStringLiteral("CheapestOverYears"));
    // A group of their own: the target's radio buttons beside them are another choice.
    auto *ranking = new QButtonGroup(this);
    ranking->addButton(m_cheapestNow);
    ranking->addButton(m_cheapestOverYears);
    auto *rankingRow = new QHBoxLayout;
    rankingRow->addWidget(m_rankingLabel);
    rankingRow->addSpacing(6);
    rankingRow->addWidget(m_cheapestNow);
    rankingRow->addWidget(m_cheapestOverYears);
    rankingRow->addStretch();
    // Needs both ranking buttons to exist; their texts come later, from retranslate().
    restoreHeating();

    m_state = MakeTextLine(this, QLatin1String("WallState"));
    // The results as rows or as a chart, in a group of their own.
    m_showTable = new QRadioButton(this);
    m_showTable->setObjectName(QStringLiteral("ShowTable"));
    m_showChart = new QRadioButton(this);
    m_showChart->setObjectName(QStringLiteral("ShowChart"));
    auto *view = new QButtonGroup(this);
    view->addButton(m_showTable);
    view->addButton(m_showChart);
    // Read before toggled is connected below, so restoring the view does not save it again.
    // Without a saved value the table is shown.
    m_showChart->setChecked(UserSettings().value(QLatin1String(kShowChartKey), false).toBool());
    m_showTable->setChecked(!m_showChart->isChecked());
    auto *stateRow = new QHBoxLayout;
    stateRow->addWidget(m_state, 1);
    stateRow->addSpacing(12);
    stateRow->addWidget(m_showTable, 0, Qt::AlignBottom);
    stateRow->addWidget(m_showChart, 0, Qt::AlignBottom);

    m_choices = new ChoiceTableModel(this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("Choices"));
    m_table->setModel(m_choices);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->setTextElideMode(Qt::ElideMiddle);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    connect(m_choices, &QAbstractItemModel::modelReset, this, [this] { fitNameColumn(); });
    // The room the names have changes with the table's own size (shown, scroll bars, window).
    m_table->viewport()->installEventFilter(this);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_message = MakeTextLine(this, QLatin1String("Message"));
    // Framed on white as the table is: it stands in the table's place.
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_message->setFrameShape(QFrame::StyledPanel);
    m_message->setFrameShadow(QFrame::Sunken);
    m_message->setBackgroundRole(QPalette::Base);
    m_message->setAutoFillBackground(true);
    m_message->setMargin(6);
    // The stack shows its first page, the empty table, until showResults() first chooses one.
    m_results = new QStackedWidget(this);
    m_results->addWidget(m_table);
    m_results->addWidget(m_message);
    m_chart = new CostChartView(this);
    m_results->addWidget(m_chart);

    m_failures = MakeTextLine(this, QLatin1String("Failures"));
    m_applyButton = new QPushButton(this);
    m_applyButton->setObjectName(QStringLiteral("ApplyButton"));
    m_applyButton->setMinimumWidth(99);
    m_applyButton->setEnabled(false);
    auto *bottomRow = new QHBoxLayout;
    bottomRow->addWidget(m_failures, 1);
    bottomRow->addWidget(m_applyButton, 0, Qt::AlignRight | Qt::AlignBottom);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);
    layout->addLayout(targetRow);
    layout->addLayout(lineRow);
    layout->addWidget(m_heating);
    layout->addLayout(rankingRow);
    layout->addLayout(stateRow);
    layout->addWidget(m_results, 1);
    layout->addLayout(bottomRow);

    // prepareSearch() runs on the window's own thread, when the runner is ready to start and not
    // when the change is made, so it reads the newest state. As a child of the window the runner
    // is deleted with it, and its destructor waits for a running search.
    m_runner = new InsulationSearchRunner([this](InsulationSearchJob &job) { return prepareSearch(job); }, this);
    connect(m_runner, &InsulationSearchRunner::finished, this,
            [this](const InsulationSearchOutcome &outcome) { searchFinished(outcome); });

    // Switching the target toggles two buttons, one off and one on; reacting only to the one
    // switched on gives one request for each switch.
    for (QRadioButton *zone : {m_zoneI, m_zoneII, m_other}) {
        connect(zone, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                schedule();
        });
    }
    // Typing a value chooses it.
    connect(m_targetBox, &QLineEdit::textEdited, this, [this] { m_other->setChecked(true); });
    // Text that changes while a zone is chosen does not alter the target. Typing under a zone may
    // request twice, through m_other's toggle and through this, which the runner merges into one
    // search.
    connect(m_targetBox, &QLineEdit::textChanged, this, [this] {
        if (m_other->isChecked())
            schedule();
    });
    // The years are part of the button's text. A search is needed even when ranking by the present
    // cost, since the heating figures are then added beside the results.
    connect(m_heating, &HeatingForm::changed, this, [this] {
        m_cheapestOverYears->setText(RankingOverYearsText(m_heating->yearsText()));
        schedule();
    });
    // This button toggles whichever of the two is picked, so one connection covers both
    // directions.
    connect(m_cheapestOverYears, &QRadioButton::toggled, this, [this] {
        keepRanking();
        schedule();
    });
    // activated comes only from the user, not from the clear(), addItem() and setCurrentIndex() in
    // offerLines(); otherwise filling the list would overwrite the remembered choice. Both place
    // and text are kept because the line may move later.
    connect(m_lineChooser, &QComboBox::activated, this, [this] {
        m_chosenLine = variedLine();
        m_chosenText = m_offeredLines.value(m_chosenLine);
        schedule();
    });
    // A model reset clears the selection without this signal, so the code that replaces the rows
    // calls updateApplyButton() itself.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        followTableRow();
        updateApplyButton();
    });
    connect(m_chart, &CostChartView::variantClicked, this, [this](qsizetype variant) { chartVariantClicked(variant); });
    // showTexts() has to follow showResults(): with no choices found, it looks at which page is in
    // front to decide where the message goes. The button follows too, because the two views can
    // differ in whether something is chosen.
    connect(m_showChart, &QRadioButton::toggled, this, [this] {
        UserSettings().setValue(QLatin1String(kShowChartKey), m_showChart->isChecked());
        showResults();
        showTexts();
        updateApplyButton();
    });
    connect(m_applyButton, &QPushButton::clicked, this, [this] { RunGuarded([this] { apply(); }); });
    connect(m_dryOnly, &QCheckBox::toggled, this, [this] { schedule(); });
    // The rule enters a search only with the box ticked, and a hidden window takes the rule anew
    // when it is opened.
    connect(calculator, &CalculatorWindow::moistureRuleChanged, this, [this] {
        if (isVisible() && m_dryOnly->isChecked())
            schedule();
    });
    // Last, because it touches nearly all the widgets created above, and the labels and buttons
    // have no text until it runs.
    retranslate();
}

void InsulationWindow::fitNameColumn()
{
    // The names take what the figures leave, but never less than the longest name needs: the
    // table scrolls sideways then instead of cutting the names short.
    QHeaderView *header = m_table->horizontalHeader();
    // Without columns there is no section 0 to measure or resize.
    if (header->count() == 0)
        return;
    const QAbstractItemView *view = m_table; // the contents' widths, public in the base class
    int figures = 0;
    // Each figure column counts with the wider of its contents and its heading, as
    // ResizeToContents sizes it.
    for (int column = 1; column < header->count(); ++column)
        figures += std::max(view->sizeHintForColumn(column), header->sectionSizeHint(column));
    const int needed = std::max(view->sizeHintForColumn(0), header->sectionSizeHint(0));
    const int room = m_table->viewport()->width() - figures;
    // Column 0 has to leave ResizeToContents first, since in that mode the header sets the width
    // itself and would undo the next line.
    header->setSectionResizeMode(0, QHeaderView::Interactive);
    // With figures taking 350 and the longest name 180, a viewport of 600 leaves 250 and the
    // column gets 250; a viewport of 400 leaves 50, so it gets 180 and the table scrolls.
    header->resizeSection(0, std::max(needed, room));
}

void InsulationWindow::resizeEvent(QResizeEvent *event)
{
    WallFollowingWindow::resizeEvent(event);
    fitNameColumn();
}

bool InsulationWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport is watched rather than the table, because a vertical scroll bar appearing
    // narrows the viewport while the table keeps its size. The event is passed on, not consumed.
    if (watched == m_table->viewport() && event->type() == QEvent::Resize)
        fitNameColumn();
    return WallFollowingWindow::eventFilter(watched, event);
}

void InsulationWindow::retranslate()
{
    setWindowTitle(tr("Подбор утеплителя"));
    m_targetLabel->setText(tr("Требуемое R, м²·К/Вт:"));
    m_zoneI->setText(tr("Зона I (4,0)"));
    m_zoneII->setText(tr("Зона II (3,5)"));
    m_other->setText(tr("Другое:"));
    m_lineLabel->setText(tr("Заменяемая строка:"));
    m_dryOnly->setText(tr("только без накопления влаги"));
    m_heating->retranslate();
    m_rankingLabel->setText(tr("Выбирать:"));
    m_cheapestNow->setText(tr("дешевле сейчас"));
    m_cheapestOverYears->setText(RankingOverYearsText(m_heating->yearsText()));
    m_applyButton->setText(tr("Применить"));
    m_showTable->setText(tr("Таблица"));
    m_showChart->setText(tr("График"));
    m_choices->retranslate();
    m_chart->redraw();
    showTexts();
    // Headings and names may have other widths in the new language, so this comes after the
    // model's retranslate().
    fitNameColumn();
}

InsulationWindow::~InsulationWindow() = default;

std::optional<double> InsulationWindow::target() const
{
    if (m_zoneI->isChecked())
        return NormResistance(ThermalZone::I);
    if (m_zoneII->isChecked())
        return NormResistance(ThermalZone::II);
    return ParseTargetResistance(m_targetBox->text());
}

int InsulationWindow::variedLine() const
{
    // The item's data is the line's index in the wall, which differs from the row in the list once
    // a work line has been skipped. An empty list is tested apart because its invalid data would
    // convert to 0, a real line.
    return m_lineChooser->count() > 0 ? m_lineChooser->currentData().toInt() : -1;
}

std::optional<HeatingPrices> InsulationWindow::heatingPrices() const
{
    return m_heating->prices();
}

bool InsulationWindow::chartShown() const
{
    return m_showChart->isChecked();
}

bool InsulationWindow::cheapestOverYears() const
{
    return m_cheapestOverYears->isChecked();
}

void InsulationWindow::restoreHeating()
{
    m_heating->restore();
    const UserSettings settings;
    // Once connected, toggled would save the setting just read and request a search.
    const QSignalBlocker blocker(m_cheapestOverYears);
    m_cheapestOverYears->setChecked(settings.value(QLatin1String(kOverYearsKey), false).toBool());
    // An exclusive group can start with no button checked, so the other button is set explicitly.
    m_cheapestNow->setChecked(!m_cheapestOverYears->isChecked());
}

void InsulationWindow::keepRanking() const
{
    UserSettings settings;
    settings.setValue(QLatin1String(kOverYearsKey), m_cheapestOverYears->isChecked());
}

void InsulationWindow::opened()
{
    // Forgetting the last choice makes offerLines() fall back to the default line; it must happen
    // before followWall().
    m_chosenLine = -1;
    m_chosenText.clear();
    // The house estimate keeps the same prices: what was typed there meanwhile is shown here.
    restoreHeating();
    m_cheapestOverYears->setText(RankingOverYearsText(m_heating->yearsText()));
    followWall();
}

void InsulationWindow::followWall()
{
    offerLines();
    schedule();
}

void InsulationWindow::offerLines()
{
    const QStringList lines = calculator()->wallLines();
    m_offeredLines = lines;
    int chosen = -1;
    if (m_chosenLine >= 0) {
        chosen = m_chosenLine < lines.size() && lines.at(m_chosenLine) == m_chosenText
                     ? m_chosenLine
                     : static_cast<int>(lines.indexOf(m_chosenText));
        // Work lines are not listed below, so such an index would select nothing.
        if (chosen >= 0 && IsWorkLine(lines.at(chosen)))
            chosen = -1;
    }
    // The default is not stored as a choice, so it is worked out again for each new wall.
    if (chosen < 0) {
        m_chosenLine = -1;
        m_chosenText.clear();
        chosen = DefaultVariedLine(lines, calculator()->catalogues());
    }
    m_lineChooser->clear();
    for (int i = 0; i < lines.size(); ++i) {
        if (IsWorkLine(lines.at(i)))
            continue;
        // The label counts from 1 and the data from 0: the wall's index 2 reads "3. …". The first
        // item added becomes current by itself and stays so if the chosen line is not listed.
        m_lineChooser->addItem(QStringLiteral("%1. %2").arg(QString::number(i + 1), lines.at(i)), i);
        if (i == chosen)
            m_lineChooser->setCurrentIndex(m_lineChooser->count() - 1);
    }
    m_lineChooser->setEnabled(m_lineChooser->count() > 0);
}

void InsulationWindow::schedule()
{
    // Only counts the request and starts a timer, so prepareSearch() cannot run before the old
    // result is cleared below. From here an outcome of an earlier request is dropped by the
    // runner.
    m_runner->request();
    showInstead(Shown::Searching);
}

InsulationSearchRunner::Step InsulationWindow::prepareSearch(InsulationSearchJob &job)
{
    // A hidden window searches when it is shown.
    if (!isVisible())
        return InsulationSearchRunner::Step::Wait;
    // The wall may differ from the one last offered, so the list is refilled before variedLine()
    // is read; its index must belong to these lines.
    const QStringList lines = calculator()->wallLines();
    if (lines != m_offeredLines)
        offerLines();
    const int varied = variedLine();
    const std::optional<double> goal = target();
    const std::optional<HeatingPrices> prices = heatingPrices();
    const bool overYears = cheapestOverYears();
    // The runner dereferences the prices without a test when ranking over years, so this condition
    // must keep that pair out. Missing prices do not stop a search ranked by the present cost. If
    // several inputs are missing, one is named: the layer first, then the target, then the prices.
    if (varied < 0 || !goal || (overYears && !prices)) {
        showInstead(varied < 0 ? Shown::NoLayers : !goal ? Shown::NoTarget : Shown::NoPrices);
        return InsulationSearchRunner::Step::Answered;
    }
    job.lines = lines;
    job.catalogues = calculator()->catalogues();
    job.target = *goal;
    job.variedLine = varied;
    job.prices = prices;
    job.overYears = overYears;
    // Left empty, job.moisture makes the search run without a moisture rule.
    if (m_dryOnly->isChecked())
        job.moisture = calculator()->moistureRule();
    return InsulationSearchRunner::Step::Search;
}

void InsulationWindow::searchFinished(const InsulationSearchOutcome &outcome)
{
    // The search is missing when the worker caught an exception; the error's text then stands in
    // its place.
    if (!outcome.search) {
        showInstead(Shown::WallFails, outcome.error);
        return;
    }
    // The front has to be set before showSearch() selects a row, because that selection looks up
    // its variant in m_front.
    m_search = outcome.search;
    m_front = outcome.front;
    m_chart->setFront(m_front);
    m_searchedLines = outcome.lines;
    // The button can be read now instead of being carried in the outcome: changing the ranking
    // makes a new request, so an outcome that arrives here was searched with the present ranking.
    m_shownOverYears = outcome.heatingYears > 0 && cheapestOverYears();
    m_choices->setChoices(m_search->choices, outcome.heatingYears);
    showSearch(*m_search, outcome.target);
}

void InsulationWindow::showInstead(Shown shown, const QString &error)
{
    // Search and front go first, so a selection signal caused by emptying the rows finds no front
    // and just clears the chart's choice. m_shown is set before the calls below, which read it.
    m_search.reset();
    m_front.reset();
    m_chart->setFront(nullptr);
    m_searchedLines.clear();
    m_choices->setChoices({});
    m_shown = shown;
    m_shownError = error;
    showResults();
    updateApplyButton();
    showTexts();
}

void InsulationWindow::showSearch(const InsulationSearch &search, double target)
{
    m_shown = Shown::Search;
    m_shownTarget = target;
    showResults();
    if (!search.choices.isEmpty()) {
        // Selecting the first row also rings its variant on the chart through followTableRow(), so
        // both views start with the same thing to apply.
        m_table->selectRow(0);
        m_table->scrollToTop();
    }
    showTexts();
    updateApplyButton();
}

void InsulationWindow::showResults()
{
    // Shown::Search implies that m_search is set, which the last branch relies on. The chart is
    // shown even with no choices, while the table gives way to the message.
    if (m_shown != Shown::Search)
        m_results->setCurrentWidget(m_message);
    else if (chartShown() && m_front)
        m_results->setCurrentWidget(m_chart);
    else
        m_results->setCurrentWidget(m_search->choices.isEmpty() ? static_cast<QWidget *>(m_message) : m_table);
}

void InsulationWindow::updateApplyButton()
{
    // The view in front decides: a variant chosen on the chart may have no row, leaving the table
    // without a selection.
    const bool chosen =
        chartShown() && m_front ? m_chart->chosen().has_value() : m_table->selectionModel()->hasSelection();
    m_applyButton->setEnabled(m_search && chosen);
}

void InsulationWindow::followTableRow()
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    if (!m_front || rows.isEmpty()) {
        m_chart->setChosen(std::nullopt);
        return;
    }
    // None comes back when the front lacks the row's lines, and the ring is then removed.
    m_chart->setChosen(VariantOfChoice(*m_front, m_choices->choices().at(rows.constFirst().row())));
}

void InsulationWindow::chartVariantClicked(qsizetype variant)
{
    if (!m_front)
        return;
    const QStringList lines = VariantChoice(*m_front, variant).lines;
    const QList<InsulationChoice> &choices = m_choices->choices();
    // Rows are matched by their lines, since a variant's index in the front says nothing about its
    // row.
    const auto row = std::find_if(choices.cbegin(), choices.cend(),
                                  [&lines](const InsulationChoice &choice) { return choice.lines == lines; });
    if (row != choices.cend())
        m_table->selectRow(int(row - choices.cbegin()));
    else
        m_table->clearSelection();
    // The row's own variant or none came with the selection: the clicked one stays chosen.
    m_chart->setChosen(variant);
    // The selection signal is not enough: it ran before the line above, and it does not come at
    // all when the selection stays as it was, for example after clicking two unlisted variants in
    // turn.
    updateApplyButton();
}

void InsulationWindow::showTexts()
{
    QString state;
    QString message;
    QStringList failures;
    switch (m_shown) {
    case Shown::Nothing:
        break;
    case Shown::Searching:
        state = tr("Текущая стена: считается…");
        break;
    case Shown::NoLayers:
        state = tr("Текущая стена: слоёв материалов нет");
        message = tr("Утеплитель подбирается на место одного из слоёв материалов стены: добавьте "
                     "слой в калькуляторе.");
        break;
    case Shown::NoTarget:
        state = tr("Требуемое R не задано");
        message = tr("Введите требуемое R: положительное число, например 3,3.");
        break;
    case Shown::NoPrices:
        state = tr("Цены на отопление не заданы");
        message = tr("Для выбора «дешевле за N лет» введите градусо-сутки и цену энергии (положительные числа, "
                     "например 3500 и 2,64), КПД больше 0 и не больше 1 и число лет от 1 до 1000.");
        break;
    case Shown::WallFails:
        state = tr("Текущая стена не рассчитывается:");
        message = m_shownError;
        break;
    case Shown::Search: {
        const InsulationSearch &search = *m_search;
        const QString norm = TargetText(m_shownTarget);
        state = tr("Текущая стена: R = %1 м²·К/Вт, %2 грн/м² — норму %3 %4")
                    .arg(search.resistance, search.cost, norm, search.meets ? tr("выполняет") : tr("не выполняет"));
        if (search.choices.isEmpty()) {
            message =
                tr("Ни один материал каталога на месте этой строки не даёт стене R не меньше %1 м²·К/Вт.").arg(norm);
            // The chart stands where the message would: it is said under it.
            if (m_results->currentWidget() == m_chart)
                failures.append(message);
        }
        if (const std::optional<Payback> payback = FirstChoicePayback(search);
            payback && m_shownOverYears && search.meets) {
            state += QLatin1Char('\n') + tr("Окупаемость первого варианта: %1").arg(PaybackText(*payback));
        }
        if (search.failed > 0) {
            // The numbers are made strings to reach the arg() overload that fills all places in
            // one pass; two plain integers would be taken as a value and a field width. A "%1"
            // inside the error text also stays as it is.
            failures.append(tr("Не рассчитаны материалы: %1 из %2. Первая ошибка: %3")
                                .arg(QString::number(search.failed), QString::number(search.candidates),
                                     MessageText(search.firstError)));
        }
        if (!search.fixedLayerWithoutMu.isEmpty()) {
            failures.append(
                tr("Влагу не проверить: у слоя «%1» не задана паропроницаемость μ").arg(search.fixedLayerWithoutMu));
        }
        if (search.moistureFailed > 0) {
            failures.append(tr("Отброшены из-за влаги материалы: %1 из %2")
                                .arg(QString::number(search.moistureFailed), QString::number(search.candidates)));
        }
        break;
    }
    }
    // All three labels are set in each state, so an empty string wipes what the previous state
    // left.
    m_state->setText(state);
    m_message->setText(message);
    m_failures->setText(failures.join(QLatin1Char('\n')));
}

void InsulationWindow::apply()
{
    // The index and lines belong to the searched wall; on a changed wall they could replace the
    // wrong line.
    if (!m_search || calculator()->wallLines() != m_searchedLines)
        return;
    // Copied first: the calculator's change clears what this window shows.
    const int index = m_search->variedLine;
    QStringList lines;
    // The chart is in front only while m_front is set, because showInstead() drops the front and
    // switches to the message in one go.
    if (m_results->currentWidget() == m_chart) {
        const std::optional<qsizetype> variant = m_chart->chosen();
        if (!variant)
            return;
        lines = VariantChoice(*m_front, *variant).lines;
    } else {
        const QModelIndexList rows = m_table->selectionModel()->selectedRows();
        if (rows.isEmpty())
            return;
        lines = m_search->choices.at(rows.constFirst().row()).lines;
    }
    // The new line keeps the place of the one it replaces as the line to vary.
    m_chosenLine = index;
    // Set before replaceLine(), whose change of the wall leads back to offerLines(). A pair of
    // boards gives two lines: with index 2 replaced, the first board stands at 2 with this text
    // and is offered as the chosen line.
    m_chosenText = lines.constFirst();
    calculator()->replaceLine(index, lines);
}

} // namespace wallcalc
