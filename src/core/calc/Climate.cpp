/*
 * Reads the climate stations from a semicolon-separated resource and works out heating degree-days
 * from them. The file is parsed once into a static list; a second static list holds a folded
 * search key for each town and points into the first, and the lookups walk that one in
 * alphabetical order. Temperatures stay whole units with a decimal scale until the single rounding
 * of the degree-days, so binary fractions play no part in the result. User input and file decimals
 * share one digit parser with different limits.
 */
#include "core/calc/Climate.h"

#include "core/model/CaseFold.h"
#include "core/model/Numbers.h"

#include <QCollator>
#include <QCoreApplication>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <array>
#include <string>

namespace wallcalc
{

namespace
{

// Days before each month in a year of 365 days.
constexpr std::array<int, 12> kDaysBefore = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr std::array<int, 12> kMonthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kYearDays = 365;

// Where the ranges of the indoor temperature lie, in tenths of a degree.
constexpr qint64 kLowestIndoorTenths = 160;
// Both ends are allowed: 25.0 is 250 and passes, 25.1 is 251 and does not.
constexpr qint64 kHighestIndoorTenths = 250;

bool IsDayOfYear(CalendarDay date)
{
    // The month is tested first because it indexes the table. February has 28 days, so 29.2 is
    // refused.
    return date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= kMonthDays[static_cast<size_t>(date.month - 1)];
}

// Counts from 1: 17.10 is 273 + 17 = 290. The date must have passed IsDayOfYear, or the index
// leaves the table.
int DayOfYear(CalendarDay date)
{
    return kDaysBefore[static_cast<size_t>(date.month - 1)] + date.day;
}

// An exponent of 0 or less gives 1; above 18 the result would overflow.
qint64 PowerOfTen(int exponent)
{
    qint64 power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

// numerator / denominator rounded half up (towards +∞ at an exact half), denominator > 0.
qint64 DivideHalfUp(qint64 numerator, qint64 denominator)
{
    // Half up is floor(n/d + 1/2), kept in integers as floor((2n + d) / 2d). For -7/4: twice is
    // -10, divisor 8, the division truncates to -1 and the step down gives -2. For -5/2: -8/4 is
    // exactly -2, so nothing is taken off.
    const qint64 twice = 2 * numerator + denominator;
    const qint64 divisor = 2 * denominator;
    qint64 quotient = twice / divisor;
    if (twice % divisor != 0 && twice < 0)
        --quotient; // floor, not truncation
    return quotient;
}

// Unsigned digits with at most one decimal separator (any of `separators`), a digit before it and
// one after it; at most `mostWhole` whole digits and `mostDecimals` decimals.
std::optional<ExactDecimal> ParseDigits(QStringView text, QStringView separators, int mostWhole, int mostDecimals)
{
    ExactDecimal number;
    int whole = 0;
    bool point = false;
    for (const QChar c : text) {
        // A second separator, or one before any digit, fails this test and is no digit either, so
        // it ends in the refusal below.
        if (separators.contains(c) && !point && whole > 0) {
            point = true;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9') &&
                   (point ? number.scale < mostDecimals : whole < mostWhole)) {
            // "20.5" goes 2, 20, 205 with scale 1. The limits on digits also keep units far from
            // overflow.
            number.units = number.units * 10 + (c.unicode() - '0');
            if (point)
                ++number.scale;
            else
                ++whole;
        } else {
            return std::nullopt;
        }
    }
    // Refuses an empty text and a separator with nothing after it, such as "20.".
    if (whole == 0 || (point && number.scale == 0))
        return std::nullopt;
    return number;
}

// A decimal as the file writes it: an optional "-", digits, at most one "." with 1 to 3 digits.
std::optional<ExactDecimal> ParseFileDecimal(QStringView text)
{
    const bool negative = text.startsWith(QLatin1Char('-'));
    std::optional<ExactDecimal> number = ParseDigits(negative ? text.mid(1) : text, u".", 6, 3);
    // The sign goes on the units after parsing, so "-0.1" becomes {-1, 1} although its whole part
    // is zero.
    if (number && negative)
        number->units = -number->units;
    return number;
}

// "17.10" (day.month), or none.
std::optional<CalendarDay> ParseFileDate(QStringView text)
{
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 1 || point > 2 || text.size() - point - 1 < 1 || text.size() - point - 1 > 2)
        return std::nullopt;
    bool dayOk = false;
    bool monthOk = false;
    const CalendarDay date{text.left(point).toInt(&dayOk), text.mid(point + 1).toInt(&monthOk)};
    // toInt also accepts a sign, so "+1.4" would pass without this check. A second point gets
    // through here but makes the month's toInt fail.
    for (const QChar c : text) {
        if (c != QLatin1Char('.') && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return std::nullopt;
    }
    if (!dayOk || !monthOk || !IsDayOfYear(date))
        return std::nullopt;
    return date;
}

// A name's key for the comparisons that ignore letter case: CaseFoldKey after the apostrophe,
// written ', ’ (U+2019) or ʼ (U+02BC, the Ukrainian letter apostrophe), is made one.
std::u32string TownKey(QStringView text)
{
    QString unified = text.toString();
    unified.replace(QChar(0x2019), QLatin1Char('\''));
    unified.replace(QChar(0x02BC), QLatin1Char('\''));
    return CaseFoldKey(unified);
}

// The pointer refers to an element of ClimateTowns()' static list, which is not changed after it
// is built, so it stays valid and is not owned here.
struct KeyedTown final {
    std::u32string key;
    const ClimateTown *town = nullptr;
};

// The program's towns in Ukrainian alphabetical order, each with its key, made once.
const QList<KeyedTown> &TownsInOrder()
{
    static const QList<KeyedTown> ordered = [] {
        QList<KeyedTown> towns;
        for (const ClimateTown &town : ClimateTowns())
            towns.append({TownKey(town.name), &town});
        QCollator collator{QLocale(QLocale::Ukrainian, QLocale::Ukraine)};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // Order comes from the Ukrainian collation of the names; the folded keys serve only for
        // matching, since their code point order is not alphabetical.
        std::stable_sort(towns.begin(), towns.end(), [&collator](const KeyedTown &a, const KeyedTown &b) {
            return collator.compare(a.town->name, b.town->name) < 0;
        });
        return towns;
    }();
    return ordered;
}

QString Translated(const char *source, bool translated)
{
    return translated ? QCoreApplication::translate("Climate", source) : QString::fromUtf8(source);
}

} // namespace

int PeriodDays(CalendarDay first, CalendarDay last)
{
    // 17.10 to 11.4 is (101 - 290 + 365) % 365 + 1 = 176 + 1 = 177. Adding the year first keeps
    // the remainder from going negative, and the final 1 counts both ends, so a day to itself
    // gives 1.
    return (DayOfYear(last) - DayOfYear(first) + kYearDays) % kYearDays + 1;
}

ClimateStations ParseClimateStations(const QByteArray &file)
{
    ClimateStations stations;
    QString text = QString::fromUtf8(file);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Pairs go first: a lone replacement of "\r" would turn each "\r\n" into two line ends and
    // spoil the line numbers in the messages.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QStringList header = lines.value(0).split(QLatin1Char(';'));
    // The file's own column names: data, in Ukrainian.
    const QString names[] = {QStringLiteral("Область"), QStringLiteral("Місто"), QStringLiteral("t_оп_8"),
                             QStringLiteral("початок_8"), QStringLiteral("кінець_8")};
    // Positions in the order of `names`; the indices 0 to 4 below rely on that order.
    qsizetype columns[5] = {};
    for (int i = 0; i < 5; ++i) {
        columns[i] = header.indexOf(names[i]);
        if (columns[i] < 0) {
            stations.problem = QStringLiteral("line 1: no column %1").arg(names[i]);
            return stations;
        }
    }
    for (qsizetype number = 1; number < lines.size(); ++number) {
        if (lines[number].isEmpty())
            continue;
        const QStringList fields = lines[number].split(QLatin1Char(';'));
        const auto fail = [&](const QString &what) {
            stations.problem = QStringLiteral("line %1: %2").arg(number + 1).arg(what);
            // Towns already read are dropped, so a caller sees either the whole list or a problem
            // with no towns.
            stations.towns.clear();
            return stations;
        };
        // Must come before the fields are indexed by header positions. There is no quoting: a ";"
        // inside a field counts as a separator.
        if (fields.size() != header.size())
            return fail(QStringLiteral("%1 fields, the header has %2").arg(fields.size()).arg(header.size()));
        ClimateTown town;
        town.region = fields[columns[0]];
        town.name = fields[columns[1]];
        if (town.region.isEmpty() || town.name.isEmpty())
            return fail(QStringLiteral("no region or town"));
        const std::optional<ExactDecimal> temperature = ParseFileDecimal(fields[columns[2]]);
        if (!temperature)
            return fail(QStringLiteral("%1 \"%2\" is not a decimal").arg(names[2], fields[columns[2]]));
        town.periodTemperature = *temperature;
        for (const int column : {3, 4}) {
            const std::optional<CalendarDay> date = ParseFileDate(fields[columns[column]]);
            if (!date)
                return fail(QStringLiteral("%1 \"%2\" is not a day.month of a year of 365 days")
                                .arg(names[column], fields[columns[column]]));
            (column == 3 ? town.periodStart : town.periodEnd) = *date;
        }
        town.periodDays = PeriodDays(town.periodStart, town.periodEnd);
        stations.towns.append(town);
    }
    return stations;
}

const QList<ClimateTown> &ClimateTowns()
{
    // Built on the first call and kept for the life of the program, so references and pointers to
    // its towns may be held. A missing or unreadable list ends the program through qFatal.
    static const QList<ClimateTown> towns = [] {
        QFile file(QStringLiteral(":/climate/ua-stations.csv"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("The program's town list (:/climate/ua-stations.csv) is missing");
        const ClimateStations stations = ParseClimateStations(file.readAll());
        // The list is part of the program, checked by its tests: it cannot fail in a build.
        if (!stations.problem.isEmpty())
            qFatal("The program's town list does not read: %s", qPrintable(stations.problem));
        return stations.towns;
    }();
    return towns;
}

std::optional<ExactDecimal> ParseIndoorTemperature(const QString &text)
{
    // 16 to 25 °C, at most one decimal after a point or a comma.
    const std::optional<ExactDecimal> number = ParseDigits(TrimLow(text), u".,", 2, 1);
    if (!number)
        return std::nullopt;
    // Brings both accepted scales to tenths for the range test: "20" is 20 * 10 = 200, "20.5" is
    // already 205. The number is returned with the scale as typed.
    const qint64 tenths = number->units * (number->scale == 0 ? 10 : 1);
    if (tenths < kLowestIndoorTenths || tenths > kHighestIndoorTenths)
        return std::nullopt;
    return number;
}

ExactDecimal DegreeDaysOf(const ClimateTown &town, const ExactDecimal &indoor)
{
    const ExactDecimal &outdoor = town.periodTemperature;
    // Both temperatures are brought to the finer scale before subtracting. For 20 and -0.1 over
    // 177 days: 200 - (-1) = 201 tenths, times 177 is 35577, divided by 10 and rounded half up is
    // 3558. Rounding earlier would change the result.
    const int scale = std::max(indoor.scale, outdoor.scale);
    const qint64 difference =
        indoor.units * PowerOfTen(scale - indoor.scale) - outdoor.units * PowerOfTen(scale - outdoor.scale);
    return {DivideHalfUp(difference * town.periodDays, PowerOfTen(scale)), 0};
}

QList<const ClimateTown *> TownsStartingWith(const QString &beginning)
{
    // The text is not trimmed here, unlike in TownNamed, so a space is part of the beginning. An
    // empty key is a prefix of every key, which yields the whole list.
    const std::u32string key = TownKey(beginning);
    QList<const ClimateTown *> found;
    for (const KeyedTown &town : TownsInOrder()) {
        if (town.key.starts_with(key))
            found.append(town.town);
    }
    return found;
}

const ClimateTown *TownNamed(const QString &name)
{
    // The name gets the same folding as the stored keys; comparing it raw would miss differences
    // of case or apostrophe. The whole key must match, and the result points into the static list.
    const std::u32string key = TownKey(TrimLow(name));
    for (const KeyedTown &town : TownsInOrder()) {
        if (town.key == key)
            return town.town;
    }
    return nullptr;
}

QString TemperatureText(const ExactDecimal &temperature)
{
    // A whole temperature is widened to one decimal: {2, 0} becomes 20 with one decimal, "2.0". A
    // finer scale is kept.
    const int decimals = std::max(1, temperature.scale);
    return FormatShifted(static_cast<double>(temperature.units * PowerOfTen(decimals - temperature.scale)), decimals);
}

ClimateTable TownsTable(bool translated)
{
    // Shown with the unit under the title; the CSV's names have it after a space ("z сут").
    const auto column = [translated](const char *title, const char *unit) {
        if (translated)
            return FigureColumn{Translated(title, true), unit == nullptr ? QString() : Translated(unit, true)};
        QString name = QString::fromUtf8(title);
        if (unit != nullptr)
            name += QLatin1Char(' ') + QString::fromUtf8(unit);
        return FigureColumn{name, {}};
    };
    ClimateTable table;
    table.nameTitle = Translated(QT_TRANSLATE_NOOP("Climate", "Город"), translated);
    table.columns = {
        column(QT_TRANSLATE_NOOP("Climate", "Область"), nullptr), column(QT_TRANSLATE_NOOP("Climate", "t_оп"), "°C"),
        column("z", QT_TRANSLATE_NOOP("Climate", "сут")), column("D", QT_TRANSLATE_NOOP("Climate", "К·сут"))};
    // The values must follow the order of the columns above; the town's name stands outside them
    // under nameTitle. D uses the default indoor temperature.
    for (const ClimateTown &town : ClimateTowns()) {
        table.rows.append({town.name,
                           {town.region, TemperatureText(town.periodTemperature), QString::number(town.periodDays),
                            QString::number(DegreeDaysOf(town).units)},
                           {}});
    }
    return table;
}

QStringList TownsTableNotes()
{
    return {
        QCoreApplication::translate(
            "Climate", "t_оп и z — средняя температура и число суток периода со среднесуточной температурой ≤ 8 °C"),
        QCoreApplication::translate("Climate",
                                    "по ДСТУ-Н Б В.1.1-27:2010; D = (20 − t_оп) · z — градусо-сутки при 20 °C внутри")};
}

} // namespace wallcalc
