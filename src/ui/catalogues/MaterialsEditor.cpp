/*
 * Builds the materials catalogue window and keeps each row's controls tied to a record in
 * m_materials. The constructor hands the base class the file name, row prefixes and window size,
 * makes the header labels and sets the texts, then reads the file or leaves that to a later call.
 * From then on the base class drives: makeRow creates and connects a row's controls, and fillRow
 * shows a record in them. Edits travel back through the connected signals, whose handlers look up
 * row.record at the moment they run, so a row's controls are not tied to one fixed record.
 */
#include "ui/catalogues/MaterialsEditor.h"

#include "core/io/CatalogueFile.h"
#include "core/model/Numbers.h"
#include "ui/widgets/WheelGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QPushButton>

namespace wallcalc
{

namespace
{

// The order here must match MaterialColumn, the hints in editorTexts and the list makeRow returns,
// because names, hints and places are matched to controls by position.
QStringList MaterialRowPrefixes()
{
    return {QStringLiteral("NameEdit"),    QStringLiteral("LamEdit"),   QStringLiteral("WdthEdit"),
            QStringLiteral("RoEdit"),      QStringLiteral("MCheck"),    QStringLiteral("MassEdit"),
            QStringLiteral("PrcEdit"),     QStringLiteral("PrcCombo"),  QStringLiteral("Delete"),
            QStringLiteral("MuEdit"),      QStringLiteral("WasteEdit"), QStringLiteral("PackEdit"),
            QStringLiteral("PackNameEdit")};
}

const QString kSquareMetre = SquareMetreUnit();
const QString kCubicMetre = CubicMetreUnit();

} // namespace

MaterialsEditor::MaterialsEditor(QWidget *owner, DataFolderPlace dataFolder, CatalogueReading reading)
    : CatalogueEditor(owner, std::move(dataFolder), kMaterialsFileName, MaterialRowPrefixes(), kMaterialsEditorSize)
{
    setObjectName(QStringLiteral("FDataBase"));
    // In MaterialLabel order.
    for (const char *name : {"LName", "Llam", "Lwdth", "Lro", "LMass", "Lprc", "Lmu", "Lwaste", "Lpack", "LpackName"})
        makeHeaderLabel(QLatin1String(name));
    // Needs the labels above, whose captions it sets by position. It also relies on this class's
    // editorTexts, which a call from the base constructor could not reach.
    retranslate();
    if (reading == CatalogueReading::AtOnce)
        readCatalogue();
}

// An empty hint still has to hold its place in the list; leaving one out would move each later
// hint to the control before its own.
CatalogueEditor::EditorTexts MaterialsEditor::editorTexts() const
{
    return {.caption = tr("Стеновые материалы: редактирование"),
            .add = tr("Добавить новый"),
            .labels = {tr("Наименование"), tr("λ, Вт/м * K"), tr("Толщина, мм"), tr("ρ, кг/м³"), tr("Масса, кг/м²"),
                       tr("Стоимость, грн"), tr("μ"), tr("Запас, %"), tr("Упаковка"), tr("Назв. уп.")},
            // In row prefix order: the name, the unit and the delete button have none.
            .hints = {QString(), tr("Введите коэфициент теплопроводности (целая и дробная части отделяются точкой)"),
                      tr("Введите через запятую все возможные значения толщины"), tr("Введите плотность"),
                      tr("Активируйте ввод массы для данной позиции (деактивирует ввод плотности)"),
                      tr("Введите массу (целая и дробная части отделяются точкой)"), tr("Введите стоимость"), QString(),
                      QString(), tr("Паропроницаемость μ, мг/(м·ч·Па) (целая и дробная части отделяются точкой)"),
                      tr("Запас на подрезку и бой, % (целая и дробная части отделяются точкой)"),
                      tr("Количество в одной упаковке, в единицах цены (целая и дробная части отделяются точкой)"),
                      tr("Название упаковки: уп., поддон, рулон (если пусто — уп.)")}};
}

// The handlers keep `row` by reference, so it must outlive the controls made here. Creation order
// sets the keyboard order.
QList<QWidget *> MaterialsEditor::makeRow(const Row &row)
{
    QLineEdit *name = makeRowEdit();
    QLineEdit *lambda = makeRowEdit();
    QLineEdit *thicknesses = makeRowEdit();
    QLineEdit *density = makeRowEdit();

    auto *check = makeRowControl<QCheckBox>();
    check->resize(kCheckBoxHeight, kCheckBoxHeight);

    QLineEdit *mass = makeRowEdit();
    QLineEdit *price = makeRowEdit();

    auto *unit = makeRowControl<QComboBox>();
    unit->setEditable(true);
    LiftLengthLimit(unit->lineEdit());
    // Without this, pressing Enter on a typed unit would add it to this row's drop-down list.
    unit->setInsertPolicy(QComboBox::NoInsert);
    unit->addItems({kSquareMetre, kCubicMetre});
    // Adding items to an empty combo box selects the first one; this clears that choice, so the
    // unit comes from the record alone.
    unit->setCurrentIndex(-1);
    KeepOneLine(unit->lineEdit());
    unit->resize(unit->width(), kEditHeight);
    unit->installEventFilter(this); // normaliseUnitText when the focus leaves it
    TakeWheelOnlyWithFocus(unit);   // scrolling the rows never changes a unit

    QPushButton *remove = makeDeleteButton(row);

    // Made last, so the keyboard reaches them after the row's other controls; the fields that
    // came later in the order they came.
    QLineEdit *mu = makeRowEdit();
    QLineEdit *waste = makeRowEdit();
    QLineEdit *packSize = makeRowEdit();
    QLineEdit *packName = makeRowEdit();

    // Text put in from a record is shown as it was read; the filters reduce only what is
    // typed or pasted.
    bindEdit(name, row, m_materials, &Material::name);
    bindEdit(lambda, row, m_materials, &Material::lambda, NumberFilter::Decimal);
    bindEdit(thicknesses, row, m_materials, &Material::thicknesses, NumberFilter::List);
    bindEdit(density, row, m_materials, &Material::density, NumberFilter::Whole);
    bindEdit(mass, row, m_materials, &Material::mass, NumberFilter::Decimal);
    bindEdit(price, row, m_materials, &Material::price, NumberFilter::Decimal);
    bindEdit(mu, row, m_materials, &Material::mu, NumberFilter::Decimal);
    bindEdit(waste, row, m_materials, &Material::waste, NumberFilter::Decimal);
    bindEdit(packSize, row, m_materials, &Material::packSize, NumberFilter::Decimal);
    bindEdit(packName, row, m_materials, &Material::packName);
    // The unit is the box's text trimmed: the space the box shows in front is not part of it.
    connect(unit->lineEdit(), &QLineEdit::textChanged, this, [this, &row](const QString &text) {
        // Only the record gets the trimmed text. The box is left as typed, so the caret is not
        // disturbed until normaliseUnitText runs on leaving.
        RunGuarded([&] {
            if (row.bound())
                m_materials[row.record].priceUnit = TrimLow(text);
        });
    });
    connect(check, &QCheckBox::toggled, this,
            [this, &row](bool ticked) { RunGuarded([&] { setMassGiven(row, ticked); }); });

    // fillRow and setMassGiven index this list by MaterialColumn and cast without checking, so a
    // control out of place would be used as the wrong type.
    return {name, lambda, thicknesses, density, check, mass, price, unit, remove, mu, waste, packSize, packName};
}

void MaterialsEditor::fillRow(const Row &row)
{
    using namespace MaterialColumn;
    // Expects a bound row: there is no check here, and row.record must be a valid index.
    const Material &material = m_materials.records().at(row.record);
    const auto edit = [&row](int column) { return static_cast<QLineEdit *>(row.controls.at(column)); };
    showRecordText(edit(Name), material.name);
    showRecordText(edit(Lambda), material.lambda);
    showRecordText(edit(Thicknesses), material.thicknesses);
    showRecordText(edit(Density), material.density);
    showRecordText(edit(Mass), material.mass);
    showRecordText(edit(Price), material.price);
    showRecordText(edit(Mu), material.mu);
    showRecordText(edit(Waste), material.waste);
    showRecordText(edit(PackSize), material.packSize);
    showRecordText(edit(PackName), material.packName);
    // A unit "pcs" is shown as " pcs"; the text handler trims it, so the record keeps "pcs".
    showRecordText(static_cast<QComboBox *>(row.controls.at(PriceUnit))->lineEdit(),
                   QLatin1Char(' ') + material.priceUnit);
    const bool given = material.massMode == QLatin1String("1");
    static_cast<QCheckBox *>(row.controls.at(MassGiven))->setChecked(given);
    // Called directly because toggled is silent when the tick does not change: a new, unticked box
    // given mode "0" would otherwise leave both edit boxes enabled.
    showMassMode(row.controls.at(Density), row.controls.at(Mass), given);
}

// For example, a scroll box 1430 wide shares out 1400: a column unit of 100 and a gap of 28, so
// the lambda box stands at 300, 72 wide, and the delete button at 1314.
RowsLayout MaterialsEditor::rowsLayout() const
{
    return MaterialRowsLayout(scrollBoxWidth(), labelWidths(), labelHeight(), kEditHeight);
}

// Switching the mode changes which box can be edited; the density and mass texts both stay in the
// record.
void MaterialsEditor::setMassGiven(const Row &row, bool given)
{
    if (!row.bound())
        return;
    m_materials[row.record].massMode = given ? QStringLiteral("1") : QStringLiteral("0");
    showMassMode(row.controls.at(MaterialColumn::Density), row.controls.at(MaterialColumn::Mass), given);
}

void MaterialsEditor::normaliseUnitText(QComboBox *box)
{
    // Trimming before adding the space keeps repeated visits from piling up spaces.
    box->setEditText(QLatin1Char(' ') + TrimLow(box->currentText()));
}

bool MaterialsEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Watching the unit boxes only; opening a box's own list is not leaving it.
    if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
        if (auto *unit = qobject_cast<QComboBox *>(watched))
            RunGuarded([&] { normaliseUnitText(unit); });
    }
    // The event is passed on rather than consumed, so the combo box still does its own focus
    // handling.
    return CatalogueEditor::eventFilter(watched, event);
}

// Keeps exactly one of the two boxes enabled: mass when it is given, density otherwise.
void MaterialsEditor::showMassMode(QWidget *density, QWidget *mass, bool given)
{
    density->setEnabled(!given);
    mass->setEnabled(given);
}

} // namespace wallcalc
