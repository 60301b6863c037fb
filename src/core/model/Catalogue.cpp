#include "core/model/Catalogue.h"

#include "core/model/Errors.h"
#include "core/model/Numbers.h"

namespace wallcalc
{

QString TakeField(QString &line)
{
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    QString field;
    if (tab >= 0) {
        field = line.left(tab);
        line.remove(0, tab + 1);
    } else {
        field = line;
        line.clear();
    }
    return TrimLow(field);
}

QStringList TakeFields(QString line, int count)
{
    QStringList fields;
    fields.reserve(count);
    for (int i = 0; i < count; ++i)
        fields.append(TakeField(line));
    return fields;
}

QString CatalogueFieldText(const QString &text)
{
    QString field = text;
    for (QChar &c : field) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0))
            c = QLatin1Char(' ');
    }
    return field;
}

QString JoinCatalogueFields(const QStringList &fields)
{
    QStringList cleaned;
    cleaned.reserve(fields.size());
    for (const QString &field : fields)
        cleaned.append(CatalogueFieldText(field));
    return cleaned.join(QLatin1Char('\t'));
}

Material Material::FromLine(const QString &line)
{
    const QStringList field = TakeFields(line, MaterialField::Count);
    return Material{field[MaterialField::Name],    field[MaterialField::Thicknesses], field[MaterialField::Lambda],
                    field[MaterialField::Density], field[MaterialField::MassMode],    field[MaterialField::Mass],
                    field[MaterialField::Price],   field[MaterialField::PriceUnit]};
}

QString Material::ToLine() const
{
    return JoinCatalogueFields({name, thicknesses, lambda, density, massMode, mass, price, priceUnit});
}

Work Work::FromLine(const QString &line)
{
    const QStringList field = TakeFields(line, WorkField::Count);
    return Work{field[WorkField::Name], field[WorkField::Price]};
}

QString Work::ToLine() const
{
    return JoinCatalogueFields({name, price});
}

QList<Material> MaterialsFromLines(const QStringList &lines)
{
    QList<Material> records;
    records.reserve(lines.size());
    for (const QString &line : lines)
        records.append(Material::FromLine(line));
    return records;
}

QList<Work> WorksFromLines(const QStringList &lines)
{
    QList<Work> records;
    records.reserve(lines.size());
    for (const QString &line : lines)
        records.append(Work::FromLine(line));
    return records;
}

Catalogues CataloguesFromLines(const QStringList &materialLines, const QStringList &workLines)
{
    return Catalogues{MaterialsFromLines(materialLines), WorksFromLines(workLines)};
}

namespace
{

template <typename Record> QStringList NamesOf(const QList<Record> &records)
{
    QStringList names;
    names.reserve(records.size());
    for (const Record &record : records)
        names.append(record.name);
    return names;
}

template <typename Record> const Record &Named(const QList<Record> &records, const QString &name)
{
    for (const Record &record : records) {
        if (SameName(record.name, name))
            return record;
    }
    throw ListIndexError(-1);
}

} // namespace

QStringList MaterialNames(const QList<Material> &materials)
{
    return NamesOf(materials);
}

QStringList WorkNames(const QList<Work> &works)
{
    return NamesOf(works);
}

bool SameName(const QString &recordName, const QString &name)
{
    return recordName.compare(name, Qt::CaseInsensitive) == 0;
}

const Material &MaterialNamed(const QList<Material> &materials, const QString &name)
{
    return Named(materials, name);
}

MaterialIndex::MaterialIndex(const QList<Material> &materials)
    : m_materials(&materials)
{
    m_first.reserve(materials.size());
    // A later insert replaces an earlier one: from the end, so that the first of equal names stays.
    for (qsizetype i = materials.size() - 1; i >= 0; --i)
        m_first.insert(materials[i].name.toCaseFolded(), i);
}

const Material &MaterialIndex::Named(const QString &name) const
{
    const auto found = m_first.constFind(name.toCaseFolded());
    if (found != m_first.cend() && SameName(m_materials->at(*found).name, name))
        return m_materials->at(*found);
    // Case folding and the name comparison agree; should they not, the plain walk decides.
    return MaterialNamed(*m_materials, name);
}

const Work &WorkNamed(const QList<Work> &works, const QString &name)
{
    return Named(works, name);
}

} // namespace wallcalc
