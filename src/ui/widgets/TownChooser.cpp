#include "ui/widgets/TownChooser.h"

#include "core/io/UserSettings.h"
#include "ui/widgets/ErrorBox.h"
#include "ui/widgets/ProgramWindows.h"
#include "ui/widgets/WheelGuard.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStringListModel>

namespace wallcalc
{

namespace
{

// Where the choice is kept: the town's name as the list writes it, the temperature as typed.
const QString kTownKey = QStringLiteral("climate/town");
const QString kIndoorKey = QStringLiteral("climate/indoor");

// A temperature in tenths of a degree, whichever way it was written (18, 18.0).
qint64 Tenths(const ExactDecimal &temperature)
{
    return temperature.scale == 0 ? temperature.units * 10 : temperature.units;
}

QStringList NamesOf(const QList<const ClimateTown *> &towns)
{
    QStringList names;
    names.reserve(towns.size());
    for (const ClimateTown *town : towns)
        names.append(town->name);
    return names;
}

} // namespace

TownChooser::TownChooser(QWidget *parent)
    : QWidget(parent)
{
    m_townLabel = new QLabel(this);
    m_townBox = new QComboBox(this);
    m_townBox->setObjectName(QStringLiteral("TownBox"));
    m_townBox->setEditable(true);
    m_townBox->setInsertPolicy(QComboBox::NoInsert);
    m_townBox->setMaxVisibleItems(12);
    m_townBox->addItems(NamesOf(TownsStartingWith(QString())));
    m_townBox->setCurrentIndex(-1);
    m_townBox->setMinimumContentsLength(16); // "Івано-Франківськ"
    m_townBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    KeepOneLine(m_townBox->lineEdit());
    TakeWheelOnlyWithFocus(m_townBox);
    // The list under the box holds what TownsStartingWith offers for the text typed, the one rule
    // of which towns begin so; the completer only shows it.
    m_offered = new QStringListModel(this);
    m_completer = new QCompleter(m_offered, this);
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setMaxVisibleItems(12);
    m_townBox->setCompleter(m_completer);

    m_indoorLabel = new QLabel(this);
    m_indoorBox = new QLineEdit(this);
    m_indoorBox->setObjectName(QStringLiteral("IndoorEdit"));
    m_indoorBox->setFixedWidth(40);
    KeepOneLine(m_indoorBox);
    m_townLabel->setBuddy(m_townBox);
    m_indoorLabel->setBuddy(m_indoorBox);

    // As wide as its captions and boxes, never wider: a row's room to spare goes past its end,
    // not between a caption and its box.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_townLabel);
    layout->addWidget(m_townBox);
    layout->addSpacing(8);
    layout->addWidget(m_indoorLabel);
    layout->addWidget(m_indoorBox);

    restoreChoice();
    retranslate();

    connect(m_townBox->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString &text) { RunGuarded([this, &text] { offerTowns(text); }); });
    // A pick from either list; Enter on a text the box's list holds (letter case ignored) too.
    connect(m_townBox, &QComboBox::activated, this,
            [this](int index) { RunGuarded([this, index] { choose(TownNamed(m_townBox->itemText(index))); }); });
    connect(m_townBox->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { RunGuarded([this] { townEditingFinished(); }); });
    connect(m_indoorBox, &QLineEdit::textEdited, this,
            [this](const QString &text) { RunGuarded([this, &text] { indoorEdited(text); }); });
    connect(m_indoorBox, &QLineEdit::editingFinished, this,
            [this] { RunGuarded([this] { indoorEditingFinished(); }); });
}

TownChooser::~TownChooser()
{
    // Leaving a box as the chooser closes is no choice.
    DisconnectChildren(this);
}

std::optional<ExactDecimal> TownChooser::degreeDays() const
{
    if (m_town == nullptr)
        return std::nullopt;
    return DegreeDaysOf(*m_town, m_indoor);
}

void TownChooser::clearTown()
{
    m_town = nullptr;
    {
        const QSignalBlocker blocker(m_townBox);
        m_townBox->setCurrentIndex(-1);
        m_townBox->setEditText(QString());
    }
    UserSettings().remove(kTownKey);
}

void TownChooser::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RunGuarded([this] { retranslate(); });
    QWidget::changeEvent(event);
}

void TownChooser::retranslate()
{
    m_townLabel->setText(tr("Город:"));
    m_townBox->setToolTip(tr("Город Украины: его градусо-сутки по ДСТУ-Н Б В.1.1-27:2010, D = (θв − t_оп) · z"));
    m_indoorLabel->setText(tr("Внутри, °C:"));
    m_indoorBox->setToolTip(tr("Температура воздуха внутри θв, от 16 до 25 °C: по ней считаются градусо-сутки"));
}

void TownChooser::restoreChoice()
{
    const UserSettings settings;
    const QString indoor = settings.value(kIndoorKey).toString();
    if (const std::optional<ExactDecimal> temperature = ParseIndoorTemperature(indoor)) {
        m_indoor = *temperature;
        m_indoorText = indoor;
    }
    m_indoorBox->setText(m_indoorText);
    // A town the list no longer has is not chosen.
    m_town = TownNamed(settings.value(kTownKey).toString());
    if (m_town != nullptr)
        m_townBox->setCurrentIndex(m_townBox->findText(m_town->name, Qt::MatchExactly));
}

void TownChooser::offerTowns(const QString &typed)
{
    const QStringList offered = typed.isEmpty() ? QStringList() : NamesOf(TownsStartingWith(typed));
    m_offered->setStringList(offered);
    if (offered.isEmpty()) {
        m_completer->popup()->hide();
        return;
    }
    m_completer->setCompletionPrefix(typed);
    m_completer->complete();
}

void TownChooser::choose(const ClimateTown *town)
{
    if (town == nullptr)
        return;
    // Enter on a pick comes twice (the list's and the box's); the field has the town's figure.
    const bool changed = town != m_town;
    m_town = town;
    {
        const QSignalBlocker blocker(m_townBox);
        m_townBox->setCurrentIndex(m_townBox->findText(town->name, Qt::MatchExactly));
        m_townBox->setEditText(town->name);
    }
    UserSettings().setValue(kTownKey, town->name);
    if (changed)
        report();
}

void TownChooser::townEditingFinished()
{
    const QString text = m_townBox->currentText();
    const ClimateTown *named = TownNamed(text);
    if (named != nullptr) {
        choose(named);
        return;
    }
    // A text that names no town leaves none chosen and is kept for the user to put right.
    m_town = nullptr;
    UserSettings().remove(kTownKey);
}

void TownChooser::indoorEdited(const QString &text)
{
    const std::optional<ExactDecimal> temperature = ParseIndoorTemperature(text);
    if (!temperature)
        return;
    const bool changed = Tenths(*temperature) != Tenths(m_indoor);
    m_indoor = *temperature;
    m_indoorText = text;
    UserSettings().setValue(kIndoorKey, text);
    if (changed && m_town != nullptr)
        report();
}

void TownChooser::indoorEditingFinished()
{
    if (!ParseIndoorTemperature(m_indoorBox->text()))
        m_indoorBox->setText(m_indoorText);
}

void TownChooser::report()
{
    emit townChosen(m_town->name, DegreeDaysOf(*m_town, m_indoor).units);
}

} // namespace wallcalc
