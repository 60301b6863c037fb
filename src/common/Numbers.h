#pragma once

#include <QString>
#include <QtGlobal>

// Rounds to the nearest whole number; an exact half goes to the greater one
// (2.5 -> 3, -2.5 -> -2). Values beyond the 64-bit range are clamped, NaN gives 0.
qint64 RoundHalfUp(float value);

// Reads a number text from a catalogue field or a wall line. The text is trimmed of
// characters of code 32 or lower; an empty text is 0. The decimal point is "." or the
// user's locale separator; an exponent is accepted. Anything else throws
// ConversionError with the text as given.
double ParseNumber(const QString &text);

// Writes value with exactly `decimals` digits after a "." point, rounding an exact
// half away from zero (the decision is made on the exact binary value). A result that
// rounds to zero carries no minus sign.
QString FormatFixed(double value, int decimals);

// Trims every character of code 32 or lower from both ends (not only white space:
// control characters too, but not the no-break space).
QString TrimLow(const QString &text);
