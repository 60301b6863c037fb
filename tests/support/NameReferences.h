#pragma once

// The names of catalogue lines and their lookup written out the plain way, with positions,
// for tests that check the records and their lookup against them.

#include "core/model/Catalogue.h"

#include <QString>
#include <QStringList>

namespace wallcalc
{

// The first field of every line, in order (TakeField): the names a chooser offers.
inline QStringList CatalogueNames(const QStringList &lines)
{
    QStringList names;
    names.reserve(lines.size());
    for (QString line : lines)
        names.append(TakeField(line));
    return names;
}

// Position of the first entry equal to `name` by SameName; -1 if none.
inline qsizetype FindName(const QStringList &names, const QString &name)
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (SameName(names.at(i), name))
            return i;
    }
    return -1;
}

} // namespace wallcalc
