#pragma once

#include "core/model/Errors.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace wallcalc
{

// The half-up rule: the nearest whole number, an exact half going to the greater one
// (2.5 -> 3, -2.5 -> -2). Exact for every single-precision value, however large (a float
// of 2^23 or more is whole already; every such whole number is exact in a double).
// Infinity and NaN come back unchanged.
double RoundHalfUpWhole(float value);

// RoundHalfUpWhole as a 64-bit integer, for pixel positions and millimetre sums: values
// beyond the 64-bit range are clamped, NaN gives 0. Figures that are shown as text take
// the exact route (RoundedWhole, FormatRounded).
qint64 RoundHalfUp(float value);

// Reads a number text from a catalogue field or a wall line. The text is trimmed of
// characters of code 32 or lower; an empty text is 0. The decimal point is "." or the
// user's locale separator; an exponent is accepted. A number too small for a double
// reads as 0 (signed as written). Throws ConversionError, with the text as given, for a
// text that is no number, and FloatOverflowError for a number beyond the double range.
double ParseNumber(const QString &text);

// A number as a user types it into a box or after an option: ParseNumber with "," taken as the
// point too; none for an empty text, a text that is no number and one beyond the double range.
std::optional<double> ParseTypedNumber(const QString &text);

// Whether single precision holds `value`: finite and not rounding beyond its largest
// value. A tiny value rounds to 0 and fits.
bool FitsSingle(double value);

// Stores a figure in single precision. A value single precision cannot hold (beyond its
// range, infinite, NaN) throws FloatOverflowError naming describe(); describe is called
// only then, so callers may build the text of the computation there.
template <typename Describe> float StoreSingle(double value, Describe &&describe)
{
    if (!FitsSingle(value))
        throw FloatOverflowError(describe());
    return static_cast<float>(value);
}

// ParseNumber kept in single precision; a number beyond its range names the text as given.
float ParseSingle(const QString &text);

// The shortest text that reads back as the same value ("3e38", "0.001", "1e-45", "-2.5"),
// exponent written without "+", for naming operands in error messages. The float form is
// the shortest for single precision (1e-45f gives "1e-45", not its double digits).
QString NumberText(float value);
QString NumberText(double value);

// Writes value with exactly `decimals` digits after a "." point, rounding an exact
// half away from zero (the decision is made on the exact binary value). A result that
// rounds to zero carries no minus sign. Infinity and NaN have no digits: they throw
// FloatOverflowError.
QString FormatFixed(double value, int decimals);

// Writes the whole number `whole` divided by 10^decimals exactly: its digits with the point
// set `decimals` places from the right ("0.30" for 30 and 2), however large the number.
QString FormatShifted(double whole, int decimals);

// The figure rule of the calculation: n = RoundHalfUp(value × 10^decimals, the product
// stored in single precision), exact. A product single precision cannot hold throws
// FloatOverflowError naming describe() + " * 100" (or " * 10000").
template <typename Describe> double RoundedWhole(double value, int decimals, Describe &&describe)
{
    double scale = 1.0;
    for (int i = 0; i < decimals; ++i)
        scale *= 10.0;
    return RoundHalfUpWhole(StoreSingle(value * scale, [&] {
        return decimals <= 0 ? QString(describe()) : describe() + QStringLiteral(" * ") + NumberText(scale);
    }));
}

// FormatShifted(RoundedWhole(value, decimals), decimals): the value rounded half up to
// `decimals` digits through single precision, written exactly.
template <typename Describe> QString FormatRounded(double value, int decimals, Describe &&describe)
{
    return FormatShifted(RoundedWhole(value, decimals, describe), decimals);
}

// Trims every character of code 32 or lower from both ends (not only white space:
// control characters too, but not the no-break space).
QString TrimLow(const QString &text);

} // namespace wallcalc
