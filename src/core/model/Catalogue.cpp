/*
 * Turns tab-separated catalogue lines into records and back, and finds records by name. Reading
 * goes through TakeFields, which yields the full number of fields even for a short line, to
 * fromLine; writing goes through JoinCatalogueFields, which cleans the fields first. A look-up
 * walks the list with SameName or asks a NameIndex of folded names, and a miss in either ends in
 * FoundRecord with the same error. The records returned are references into the caller's list,
 * valid only while that list lives and is not changed.
 */
#include "core/model/Catalogue.h"

#include "core/model/CaseFold.h"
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
        // The separator goes with the field, so "a", tab, tab, "b" reads as "a", "" and "b".
        line.remove(0, tab + 1);
    } else {
        field = line;
        line.clear();
    }
    return TrimLow(field);
}

// Works on its own copy of the line, because TakeField consumes what it reads; fromLine still
// needs the whole line to count its tabs.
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
    // Cleaning comes before joining, so the only tabs in the line are separators: a name typed as
    // "a", tab, "b" is written "a b" and reads back as one field.
    for (const QString &field : fields)
        cleaned.append(CatalogueFieldText(field));
    return cleaned.join(QLatin1Char('\t'));
}

Material Material::fromLine(const QString &line)
{
    const QStringList field = TakeFields(line, MaterialField::Count);
    // The initialisers are positional and must follow the order of Material's members, where
    // muField stands between mu and waste. The flags count tabs, not filled fields: nine fields
    // have eight tabs, the value of MaterialField::Mu, so a line that ends in an empty μ still
    // sets muField.
    return Material{field[MaterialField::Name],     field[MaterialField::Thicknesses],
                    field[MaterialField::Lambda],   field[MaterialField::Density],
                    field[MaterialField::MassMode], field[MaterialField::Mass],
                    field[MaterialField::Price],    field[MaterialField::PriceUnit],
                    field[MaterialField::Mu],       line.count(QLatin1Char('\t')) >= MaterialField::Mu,
                    field[MaterialField::Waste],    field[MaterialField::PackSize],
                    field[MaterialField::PackName], line.count(QLatin1Char('\t')) >= MaterialField::Waste};
}

QString Material::toLine() const
{
    // Must stay in the order of MaterialField, since fromLine finds the fields by position.
    QStringList fields{name, thicknesses, lambda, density, massMode, mass, price, priceUnit};
    const bool buying = buyingFields || !waste.isEmpty() || !packSize.isEmpty() || !packName.isEmpty();
    // μ is written, even when empty, whenever buying fields follow; without it they would shift by
    // one place. A record with only packSize set gets twelve fields, the ninth empty.
    if (muField || !mu.isEmpty() || buying)
        fields.append(mu);
    if (buying)
        fields << waste << packSize << packName;
    return JoinCatalogueFields(fields);
}

Work Work::fromLine(const QString &line)
{
    const QStringList field = TakeFields(line, WorkField::Count);
    return Work{field[WorkField::Name], field[WorkField::Price]};
}

QString Work::toLine() const
{
    return JoinCatalogueFields({name, price});
}

QList<Material> MaterialsFromLines(const QStringList &lines)
{
    QList<Material> records;
    records.reserve(lines.size());
    for (const QString &line : lines)
        records.append(Material::fromLine(line));
    return records;
}

QList<Work> WorksFromLines(const QStringList &lines)
{
    QList<Work> records;
    records.reserve(lines.size());
    for (const QString &line : lines)
        records.append(Work::fromLine(line));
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

// The record a look-up found; none found is the list's index error.
template <typename Record> const Record &FoundRecord(const QList<Record> &records, qsizetype position)
{
    // Both ways of looking up report a miss as -1. A position past the end, from an index made of
    // a longer list, fails the same way, and the error names -1 in either case.
    if (position < 0 || position >= records.size())
        throw ListIndexError(-1);
    return records.at(position);
}

template <typename Record> const Record &Named(const QList<Record> &records, const QString &name)
{
    for (const Record &record : records) {
        if (SameName(record.name, name))
            return record;
    }
    return FoundRecord(records, -1);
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

const Work &WorkNamed(const QList<Work> &works, const QString &name)
{
    return Named(works, name);
}

// SameName compares ignoring case, so equal keys are exactly the names that match.
NameIndex::NameIndex(const QStringList &names)
{
    m_first.reserve(static_cast<size_t>(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i)
        m_first.emplace(CaseFoldKey(names.at(i)), i); // a later name of the same key stays out
}

qsizetype NameIndex::firstNamed(const QString &name) const
{
    const auto found = m_first.find(CaseFoldKey(name));
    // The index holds positions, not records, so it must be made again once records are added,
    // removed, moved or renamed: FoundRecord checks the range, not the name.
    return found == m_first.end() ? -1 : found->second;
}

const Material &MaterialNamed(const QList<Material> &materials, const NameIndex &index, const QString &name)
{
    return FoundRecord(materials, index.firstNamed(name));
}

} // namespace wallcalc
