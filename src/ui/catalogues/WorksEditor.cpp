/*
 * Supplies what the shared catalogue editor needs to edit works: the texts, the controls of one
 * row, how a record gets into them and where the rows stand. The order name, price, delete runs
 * through all of it: the prefixes passed by the constructor, the list makeRow() returns and the
 * WorkColumn indexes must agree.
 */
#include "ui/catalogues/WorksEditor.h"

#include "core/io/CatalogueFile.h"

#include <QPushButton>

namespace wallcalc
{

WorksEditor::WorksEditor(QWidget *owner, DataFolderPlace dataFolder, CatalogueReading reading)
    : CatalogueEditor(owner, std::move(dataFolder), kWorksFileName,
                      {QStringLiteral("NameEdit"), QStringLiteral("PrcEdit"), QStringLiteral("Delete")})
{
    setObjectName(QStringLiteral("WDataBase"));
    // In WorkLabel order.
    makeHeaderLabel(QLatin1String("LName"));
    makeHeaderLabel(QLatin1String("Lprc"));
    retranslate();
    // Read here and not by the base's constructor, which runs before m_works exists.
    if (reading == CatalogueReading::AtOnce)
        readCatalogue();
}

CatalogueEditor::EditorTexts WorksEditor::editorTexts() const
{
    return {.caption = tr("Стоимость работ"),
            .add = tr("Добавить новый вид"),
            .labels = {tr("Вид работ"), tr("Стоимость, грн/м²")},
            .hints = {QString(), tr("Введите стоимость работ")}};
}

QList<QWidget *> WorksEditor::makeRow(const Row &row)
{
    QLineEdit *name = makeRowEdit();
    QLineEdit *price = makeRowEdit();
    QPushButton *remove = makeDeleteButton(row);
    // A price put in from a record is shown as it was read.
    bindEdit(name, row, m_works, &Work::name);
    bindEdit(price, row, m_works, &Work::price, NumberFilter::Decimal);
    return {name, price, remove};
}

void WorksEditor::fillRow(const Row &row)
{
    // row.record has to be a valid index, so the row is numbered before it is filled.
    const Work &work = m_works.records().at(row.record);
    // The casts rely on makeRow() having put line edits in these two places.
    showRecordText(static_cast<QLineEdit *>(row.controls.at(WorkColumn::Name)), work.name);
    showRecordText(static_cast<QLineEdit *>(row.controls.at(WorkColumn::Price)), work.price);
}

RowsLayout WorksEditor::rowsLayout() const
{
    return WorkRowsLayout(scrollBoxWidth(), labelWidths(), labelHeight(), kEditHeight);
}

} // namespace wallcalc
