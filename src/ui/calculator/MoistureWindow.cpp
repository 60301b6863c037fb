/*
 * Lets the user edit a climate and shows what it means for the calculator's current wall. An edit
 * goes from the boxes through typedRule() into the calculator's moisture rule, and recheck() then
 * computes from that rule, not from the boxes. recheck() ends in showCheck() or showNoCheck(), and
 * both finish with drawDiagram(). m_check and m_noCheckReason outlive the check, so that a resize
 * can redraw the diagram without computing again.
 */
#include "ui/calculator/MoistureWindow.h"

#include "core/model/Errors.h"
#include "core/model/Numbers.h"
#include "core/report/MoistureDiagram.h"
#include "ui/calculator/CalculatorWindow.h"
#include "ui/widgets/ErrorBox.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/ProgramWindows.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace wallcalc
{

namespace
{

// A figure as a box shows it: the shortest text, with "," as the point, as the user types it.
QString BoxText(double value)
{
    return NumberText(value).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

MoistureWindow::MoistureWindow(QWidget *owner, CalculatorWindow *calculator)
    : WallFollowingWindow(owner, calculator, QSize(820, 640), QSize(640, 480))
{
    setObjectName(QStringLiteral("MoistureWindow"));
    const MoistureClimate &climate = calculator->moistureRule().climate;

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    int column = 0;
    int row = 0;
    // `caption` is the label's source text; retranslate() shows it.
    const auto addField = [&](const char *name, const char *caption, double MoistureClimate::*member, double value,
                              double low, double high, bool lowIncluded, double scale) {
        auto *label = new QLabel(this);
        m_captions.append({label, caption});
        // Filled before textChanged is connected, so the starting values do not count as edits.
        // With scale 100 a humidity of 0.55 is shown as 55.
        auto *box = new QLineEdit(BoxText(value * scale), this);
        box->setObjectName(QLatin1String(name));
        box->setFixedWidth(52);
        KeepOneLine(box);
        label->setBuddy(box);
        grid->addWidget(label, row, column++, Qt::AlignRight);
        grid->addWidget(box, row, column++);
        // The pointer leads into this window's own m_reading, so typedRule() can store each number
        // without knowing which quantity it is. m_reading must stay in place as long as m_fields
        // is used.
        m_fields.append(ClimateField{box, &(m_reading.*member), low, high, lowIncluded, scale});
        // textChanged comes with each keystroke: typing 12 is checked first as 1, then as 12.
        connect(box, &QLineEdit::textChanged, this, [this] { climateEdited(); });
    };
    m_winterLabel = new QLabel(this);
    grid->addWidget(m_winterLabel, row, column++);
    addField("InsideTemperature", QT_TR_NOOP("внутри, °C"), &MoistureClimate::insideTemperature,
             climate.insideTemperature, -100, 100, false, 1);
    addField("InsideHumidity", QT_TR_NOOP("φ, %"), &MoistureClimate::insideHumidity, climate.insideHumidity, 0, 1,
             false, 100);
    addField("OutsideTemperature", QT_TR_NOOP("снаружи, °C"), &MoistureClimate::outsideTemperature,
             climate.outsideTemperature, -100, 100, false, 1);
    addField("OutsideHumidity", QT_TR_NOOP("φ, %"), &MoistureClimate::outsideHumidity, climate.outsideHumidity, 0, 1,
             false, 100);
    addField("CondensationHours", QT_TR_NOOP("часов"), &MoistureClimate::condensationHours, climate.condensationHours,
             0, 8760, false, 1);
    row = 1;
    column = 0;
    m_summerLabel = new QLabel(this);
    grid->addWidget(m_summerLabel, row, column++);
    addField("DryingTemperature", QT_TR_NOOP("воздух, °C"), &MoistureClimate::dryingTemperature,
             climate.dryingTemperature, -100, 100, false, 1);
    // Here the lower limit is included: 0 % is accepted for the drying air, while the two winter
    // humidities must be above 0.
    addField("DryingHumidity", QT_TR_NOOP("φ, %"), &MoistureClimate::dryingHumidity, climate.dryingHumidity, 0, 1, true,
             100);
    m_outsideFirst = new QCheckBox(this);
    m_outsideFirst->setObjectName(QStringLiteral("OutsideFirst"));
    m_outsideFirst->setChecked(calculator->moistureRule().outsideFirst);
    // The box covers columns 5 and 6, which is why the column moves on by two and the next label
    // lands in column 7.
    grid->addWidget(m_outsideFirst, row, column, 1, 2);
    column += 2;
    addField("DryingHours", QT_TR_NOOP("часов"), &MoistureClimate::dryingHours, climate.dryingHours, 0, 8760, false, 1);
    // columnCount() is one past the last used column, so an empty column takes the spare width and
    // the boxes stay together.
    grid->setColumnStretch(grid->columnCount(), 1);
    connect(m_outsideFirst, &QCheckBox::toggled, this, [this] { climateEdited(); });
    // The side follows the wall: another wall starts from the inside again.
    connect(calculator, &CalculatorWindow::moistureRuleChanged, this, [this] {
        // Without the blocker, a changed tick would emit toggled and run climateEdited(), which
        // would write the rule back while its own change is still being handled.
        const QSignalBlocker quiet(m_outsideFirst);
        // "this->" is needed: the constructor's parameter of the same name hides the method.
        m_outsideFirst->setChecked(this->calculator()->moistureRule().outsideFirst);
    });

    m_verdict = MakeTextLine(this, QLatin1String("Verdict"));
    QFont bold = m_verdict->font();
    bold.setBold(true);
    m_verdict->setFont(bold);
    m_figures = MakeTextLine(this, QLatin1String("Figures"));
    m_mould = MakeTextLine(this, QLatin1String("Mould"));
    QPalette warning = m_mould->palette();
    warning.setColor(QPalette::WindowText, QColor(0xC0, 0, 0));
    m_mould->setPalette(warning);

    m_diagram = new PictureBox(this);
    m_diagram->setObjectName(QStringLiteral("Diagram"));
    m_diagram->setMinimumHeight(200);
    m_diagram->installEventFilter(this); // redrawn at its size

    // One column more than the figures, for the name that starts each row.
    m_table = new QTableWidget(0, static_cast<int>(MoistureColumns().size()) + 1, this);
    m_table->setObjectName(QStringLiteral("Interfaces"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setMinimumHeight(110);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(6);
    layout->addLayout(grid);
    layout->addWidget(m_verdict);
    layout->addWidget(m_figures);
    layout->addWidget(m_mould);
    layout->addWidget(m_diagram, 3);
    layout->addWidget(m_table, 1);
    // The labels have no text until this call. The window is not visible yet, so no check runs
    // here; the first one comes when it is opened.
    retranslate();
}

void MoistureWindow::retranslate()
{
    setWindowTitle(tr("Влажностный режим"));
    m_winterLabel->setText(tr("Зима:"));
    m_summerLabel->setText(tr("Лето:"));
    for (const auto &[label, caption] : std::as_const(m_captions))
        label->setText(tr(caption));
    m_outsideFirst->setText(tr("первый слой снаружи"));
    m_outsideFirst->setToolTip(
        tr("Стена записывается изнутри наружу. Отметьте для этой стены, если ее строки начинаются снаружи"));
    QStringList headers{MoistureNameTitle(true)};
    for (const FigureColumn &figure : MoistureColumns(true))
        headers.append(FigureHeading(figure));
    m_table->setHorizontalHeaderLabels(headers);
    // The verdict, the figures, the warning and the diagram in the new language; a hidden
    // window checks again when it is opened.
    if (isVisible())
        recheck();
}

void MoistureWindow::followWall()
{
    recheck();
}

std::optional<MoistureRule> MoistureWindow::typedRule(QString &problem)
{
    // Starting from a fresh climate keeps numbers from an earlier, broken-off reading out of this
    // one.
    m_reading = MoistureClimate();
    for (const ClimateField &field : std::as_const(m_fields)) {
        const std::optional<double> typed = ParseTypedNumber(field.box->text());
        // Scaled back before the limits are compared, as they are in the climate's own units: 55
        // becomes 0.55 and fits, 101 becomes 1.01 and is refused.
        const std::optional<double> value = typed ? std::optional<double>(*typed / field.scale) : std::nullopt;
        const bool fits =
            value && (field.lowIncluded ? *value >= field.low : *value > field.low) && *value <= field.high;
        if (!fits) {
            problem = tr("Климат задан неверно: «%1»").arg(field.box->text());
            return std::nullopt;
        }
        *field.value = *value;
    }
    MoistureRule rule;
    rule.climate = m_reading;
    rule.outsideFirst = m_outsideFirst->isChecked();
    return rule;
}

void MoistureWindow::climateEdited()
{
    QString problem;
    // A bad box leaves the calculator's last valid rule untouched; recheck() reads the boxes again
    // and shows the problem.
    if (const std::optional<MoistureRule> rule = typedRule(problem))
        calculator()->setMoistureRule(*rule);
    recheck();
}

void MoistureWindow::recheck()
{
    // Cleared first, so that each early return below leaves check() empty.
    m_check.reset();
    QString problem;
    // Only asks whether the boxes are valid; the values used below are the calculator's.
    if (!typedRule(problem)) {
        showNoCheck(problem);
        return;
    }
    const MoistureRule &rule = calculator()->moistureRule();
    try {
        m_check =
            CheckWallMoisture(calculator()->wallLines(), calculator()->catalogues(), rule.climate, rule.outsideFirst);
    } catch (...) {
        // The message is taken from the exception being handled, so it must be fetched inside this
        // handler.
        showNoCheck(tr("Текущая стена не рассчитывается: %1").arg(MessageText(CurrentErrorMessage())));
        return;
    }
    if (!m_check->possible) {
        // Copied out because the reset destroys the check that holds the text.
        const QString reason = m_check->reason;
        m_check.reset();
        showNoCheck(reason);
        return;
    }
    showCheck();
}

void MoistureWindow::showNoCheck(const QString &verdict)
{
    // Stored before drawDiagram(), which reads it now and at later resizes.
    m_noCheckReason = verdict;
    m_verdict->setText(verdict);
    m_figures->clear();
    m_mould->clear();
    m_mould->hide();
    m_table->setRowCount(0);
    drawDiagram();
}

void MoistureWindow::showCheck()
{
    // Needs m_check to be set; recheck() comes here only with a check that is possible.
    const MoistureCheck &check = *m_check;
    m_verdict->setText(tr("Итог: %1").arg(MoistureVerdictText(check.verdict)));
    m_figures->setText(tr("Конденсат за зиму Mc = %1 кг/м², высыхание за лето Mev = %2 кг/м²; R = %3 м²·К/Вт")
                           .arg(FormatFixed(check.condensedMass, 3), FormatFixed(check.evaporatedMass, 3),
                                FormatFixed(check.resistance, 4)));
    const QString mould = MouldRiskText(check);
    m_mould->setText(mould);
    m_mould->setVisible(!mould.isEmpty());
    const QList<FigureRow> rows = MoistureRows(check);
    // The rows must exist before setItem(), which ignores cells outside the table.
    m_table->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        QStringList cells{rows[r].name};
        cells.append(rows[r].figures);
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes the one it replaces.
            m_table->setItem(r, c, item);
        }
    }
    drawDiagram();
}

void MoistureWindow::drawDiagram()
{
    const QSize size = m_diagram->size();
    // Nothing can be drawn at an empty size; the resize event that gives the box one draws the
    // diagram.
    if (size.isEmpty())
        return;
    MoistureCheck shown;
    if (m_check) {
        shown = *m_check;
    } else {
        // The reason travels in an otherwise default check, so one drawing function serves both
        // cases.
        shown.possible = false;
        shown.reason = m_noCheckReason;
    }
    m_diagram->setPicture(MoistureDiagramPicture(shown, size));
}

bool MoistureWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_diagram && event->type() == QEvent::Resize)
        RunGuarded([this] { drawDiagram(); });
    // The resize is only observed: the event still goes on to the base class's filter, whose
    // answer is returned.
    return WallFollowingWindow::eventFilter(watched, event);
}

} // namespace wallcalc
