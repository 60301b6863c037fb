/*
 * Works out heating loss, yearly cost, cost over N years and payback in whole numbers, so that no
 * binary fraction disturbs the rounding. Typed texts become units and a power of ten in the
 * parsers, which also enforce the ranges; HeatingFor relies on these, as it divides by the
 * efficiency without a test of its own. Its whole results can go on to PaybackOf, and PaybackText
 * puts that answer into words. Doubles serve only at the edges, to take in values and to format
 * figures.
 */
#include "core/calc/HeatingCost.h"

#include "core/lang/Language.h"
#include "core/model/Numbers.h"

#include <QCoreApplication>

#include <cmath>

namespace wallcalc
{

namespace
{

// Products of the inputs reach about 10^30: beyond 64 bits, well within 128.
__extension__ typedef __int128 Wide;

constexpr qint64 kInputLimit = 1000000; // inputs stay below this

qint64 PowerOfTen(int exponent)
{
    qint64 power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

// Figures stay below 10^15 of their units, where a double still holds every whole number and
// FormatShifted writes it exactly; beyond that no figure is given.
constexpr qint64 kFigureLimit = 1000000000000000;

// numerator / denominator rounded half up, both positive.
Wide DivideHalfUp(Wide numerator, Wide denominator)
{
    // Adds one half before the division truncates, with both sides doubled to stay whole: 5 / 2
    // gives (10 + 2) / 4 = 3, and 7 / 3 gives (14 + 3) / 6 = 2.
    return (2 * numerator + denominator) / (2 * denominator);
}

// Gathers the digits as one whole number and counts those after the point: "12,50" gives units
// 1250, scale 2, the trailing zero kept. ".5" and "5." are accepted, a lone point is not. A sign
// is refused, so units are never negative.
std::optional<ExactDecimal> ParseDecimal(const QString &text)
{
    const QString trimmed = TrimLow(text);
    ExactDecimal number;
    bool point = false;
    int digits = 0;
    for (const QChar c : trimmed) {
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (point)
                return std::nullopt;
            point = true;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            // A seventh decimal is refused, even a zero, and not rounded away.
            if (point && number.scale == kMaxDecimals)
                return std::nullopt;
            number.units = number.units * 10 + (c.unicode() - '0');
            if (point)
                ++number.scale;
            // Stops at 13 digits, leading zeros included, which keeps `units` far from overflow
            // before the range test below.
            if (++digits > 2 * kMaxDecimals + 1) // no more than the limit and the decimals need
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    // Compares at the number's own scale: with two decimals, units must stay below 100 000 000.
    // Zero passes here and is left to the callers.
    if (digits == 0 || number.units >= kInputLimit * PowerOfTen(number.scale))
        return std::nullopt;
    return number;
}

std::optional<ExactDecimal> Positive(std::optional<ExactDecimal> number)
{
    if (number && number->units > 0)
        return number;
    return std::nullopt;
}

QString Shifted(qint64 whole, int decimals)
{
    return FormatShifted(static_cast<double>(whole), decimals);
}

} // namespace

double ExactDecimal::value() const
{
    // Both operands of a parsed number are exact as doubles, so the single division gives the
    // double nearest to the decimal.
    return static_cast<double>(units) / static_cast<double>(PowerOfTen(scale));
}

std::optional<ExactDecimal> ParseDegreeDays(const QString &text)
{
    return Positive(ParseDecimal(text));
}

std::optional<ExactDecimal> ParseEnergyPrice(const QString &text)
{
    return Positive(ParseDecimal(text));
}

std::optional<ExactDecimal> ParseEfficiency(const QString &text)
{
    const std::optional<ExactDecimal> number = Positive(ParseDecimal(text));
    // Tests E ≤ 1 without dividing: "0,90" is 90 ≤ 100 and "1.0" is 10 ≤ 10, while "1.01" is 101 >
    // 100.
    if (!number || number->units > PowerOfTen(number->scale))
        return std::nullopt;
    return number;
}

std::optional<int> ParseYears(const QString &text)
{
    const std::optional<ExactDecimal> number = ParseDecimal(text);
    // "20." parses with scale 0, so the text itself has to be searched for a point.
    if (!number || number->scale != 0 || TrimLow(text).contains(QLatin1Char('.')) ||
        TrimLow(text).contains(QLatin1Char(',')) || number->units < 1 || number->units > kMaxYears)
        return std::nullopt;
    return static_cast<int>(number->units);
}

// For D = 3600, R = 1.0000, P = 2.64, E = 0.9, 20 years and a wall of 1350.00: the loss is 864
// tenths, the heating 25344 hundredths, and the total 135000 + 20 · 25344 = 641880.
std::optional<HeatingFigures> HeatingFor(qint64 resistanceWhole, qint64 costWhole, const HeatingPrices &prices)
{
    if (resistanceWhole <= 0)
        return std::nullopt;
    const ExactDecimal &d = prices.degreeDays;
    const ExactDecimal &p = prices.energyPrice;
    const ExactDecimal &e = prices.efficiency;
    // Q = 0.024 · (d / 10^kd) / (r / 10^4) = 240 · d / (10^kd · r) kWh.
    const Wide lossNumerator = Wide(240) * d.units;
    const Wide lossDenominator = Wide(PowerOfTen(d.scale)) * resistanceWhole;
    const Wide loss = DivideHalfUp(lossNumerator * 10, lossDenominator);
    // C_h = Q · (p / 10^kp) / (e / 10^ke), in hundredths.
    const Wide costNumerator = lossNumerator * p.units * PowerOfTen(e.scale) * 100;
    const Wide costDenominator = lossDenominator * PowerOfTen(p.scale) * e.units;
    const Wide heating = DivideHalfUp(costNumerator, costDenominator);
    // Takes the rounded yearly cost, so the printed total agrees with the printed figures.
    const Wide lifetime = Wide(costWhole) + Wide(prices.years) * heating;
    // Checked while still 128 bits wide, before the casts below could cut a value off. The wall's
    // cost may be negative, hence the lower bound on the total.
    if (loss >= kFigureLimit || heating >= kFigureLimit || lifetime >= kFigureLimit || lifetime <= -kFigureLimit)
        return std::nullopt;
    HeatingFigures figures;
    figures.heatLossWhole = static_cast<qint64>(loss);
    figures.heatingCostWhole = static_cast<qint64>(heating);
    figures.lifetimeCostWhole = static_cast<qint64>(lifetime);
    figures.heatLoss = Shifted(figures.heatLossWhole, 1);
    figures.heatingCost = Shifted(figures.heatingCostWhole, 2);
    figures.lifetimeCost = Shifted(figures.lifetimeCostWhole, 2);
    return figures;
}

std::optional<HeatingFigures> HeatingFor(double resistanceValue, double costValue, const HeatingPrices &prices)
{
    // Rounds where a cast would truncate: 0.29 · 100 is slightly below 29 in a double and would
    // become 28.
    return HeatingFor(std::llround(resistanceValue * 10000.0), std::llround(costValue * 100.0), prices);
}

// A wall 500.00 dearer that saves 200.00 a year gives 50000 · 10 / 20000 = 25 tenths. The cost is
// compared first, so a wall no dearer gets 0 even if it saves nothing; the second test keeps the
// divisor positive.
Payback PaybackOf(qint64 costWhole, qint64 heatingCostWhole, qint64 otherCostWhole, qint64 otherHeatingCostWhole)
{
    const qint64 extra = costWhole - otherCostWhole;
    if (extra <= 0)
        return {0};
    const qint64 saved = otherHeatingCostWhole - heatingCostWhole;
    if (saved <= 0)
        return {std::nullopt};
    return {static_cast<qint64>(DivideHalfUp(Wide(extra) * 10, saved))};
}

QString PaybackText(const Payback &payback)
{
    if (!payback.tenths)
        return QCoreApplication::translate("HeatingCost", "не окупается");
    // A number of years with a fraction takes one form in either language.
    return QCoreApplication::translate("HeatingCost", "%1 года").arg(Shifted(*payback.tenths, 1));
}

QList<FigureColumn> HeatingColumns(int years, bool translated)
{
    const auto text = [translated](const char *source) {
        return translated ? QCoreApplication::translate("HeatingCost", source) : QString::fromUtf8(source);
    };
    // Kept apart from `text`, which passes no count: the number of years fills %n and selects the
    // plural form.
    const char *lifetime = QT_TRANSLATE_N_NOOP("HeatingCost", "За %n лет");
    return {{text(QT_TRANSLATE_NOOP("HeatingCost", "Потери")), text(QT_TRANSLATE_NOOP("HeatingCost", "кВт·ч/м²"))},
            {text(QT_TRANSLATE_NOOP("HeatingCost", "Отопление")), text(QT_TRANSLATE_NOOP("HeatingCost", "грн/м²·год"))},
            {translated ? QCoreApplication::translate("HeatingCost", lifetime, nullptr, years)
                        : SourcePlural("HeatingCost", lifetime, years),
             text(QT_TRANSLATE_NOOP("HeatingCost", "грн/м²"))}};
}

QString OverYearsText(int years)
{
    // A source text separate from the column title's, since this one starts in lower case to
    // continue a sentence.
    return QCoreApplication::translate("HeatingCost", "за %n лет", nullptr, years);
}

} // namespace wallcalc
