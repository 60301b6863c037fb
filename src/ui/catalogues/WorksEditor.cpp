#include "ui/catalogues/WorksEditor.h"

#include "core/io/CatalogueFile.h"

#include <QPushButton>

namespace wallcalc {

TWDataBase::TWDataBase(QWidget *owner)
    : CatalogueEditor(owner, QStringLiteral("Стоимость работ"), QStringLiteral("Добавить новый вид"), kWorksFileName,
                      {QStringLiteral("NameEdit"), QStringLiteral("PrcEdit"), QStringLiteral("Delete")})
{
    setObjectName(QStringLiteral("WDataBase"));
    // In WorkLabel order.
    MakeHeaderLabel(QLatin1String("LName"), QStringLiteral("Вид работ"));
    MakeHeaderLabel(QLatin1String("Lprc"), QStringLiteral("Стоимость, грн/м²"));
    RunGuarded([this] { FormCreate(); });
}

QList<QWidget *> TWDataBase::BuildWorkRow(int number, const QString &line)
{
    const QStringList field = TakeFields(line, WorkField::Count);
    QLineEdit *name = MakeRowEdit(WorkColumn::NameEdit, number, field[WorkField::Name]);
    QLineEdit *price = MakeRowEdit(WorkColumn::PrcEdit, number, field[WorkField::Price]);
    price->setToolTip(QStringLiteral("Введите стоимость работ"));
    QPushButton *remove = MakeDeleteButton(number, name->text());
    // Only now: a loaded price is shown as it was read.
    OnTextChange(price, [this](QLineEdit *box) { PriceChange(box); });
    return {name, price, remove};
}

void TWDataBase::LayoutWorkRows(int count)
{
    PlaceRows(count, WorkRowsLayout(scrollBoxWidth(), labelWidths(), labelHeight(), kEditHeight));
}

void TWDataBase::SaveWorks(int count)
{
    QStringList lines;
    lines.reserve(count);
    for (int row = 0; row < count; ++row) {
        lines.append(JoinCatalogueFields({RowControl<QLineEdit>(row, WorkColumn::NameEdit)->text(),
                                          RowControl<QLineEdit>(row, WorkColumn::PrcEdit)->text()}));
    }
    WriteCatalogue(lines);
}

} // namespace wallcalc
