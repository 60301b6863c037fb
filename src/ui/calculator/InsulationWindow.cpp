#include "ui/calculator/InsulationWindow.h"

#include "core/model/Errors.h"
#include "core/model/WallLine.h"
#include "ui/calculator/CalculatorWindow.h"
#include "ui/widgets/ErrorBox.h"
#include "ui/widgets/WheelGuard.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace wallcalc
{

// The ranked choices as the table shows them: the texts InsulationChoice gives, figures to the
// right.
class ChoiceTable final : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setChoices(QList<InsulationChoice> choices)
    {
        beginResetModel();
        m_choices = std::move(choices);
        endResetModel();
    }

    int rowCount(const QModelIndex &parent) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_choices.size());
    }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : kColumns; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_choices.size())
            return {};
        if (role == Qt::TextAlignmentRole)
            return index.column() == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                       : QVariant(Qt::AlignRight | Qt::AlignVCenter);
        const InsulationChoice &choice = m_choices.at(index.row());
        // A long name is cut short in the column: the whole of it on hovering.
        if (role == Qt::ToolTipRole && index.column() == 0)
            return choice.material;
        if (role != Qt::DisplayRole)
            return {};
        switch (index.column()) {
        case 0:
            return choice.material;
        case 1:
            return choice.thickness;
        case 2:
            return choice.resistance;
        case 3:
            return choice.cost;
        case 4:
            return choice.costDifference;
        case 5:
            return choice.mass;
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        switch (section) {
        case 0:
            return QCoreApplication::translate("wallcalc::InsulationWindow", "Материал");
        case 1:
            return QCoreApplication::translate("wallcalc::InsulationWindow", "Толщина, мм");
        case 2:
            return QCoreApplication::translate("wallcalc::InsulationWindow", "R, м²·К/Вт");
        case 3:
            return QCoreApplication::translate("wallcalc::InsulationWindow", "Стоимость, грн/м²");
        case 4:
            return QCoreApplication::translate("wallcalc::InsulationWindow", "Разница, грн/м²");
        case 5:
            return QCoreApplication::translate("wallcalc::InsulationWindow", "Масса, кг/м²");
        default:
            return {};
        }
    }

    // The header's texts are looked up anew.
    void retranslate() { emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1); }

    static constexpr int kColumns = 6;

private:
    QList<InsulationChoice> m_choices;
};

namespace
{

QLabel *MakeTextLine(QWidget *parent, QLatin1String name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText); // names from the catalogue are never markup
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

InsulationWindow::InsulationWindow(QWidget *owner, CalculatorWindow *calculator)
    : ProgramWindow(owner, QString(), QSize(760, 460), QSize(600, 320), Placement::CentreOverOwnerOnce)
    , m_calculator(calculator)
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
    m_lineChooser->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    TakeWheelOnlyWithFocus(m_lineChooser);
    auto *lineRow = new QHBoxLayout;
    lineRow->addWidget(m_lineLabel);
    lineRow->addWidget(m_lineChooser, 1);

    m_state = MakeTextLine(this, QLatin1String("WallState"));

    m_choices = new ChoiceTable(this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("Choices"));
    m_table->setModel(m_choices);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->setTextElideMode(Qt::ElideMiddle);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_table->horizontalHeader()->setHighlightSections(false);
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
    m_results = new QStackedWidget(this);
    m_results->addWidget(m_table);
    m_results->addWidget(m_message);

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
    layout->addWidget(m_state);
    layout->addWidget(m_results, 1);
    layout->addLayout(bottomRow);

    m_coalesce.setSingleShot(true);
    m_coalesce.setInterval(0);
    connect(&m_coalesce, &QTimer::timeout, this, [this] { startSearch(); });
    connect(&m_watcher, &QFutureWatcher<Outcome>::finished, this, [this] { searchFinished(); });

    for (QRadioButton *zone : {m_zoneI, m_zoneII, m_other}) {
        connect(zone, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                schedule();
        });
    }
    // Typing a value chooses it.
    connect(m_targetBox, &QLineEdit::textEdited, this, [this] { m_other->setChecked(true); });
    connect(m_targetBox, &QLineEdit::textChanged, this, [this] {
        if (m_other->isChecked())
            schedule();
    });
    connect(m_lineChooser, &QComboBox::activated, this, [this] {
        m_chosenLine = variedLine();
        m_chosenText = m_offeredLines.value(m_chosenLine);
        schedule();
    });
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { m_applyButton->setEnabled(m_search && m_table->selectionModel()->hasSelection()); });
    connect(m_applyButton, &QPushButton::clicked, this, [this] { RunGuarded([this] { apply(); }); });
    connect(m_calculator, &CalculatorWindow::wallChanged, this, [this] {
        if (isVisible())
            followWall();
    });
    retranslate();
}

void InsulationWindow::retranslate()
{
    setWindowTitle(tr("Подбор утеплителя"));
    m_targetLabel->setText(tr("Требуемое R, м²·К/Вт:"));
    m_zoneI->setText(tr("Зона I (4,0)"));
    m_zoneII->setText(tr("Зона II (3,5)"));
    m_other->setText(tr("Другое:"));
    m_lineLabel->setText(tr("Заменяемая строка:"));
    m_applyButton->setText(tr("Применить"));
    m_choices->retranslate();
    showTexts();
}

InsulationWindow::~InsulationWindow()
{
    m_watcher.waitForFinished();
}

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
    return m_lineChooser->count() > 0 ? m_lineChooser->currentData().toInt() : -1;
}

void InsulationWindow::showEvent(QShowEvent *event)
{
    ProgramWindow::showEvent(event);
    // The first time, where the calculator's list stays in sight: applying a choice shows there.
    if (!m_placed && m_calculator->isVisible()) {
        m_placed = true;
        placeUnderComposer();
    }
    if (!event->spontaneous()) {
        // Every opening starts from the wall's insulation.
        m_chosenLine = -1;
        m_chosenText.clear();
        followWall();
    }
}

void InsulationWindow::placeUnderComposer()
{
    // Until it is first shown, the window's frame is unknown and the window manager may take the
    // place for the client area's: the calculator's title bar stands in for this one's.
    const QRect calculator = m_calculator->frameGeometry();
    const int titleHeight = std::max(0, m_calculator->geometry().top() - calculator.top());
    QPoint place(calculator.center().x() - width() / 2, m_calculator->composerBottomLeft().y() + titleHeight);
    if (const QScreen *screen = m_calculator->screen()) {
        const QRect area = screen->availableGeometry();
        place.setX(std::clamp(place.x(), area.left(), std::max(area.left(), area.right() + 1 - width())));
        place.setY(std::clamp(place.y(), area.top() + titleHeight,
                              std::max(area.top() + titleHeight, area.bottom() + 1 - height())));
    }
    move(place);
}

void InsulationWindow::followWall()
{
    offerLines();
    schedule();
}

void InsulationWindow::offerLines()
{
    const QStringList lines = m_calculator->wallLines();
    m_offeredLines = lines;
    int chosen = -1;
    if (m_chosenLine >= 0) {
        chosen = m_chosenLine < lines.size() && lines.at(m_chosenLine) == m_chosenText
                     ? m_chosenLine
                     : static_cast<int>(lines.indexOf(m_chosenText));
        if (chosen >= 0 && IsWorkLine(lines.at(chosen)))
            chosen = -1;
    }
    if (chosen < 0) {
        m_chosenLine = -1;
        m_chosenText.clear();
        chosen = DefaultVariedLine(lines, m_calculator->catalogues());
    }
    m_lineChooser->clear();
    for (int i = 0; i < lines.size(); ++i) {
        if (IsWorkLine(lines.at(i)))
            continue;
        m_lineChooser->addItem(QStringLiteral("%1. %2").arg(QString::number(i + 1), lines.at(i)), i);
        if (i == chosen)
            m_lineChooser->setCurrentIndex(m_lineChooser->count() - 1);
    }
    m_lineChooser->setEnabled(m_lineChooser->count() > 0);
}

void InsulationWindow::schedule()
{
    ++m_request;
    showInstead(Shown::Searching);
    m_coalesce.start();
}

void InsulationWindow::startSearch()
{
    // A search still running is followed by the next one when it ends; a hidden window
    // searches when it is shown.
    if (m_watcher.isRunning() || !isVisible())
        return;
    const QStringList lines = m_calculator->wallLines();
    if (lines != m_offeredLines)
        offerLines();
    const int varied = variedLine();
    const std::optional<double> goal = target();
    if (varied < 0 || !goal) {
        m_shownRequest = m_request;
        showInstead(varied < 0 ? Shown::NoLayers : Shown::NoTarget);
        return;
    }
    m_watcher.setFuture(QtConcurrent::run(
        [request = m_request, lines, catalogues = m_calculator->catalogues(), target = *goal, varied] {
            Outcome outcome;
            outcome.request = request;
            outcome.lines = lines;
            outcome.target = target;
            try {
                outcome.search = SearchInsulation(lines, catalogues, target, varied);
            } catch (...) {
                outcome.error = MessageText(CurrentErrorMessage());
            }
            return outcome;
        }));
}

void InsulationWindow::searchFinished()
{
    const Outcome outcome = m_watcher.result();
    if (outcome.request != m_request) {
        // Out of date: the newest state is searched now unless its turn is still to come.
        if (!m_coalesce.isActive())
            startSearch();
        return;
    }
    m_shownRequest = outcome.request;
    if (!outcome.search) {
        showInstead(Shown::WallFails, outcome.error);
        return;
    }
    m_search = outcome.search;
    m_searchedLines = outcome.lines;
    showSearch(*m_search, outcome.target);
}

void InsulationWindow::showInstead(Shown shown, const QString &error)
{
    m_search.reset();
    m_searchedLines.clear();
    m_choices->setChoices({});
    m_shown = shown;
    m_shownError = error;
    m_results->setCurrentWidget(m_message);
    m_applyButton->setEnabled(false);
    showTexts();
}

void InsulationWindow::showSearch(const InsulationSearch &search, double target)
{
    m_shown = Shown::Search;
    m_shownTarget = target;
    m_choices->setChoices(search.choices);
    if (search.choices.isEmpty()) {
        m_results->setCurrentWidget(m_message);
    } else {
        m_results->setCurrentWidget(m_table);
        m_table->selectRow(0);
        m_table->scrollToTop();
    }
    showTexts();
    m_applyButton->setEnabled(m_table->selectionModel()->hasSelection());
}

void InsulationWindow::showTexts()
{
    QString state;
    QString message;
    QString failures;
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
    case Shown::WallFails:
        state = tr("Текущая стена не рассчитывается:");
        message = m_shownError;
        break;
    case Shown::Search: {
        const InsulationSearch &search = *m_search;
        const QString norm = TargetText(m_shownTarget);
        state = tr("Текущая стена: R = %1 м²·К/Вт, %2 грн/м² — норму %3 %4")
                    .arg(search.resistance, search.cost, norm, search.meets ? tr("выполняет") : tr("не выполняет"));
        if (search.choices.isEmpty())
            message =
                tr("Ни один материал каталога на месте этой строки не даёт стене R не меньше %1 м²·К/Вт.").arg(norm);
        if (search.failed > 0) {
            failures = tr("Не рассчитаны материалы: %1 из %2. Первая ошибка: %3")
                           .arg(QString::number(search.failed), QString::number(search.candidates),
                                MessageText(search.firstError));
        }
        break;
    }
    }
    m_state->setText(state);
    m_message->setText(message);
    m_failures->setText(failures);
}

void InsulationWindow::apply()
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    if (!m_search || rows.isEmpty() || m_calculator->wallLines() != m_searchedLines)
        return;
    // Copied first: the calculator's change clears what this window shows.
    const int index = m_search->variedLine;
    const QStringList lines = m_search->choices.at(rows.constFirst().row()).lines;
    // The new line keeps the place of the one it replaces as the line to vary.
    m_chosenLine = index;
    m_chosenText = lines.constFirst();
    m_calculator->replaceLine(index, lines);
}

} // namespace wallcalc
