#pragma once

#include <QString>
#include <QStringList>

namespace wallcalc
{

// A wall as the calculator composes it and a wall file holds it: its name and its lines in
// order (core/model/WallLine.h says what a line holds).
struct Wall final {
    QString title;     // the wall's name, under the sheet's heading; a saved wall's file name
    QStringList lines; // its composition, one layer or work per line
    bool operator==(const Wall &) const = default;
};

} // namespace wallcalc
