/*
 * Builds a row of boxes for what heating costs, keeps their texts in the user's settings and
 * parses them on request. Typing sets m_edited, and keep() writes the texts and clears it; hiding
 * or destroying the form writes only while it is set. restore() goes the other way, reading
 * settings into the boxes without signals. A chosen town fills the degree-days box, and typing in
 * that box clears the town. The numbers are not stored: prices() parses the boxes' current texts
 * at each call.
 */
#include "ui/widgets/HeatingForm.h"

#include "core/io/UserSettings.h"
#include "ui/widgets/ProgramWindows.h"
#include "ui/widgets/TownChooser.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace wallcalc
{

namespace
{

// Where the texts as typed are kept; the keys date from when only the insulation window asked.
const char *const kDegreeDaysKey = "insulation/degreeDays";
const char *const kEnergyPriceKey = "insulation/energyPrice";
const char *const kEfficiencyKey = "insulation/efficiency";
const char *const kYearsKey = "insulation/years";

} // namespace

HeatingForm::HeatingForm(Years years, QWidget *parent)
    : QWidget(parent)
{
    // The town and its degree-days on one row, the prices on the next.
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    auto *climateRow = new QHBoxLayout;
    auto *priceRow = new QHBoxLayout;
    rows->addLayout(climateRow);
    rows->addLayout(priceRow);
    m_town = new TownChooser(this);
    climateRow->addWidget(m_town);
    climateRow->addSpacing(8);
    // addField holds this variable by reference, so pointing it at priceRow further down sends the
    // later boxes to the second row.
    QHBoxLayout *row = climateRow;
    const auto addField = [this, &row](QLabel *&label, QLineEdit *&field, const char *name, int width) {
        label = new QLabel(this);
        field = new QLineEdit(this);
        field->setObjectName(QLatin1String(name));
        field->setFixedWidth(width);
        KeepOneLine(field);
        label->setBuddy(field);
        row->addWidget(label);
        row->addWidget(field);
        row->addSpacing(8);
        // textChanged also fires for setText, textEdited only for the user's own edits. So
        // changed() reports both, while m_edited marks just what was typed here.
        connect(field, &QLineEdit::textChanged, this, &HeatingForm::changed);
        connect(field, &QLineEdit::textEdited, this, [this] { m_edited = true; });
        connect(field, &QLineEdit::editingFinished, this, [this] { keep(); });
    };
    addField(m_degreeDaysLabel, m_degreeDays, "DegreeDaysEdit", 60);
    climateRow->addStretch();
    row = priceRow;
    addField(m_energyPriceLabel, m_energyPrice, "EnergyPriceEdit", 50);
    addField(m_efficiencyLabel, m_efficiency, "EfficiencyEdit", 40);
    if (years == Years::Asked)
        addField(m_yearsLabel, m_years, "YearsEdit", 40);
    priceRow->addStretch();
    // A town chosen gives the degree-days; typing them by hand forgets the town.
    connect(m_town, &TownChooser::townChosen, this, [this](const QString &, qint64 degreeDays) {
        // setText does not emit textEdited, so the choice neither clears the town again nor sets
        // m_edited; that is why keep() is called here directly.
        m_degreeDays->setText(QString::number(degreeDays));
        keep();
    });
    // This has to be textEdited: with textChanged, filling in a town's degree-days would at once
    // clear that town.
    connect(m_degreeDays, &QLineEdit::textEdited, m_town, &TownChooser::clearTown);
    restore();
    retranslate();
}

HeatingForm::~HeatingForm()
{
    // Done while the boxes still exist; they are destroyed later, by the QWidget base.
    if (m_edited)
        keep();
    // Leaving a box as the form closes is no edit.
    DisconnectChildren(this);
}

// Degree-days and energy price must both parse. A blank efficiency or years, spaces included,
// leaves the value HeatingPrices starts with, but text that does not parse makes the whole result
// empty.
std::optional<HeatingPrices> HeatingForm::prices() const
{
    const std::optional<ExactDecimal> degreeDays = ParseDegreeDays(m_degreeDays->text());
    const std::optional<ExactDecimal> energyPrice = ParseEnergyPrice(m_energyPrice->text());
    if (!degreeDays || !energyPrice)
        return std::nullopt;
    HeatingPrices prices;
    prices.degreeDays = *degreeDays;
    prices.energyPrice = *energyPrice;
    if (!m_efficiency->text().trimmed().isEmpty()) {
        const std::optional<ExactDecimal> efficiency = ParseEfficiency(m_efficiency->text());
        if (!efficiency)
            return std::nullopt;
        prices.efficiency = *efficiency;
    }
    // m_years is null where the form was made with Years::NotAsked, so each use of it is guarded.
    if (m_years != nullptr && !m_years->text().trimmed().isEmpty()) {
        const std::optional<int> years = ParseYears(m_years->text());
        if (!years)
            return std::nullopt;
        prices.years = *years;
    }
    return prices;
}

QString HeatingForm::yearsText() const
{
    return m_years != nullptr ? m_years->text() : QString();
}

void HeatingForm::restore()
{
    m_edited = false;
    const UserSettings settings;
    // Signals are blocked while the text is set, so changed() is not emitted; a null field, the
    // years box when not asked, is skipped.
    const auto show = [&settings](QLineEdit *field, const char *key, const QString &first) {
        if (field == nullptr)
            return;
        const QSignalBlocker blocker(field);
        field->setText(settings.value(QLatin1String(key), first).toString());
    };
    show(m_degreeDays, kDegreeDaysKey, QString());
    show(m_energyPrice, kEnergyPriceKey, QString());
    show(m_efficiency, kEfficiencyKey, QStringLiteral("0.9"));
    show(m_years, kYearsKey, QStringLiteral("20"));
    // The town chosen last, here or in another window, says what the degree-days are.
    if (const std::optional<ExactDecimal> degreeDays = m_town->degreeDays()) {
        const QSignalBlocker blocker(m_degreeDays);
        m_degreeDays->setText(QString::number(degreeDays->units));
    }
}

void HeatingForm::keep()
{
    // Cleared so that a later hide or destruction does not write the same texts again.
    m_edited = false;
    UserSettings settings;
    settings.setValue(QLatin1String(kDegreeDaysKey), m_degreeDays->text());
    settings.setValue(QLatin1String(kEnergyPriceKey), m_energyPrice->text());
    settings.setValue(QLatin1String(kEfficiencyKey), m_efficiency->text());
    // A form without the years box leaves the stored years as another window kept them.
    if (m_years != nullptr)
        settings.setValue(QLatin1String(kYearsKey), m_years->text());
}

// Sets only labels and tooltips, so typed text survives a change of language.
void HeatingForm::retranslate()
{
    m_degreeDaysLabel->setText(tr("Градусо-сутки:"));
    m_degreeDays->setToolTip(tr("Градусо-сутки отопительного периода, К·сут"));
    m_energyPriceLabel->setText(tr("Цена энергии, грн/кВт·ч:"));
    m_energyPrice->setToolTip(tr("Для газа: цена кубометра, делённая на кВт·ч в кубометре"));
    m_efficiencyLabel->setText(tr("КПД:"));
    m_efficiency->setToolTip(tr("КПД отопления, больше 0 и не больше 1"));
    if (m_years != nullptr)
        m_yearsLabel->setText(tr("Лет:"));
}

void HeatingForm::hideEvent(QHideEvent *event)
{
    // Typed and then closed without leaving the box: kept all the same. Texts not typed here
    // since they were read are left alone: another window may have kept newer ones.
    if (m_edited)
        keep();
    QWidget::hideEvent(event);
}

} // namespace wallcalc
