#include "ui/catalogues/MaterialsEditor.h"

#include "core/io/CatalogueFile.h"
#include "core/model/Numbers.h"
#include "ui/widgets/WheelGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QPushButton>

namespace wallcalc {

namespace
{

QStringList MaterialRowPrefixes()
{
    return {QStringLiteral("NameEdit"), QStringLiteral("LamEdit"),  QStringLiteral("WdthEdit"),
            QStringLiteral("RoEdit"),   QStringLiteral("MCheck"),   QStringLiteral("MassEdit"),
            QStringLiteral("PrcEdit"),  QStringLiteral("PrcCombo"), QStringLiteral("Delete")};
}

const QString kSquareMetre = SquareMetreUnit();
const QString kCubicMetre = CubicMetreUnit();

} // namespace

TFDataBase::TFDataBase(QWidget *owner)
    : CatalogueEditor(owner, QStringLiteral("Стеновые материалы: редактирование"), QStringLiteral("Добавить новый"),
                      kMaterialsFileName, MaterialRowPrefixes())
{
    setObjectName(QStringLiteral("FDataBase"));
    // In MaterialLabel order.
    MakeHeaderLabel(QLatin1String("LName"), QStringLiteral("Наименование"));
    MakeHeaderLabel(QLatin1String("Llam"), QStringLiteral("λ, Вт/м * K"));
    MakeHeaderLabel(QLatin1String("Lwdth"), QStringLiteral("Толщина, мм"));
    MakeHeaderLabel(QLatin1String("Lro"), QStringLiteral("ρ, кг/м³"));
    MakeHeaderLabel(QLatin1String("LMass"), QStringLiteral("Масса, кг/м²"));
    MakeHeaderLabel(QLatin1String("Lprc"), QStringLiteral("Стоимость, грн"));
    RunGuarded([this] { FormCreate(); });
}

QList<QWidget *> TFDataBase::BuildMaterialRow(const QString &line, int number)
{
    using namespace MaterialColumn;
    const QStringList field = TakeFields(line, MaterialField::Count);

    QLineEdit *name = MakeRowEdit(NameEdit, number, field[MaterialField::Name]);
    QLineEdit *lambda = MakeRowEdit(LamEdit, number, field[MaterialField::Lambda]);
    lambda->setToolTip(QStringLiteral("Введите коэфициент теплопроводности (целая и дробная части отделяются точкой)"));
    QLineEdit *thicknesses = MakeRowEdit(WdthEdit, number, field[MaterialField::Thicknesses]);
    thicknesses->setToolTip(QStringLiteral("Введите через запятую все возможные значения толщины"));
    QLineEdit *density = MakeRowEdit(RoEdit, number, field[MaterialField::Density]);
    density->setToolTip(QStringLiteral("Введите плотность"));

    auto *check = MakeRowControl<QCheckBox>(MCheck, number);
    check->resize(kCheckBoxHeight, kCheckBoxHeight);
    check->setToolTip(QStringLiteral("Активируйте ввод массы для данной позиции (деактивирует ввод плотности)"));

    QLineEdit *mass = MakeRowEdit(MassEdit, number, field[MaterialField::Mass]);
    mass->setToolTip(QStringLiteral("Введите массу (целая и дробная части отделяются точкой)"));
    QLineEdit *price = MakeRowEdit(PrcEdit, number, field[MaterialField::Price]);
    price->setToolTip(QStringLiteral("Введите стоимость"));

    auto *unit = MakeRowControl<QComboBox>(PrcCombo, number);
    unit->setEditable(true);
    LiftLengthLimit(unit->lineEdit());
    unit->setInsertPolicy(QComboBox::NoInsert);
    unit->addItems({kSquareMetre, kCubicMetre});
    unit->setCurrentIndex(-1);
    const QString &unitField = field[MaterialField::PriceUnit];
    unit->setEditText(QLatin1Char(' ') + (unitField.isEmpty() ? kSquareMetre : unitField));
    KeepOneLine(unit->lineEdit());
    unit->resize(unit->width(), kEditHeight);
    unit->installEventFilter(this); // CChange when the focus leaves it
    TakeWheelOnlyWithFocus(unit);   // scrolling the rows never changes a unit

    QPushButton *remove = MakeDeleteButton(number, name->text());

    // The filters come only now: text from the file is shown as it was read.
    OnTextChange(lambda, [this](QLineEdit *box) { LamChange(box); });
    OnTextChange(thicknesses, [this](QLineEdit *box) { WdthChange(box); });
    OnTextChange(density, [this](QLineEdit *box) { RoChange(box); });
    OnTextChange(mass, [this](QLineEdit *box) { MassChange(box); });
    OnTextChange(price, [this](QLineEdit *box) { PriceChange(box); });

    const bool ticked = field[MaterialField::MassMode] == QLatin1String("1");
    check->setChecked(ticked);
    ShowMassMode(density, mass, ticked);
    connect(check, &QCheckBox::toggled, this, [this, check] { RunGuarded([&] { MCheckClick(check); }); });

    return {name, lambda, thicknesses, density, check, mass, price, unit, remove};
}

void TFDataBase::LayoutMaterialRows(int count)
{
    PlaceRows(count, MaterialRowsLayout(scrollBoxWidth(), labelWidths(), labelHeight(), kEditHeight));
}

void TFDataBase::SaveMaterials(int count)
{
    using namespace MaterialColumn;
    QStringList lines;
    lines.reserve(count);
    for (int row = 0; row < count; ++row) {
        const auto text = [&](int column) { return RowControl<QLineEdit>(row, column)->text(); };
        const bool ticked = RowControl<QCheckBox>(row, MCheck)->isChecked();
        // In file order: name, thicknesses, lambda, density, mass mode, mass, price, unit.
        lines.append(
            JoinCatalogueFields({text(NameEdit), text(WdthEdit), text(LamEdit), text(RoEdit),
                                 ticked ? QStringLiteral("1") : QStringLiteral("0"), text(MassEdit), text(PrcEdit),
                                 TrimLow(RowControl<QComboBox>(row, PrcCombo)->currentText())}));
    }
    WriteCatalogue(lines);
}

void TFDataBase::MCheckClick(QCheckBox *box)
{
    const int row = RowNumberFromName(box->objectName(), QLatin1String("MCheck").size());
    if (row < 0 || row >= rowCount())
        return;
    ShowMassMode(RowControl<QWidget>(row, MaterialColumn::RoEdit), RowControl<QWidget>(row, MaterialColumn::MassEdit),
                 box->isChecked());
}

void TFDataBase::CChange(QComboBox *box)
{
    box->setEditText(QLatin1Char(' ') + TrimLow(box->currentText()));
}

void TFDataBase::WdthChange(QLineEdit *box)
{
    ApplyNumberFilter(box, NumberFilter::List);
}

void TFDataBase::LamChange(QLineEdit *box)
{
    ApplyNumberFilter(box, NumberFilter::Decimal);
}

void TFDataBase::RoChange(QLineEdit *box)
{
    ApplyNumberFilter(box, NumberFilter::Whole);
}

void TFDataBase::MassChange(QLineEdit *box)
{
    ApplyNumberFilter(box, NumberFilter::Decimal);
}

bool TFDataBase::eventFilter(QObject *watched, QEvent *event)
{
    // Watching the unit boxes only; opening a box's own list is not leaving it.
    if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
        if (auto *unit = qobject_cast<QComboBox *>(watched))
            RunGuarded([&] { CChange(unit); });
    }
    return CatalogueEditor::eventFilter(watched, event);
}

void TFDataBase::ShowMassMode(QWidget *density, QWidget *mass, bool ticked)
{
    density->setEnabled(!ticked);
    mass->setEnabled(ticked);
}

} // namespace wallcalc
