#pragma once

#include "core/calc/FigureTable.h"
#include "core/calc/HeatingCost.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace wallcalc
{

// The climate of Ukrainian towns: 57 weather stations of ДСТУ-Н Б В.1.1-27:2010 (every oblast
// centre and Kyiv among them), carried in the program as the file resources/climate/ua-stations.csv
// unchanged (":/climate/ua-stations.csv"), and a heating season's degree-days worked out from them:
//
//   D = (θi − t_оп) · z   K·day, rounded half up once to a whole number,
//
// with θi the indoor temperature, t_оп the mean outdoor temperature of the period whose daily
// mean is at or below 8 °C, and z that period's length in days, counted from its two dates with
// both days included, over the new year, in a year of 365 days. Kyiv at 20 °C:
// (20 − (−0.1)) · 177 = 3557.7 → 3558.

// A date without a year: "17.10" is {17, 10}.
struct CalendarDay final {
    int day = 0;
    int month = 0;
    bool operator==(const CalendarDay &) const = default;
};

// The days from `first` to `last`, both counted, in a year of 365 days (29 February does not
// exist): over the new year when `last` comes before `first` in the calendar (17.10 … 11.4 is
// 177), within the year otherwise (1.1 … 31.1 is 31; a day to itself is 1). Both days must be
// real days of such a year.
int PeriodDays(CalendarDay first, CalendarDay last);

// One station of the list, as the file gives it.
struct ClimateTown final {
    QString region;                 // "Київська область"
    QString name;                   // "Київ", in Ukrainian as the file writes it
    ExactDecimal periodTemperature; // t_оп of the ≤ 8 °C period, °C, exactly as written: −0.1 is {−1, 1}
    CalendarDay periodStart;        // the autumn date the daily mean falls through 8 °C
    CalendarDay periodEnd;          // the spring date it rises through 8 °C
    int periodDays = 0;             // z: PeriodDays(periodStart, periodEnd)
};

// The stations of a file in ua-stations.csv's form: UTF-8 (a byte-order mark allowed), one
// header line naming the columns, ";" between fields, any line ends; the columns Область, Місто,
// t_оп_8, початок_8 and кінець_8 are read wherever they stand, the others are left alone. On a
// line that does not read (a missing field, a temperature that is no decimal, a date that is no
// day of a 365-day year) `problem` names it and `towns` is empty.
struct ClimateStations final {
    QList<ClimateTown> towns; // in the file's order
    QString problem;          // "line 7: t_оп_8 «-0,1» is no decimal"
};
ClimateStations ParseClimateStations(const QByteArray &file);

// The program's own list (":/climate/ua-stations.csv"), read once, in the file's order: by
// region, then town. Its names are all different (a test keeps it so).
const QList<ClimateTown> &ClimateTowns();

// The indoor temperature θi as a user types it: 16 to 25 °C, whole or with one decimal after a
// "." or ","; spaces around ignored. None for anything else ("15.9", "20.25", "-20", "20.", "").
std::optional<ExactDecimal> ParseIndoorTemperature(const QString &text);
// 20 °C, the indoor temperature of dwellings the degree-days are given for unless another is set.
inline constexpr ExactDecimal kDefaultIndoorTemperature{20, 0};

// D = (θi − t_оп) · z, exact, rounded half up to a whole number: an ExactDecimal of scale 0, as
// HeatingPrices takes it.
ExactDecimal DegreeDaysOf(const ClimateTown &town, const ExactDecimal &indoor = kDefaultIndoorTemperature);

// The towns whose names begin with `beginning`, letter case ignored (Cyrillic too) and the
// apostrophe written any of the usual ways (', ’, ʼ), in Ukrainian alphabetical order; every
// town for an empty text.
QList<const ClimateTown *> TownsStartingWith(const QString &beginning);
// The town whose name is `name` (the same comparison, spaces around ignored), or none.
const ClimateTown *TownNamed(const QString &name);

// "−0.1" for t_оп: its digits with at least one decimal ("2.0", "-0.1").
QString TemperatureText(const ExactDecimal &temperature);

// Every town of the list with its region, t_оп, z and D at 20 °C, in the file's order, as the
// report tool prints it. The CSV's column names stay Russian ("Город", "Область", "t_оп °C",
// "z сут", "D К·сут"); `translated`: the headings in the language installed, the unit under
// its title. The towns' and regions' names are Ukrainian in either.
struct ClimateTable final {
    QString nameTitle;
    QList<FigureColumn> columns;
    QList<FigureRow> rows;
};
ClimateTable TownsTable(bool translated);

// What the table's D means and where its figures come from, in the language installed: lines
// to print below the terminal table.
QStringList TownsTableNotes();

} // namespace wallcalc
