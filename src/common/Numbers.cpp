/*
 * Converts between numbers and text, with rounding done on exact values. ParseNumber trims with
 * TrimLow, lets NormaliseNumber check the shape and rewrite it in ASCII, and only then calls
 * std::from_chars, so the locale affects nothing but which decimal point is accepted. FormatFixed
 * works from the exact decimal expansion and writes "." in any locale.
 */
#include "common/Numbers.h"

#include "common/Errors.h"

#include <QLocale>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

// Halves go towards positive infinity: 2.5 gives 3, but -2.5 gives -2. NaN gives 0, and values out
// of range, infinities included, stop at the ends of qint64.
qint64 RoundHalfUp(float value)
{
    if (std::isnan(value))
        return 0;
    // A float converts to double exactly and adding 0.5 stays exact at these
    // magnitudes, so floor() sees the true half.
    const double rounded = std::floor(static_cast<double>(value) + 0.5);
    constexpr double kLimit = 9223372036854775807.0; // 2^63
    // 2^63 itself does not fit in qint64, hence >= here, while -2^63 does fit, hence < below.
    // Casting a value out of range would be undefined behaviour.
    if (rounded >= kLimit)
        return std::numeric_limits<qint64>::max();
    if (rounded < -kLimit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(rounded);
}

// Strips the space and the control characters below it, tabs and line ends included, but not a
// no-break space (U+00A0).
QString TrimLow(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

namespace {

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Checks the shape [+-]digits[point digits][(e|E)[+-]digits] with at least one mantissa
// digit and rewrites it in plain ASCII with "." as the point; false when it is no number.
bool NormaliseNumber(const QString &text, QString localePoint, QByteArray &out)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    out.clear();
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        if (text.at(i) == QLatin1Char('-'))
            out.append('-'); // from_chars takes no plus sign
        ++i;
    }
    int mantissaDigits = 0;
    bool seenPoint = false;
    while (i < n) {
        const QChar c = text.at(i);
        if (IsDigit(c)) {
            out.append(static_cast<char>(c.unicode()));
            ++mantissaDigits;
            ++i;
        } else if (!seenPoint && c == QLatin1Char('.')) {
            out.append('.');
            seenPoint = true;
            // A second point ends the loop, so "1.2.3" stops at its last point and fails the final
            // i == n test.
            ++i;
        } else if (!seenPoint && !localePoint.isEmpty() && text.mid(i, localePoint.size()) == localePoint) {
            out.append('.');
            seenPoint = true;
            i += localePoint.size();
        } else {
            break;
        }
    }
    if (mantissaDigits == 0)
        return false;
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        out.append('e');
        ++i;
        if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
            out.append(static_cast<char>(text.at(i++).unicode()));
        int exponentDigits = 0;
        while (i < n && IsDigit(text.at(i))) {
            out.append(static_cast<char>(text.at(i++).unicode()));
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
    }
    return i == n;
}

} // namespace

// Blank text counts as 0. Anything else that is no finite number throws ConversionError with the
// text as given, before trimming.
double ParseNumber(const QString &text)
{
    const QString trimmed = TrimLow(text);
    if (trimmed.isEmpty())
        return 0.0;
    QByteArray ascii;
    if (!NormaliseNumber(trimmed, QLocale().decimalPoint(), ascii))
        throw ConversionError(text);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value);
    // The shape check sets no bound on size, so "1e999" gets this far and is rejected here.
    if (ec != std::errc() || end != ascii.constData() + ascii.size() || !std::isfinite(value))
        throw ConversionError(text);
    return value;
}

QString FormatFixed(double value, int decimals)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    decimals = qBound(0, decimals, 18);

    // The exact decimal expansion of a double never needs more than 1074 fractional
    // digits, so printing 1080 of them involves no rounding; we round by hand below.
    constexpr int kExactDigits = 1080;
    // The largest double has 309 whole digits; with the point and 1080 decimals that makes 1390
    // characters, so the buffer suffices.
    std::array<char, 1500> buffer{};
    const double magnitude = std::fabs(value);
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::fixed, kExactDigits);
    const std::string_view exact(buffer.data(), static_cast<size_t>(result.ptr - buffer.data()));
    const size_t point = exact.find('.');

    std::string digits(exact.substr(0, point));                    // whole part
    digits += exact.substr(point + 1, static_cast<size_t>(decimals)); // kept decimals
    // The first dropped digit decides, and halves round away from zero because the sign is set
    // aside: 0.125 to 2 places gives 0.13. 1.005 is stored slightly below its written value, so it
    // gives 1.00.
    const bool roundUp = exact[point + 1 + static_cast<size_t>(decimals)] >= '5';
    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        // Carries through trailing nines: 9.996 to 2 places has digits "999", which become "000"
        // and then "1000".
        while (i >= 0 && digits[static_cast<size_t>(i)] == '9')
            digits[static_cast<size_t>(i--)] = '0';
        if (i >= 0)
            ++digits[static_cast<size_t>(i)];
        else
            digits.insert(digits.begin(), '1');
    }
    // Counted after the carry, which may have added a digit: "1000" with 2 decimals splits into
    // 10.00.
    const size_t wholeLength = digits.size() - static_cast<size_t>(decimals);
    std::string out;
    // No minus on a result that rounds to zero: -0.001 to 2 places gives "0.00".
    if (value < 0 && digits.find_first_not_of('0') != std::string::npos)
        out += '-';
    out += digits.substr(0, wholeLength);
    if (decimals > 0) {
        out += '.';
        out += digits.substr(wholeLength);
    }
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}
