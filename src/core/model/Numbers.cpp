#include "core/model/Numbers.h"

#include "core/model/Errors.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace wallcalc
{

double RoundHalfUpWhole(float value)
{
    constexpr float kWholeFrom = 8388608.0f; // 2^23: from here on every float is whole
    if (!(std::fabs(value) < kWholeFrom))
        return static_cast<double>(value); // whole already, or infinite or NaN
    // Below 2^23 a float converts to double exactly and adding 0.5 stays exact, so
    // floor() sees the true half.
    return std::floor(static_cast<double>(value) + 0.5);
}

qint64 RoundHalfUp(float value)
{
    const double rounded = RoundHalfUpWhole(value);
    if (std::isnan(rounded))
        return 0;
    constexpr double kLimit = 9223372036854775807.0; // 2^63
    if (rounded >= kLimit)
        return std::numeric_limits<qint64>::max();
    if (rounded < -kLimit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(rounded);
}

bool FitsSingle(double value)
{
    // Halfway between the largest float and 2^128 a value already rounds to infinity.
    constexpr double kBeyondSingle = 0x1.ffffffp+127;
    return std::fabs(value) < kBeyondSingle; // false for infinity and NaN too
}

float ParseSingle(const QString &text)
{
    return StoreSingle(ParseNumber(text), [&] { return text; });
}

namespace
{

// Shortest round-trip text from to_chars, with "e+" written as "e".
template <typename Value> QString ShortestText(Value value)
{
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text(buffer.data(), result.ptr);
    const size_t plus = text.find("e+");
    if (plus != std::string::npos)
        text.erase(plus + 1, 1);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString NumberText(float value)
{
    return ShortestText(value);
}

QString NumberText(double value)
{
    return ShortestText(value);
}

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

namespace
{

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

// For a normalised number text that a double cannot hold: whether it lies below 1 in
// magnitude (too small) rather than beyond the double range. Decided from the position of
// the first non-zero digit and the exponent; the mantissa has a non-zero digit, or the
// number would have read as 0.
bool BelowOne(std::string_view ascii)
{
    size_t i = ascii.starts_with('-') ? 1 : 0;
    qint64 leading = 0; // decimal exponent of the first non-zero digit
    bool found = false;
    bool afterPoint = false;
    for (; i < ascii.size() && ascii[i] != 'e'; ++i) {
        const char c = ascii[i];
        if (c == '.') {
            afterPoint = true;
        } else if (!found && c != '0') {
            found = true;
            if (afterPoint)
                --leading;
        } else if (found && !afterPoint) {
            ++leading;
        } else if (!found && afterPoint) {
            --leading;
        }
    }
    qint64 exponent = 0;
    if (i < ascii.size()) {
        ++i;
        const bool negative = i < ascii.size() && ascii[i] == '-';
        if (i < ascii.size() && (ascii[i] == '-' || ascii[i] == '+'))
            ++i;
        constexpr qint64 kFar = 1000000000000; // far beyond any double exponent
        for (; i < ascii.size(); ++i)
            exponent = std::min(exponent * 10 + (ascii[i] - '0'), kFar);
        if (negative)
            exponent = -exponent;
    }
    return leading + exponent < 0;
}

} // namespace

double ParseNumber(const QString &text)
{
    const QString trimmed = TrimLow(text);
    if (trimmed.isEmpty())
        return 0.0;
    QByteArray ascii;
    if (!NormaliseNumber(trimmed, QLocale().decimalPoint(), ascii))
        throw ConversionError(text);
    const std::string_view digits(ascii.constData(), static_cast<size_t>(ascii.size()));
    double value = 0.0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec == std::errc::result_out_of_range) {
        if (!BelowOne(digits))
            throw FloatOverflowError(text);
        return digits.starts_with('-') ? -0.0 : 0.0; // as every tiny number does
    }
    if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
        throw ConversionError(text);
    return value;
}

std::optional<double> ParseTypedNumber(const QString &text)
{
    QString number = text;
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    if (TrimLow(number).isEmpty())
        return std::nullopt;
    try {
        const double value = ParseNumber(number);
        if (std::isfinite(value))
            return value;
    } catch (const WallError &) {
        // No number.
    }
    return std::nullopt;
}

namespace
{

// Writes a number from its decimal digits: `digits` holds the whole part followed by
// exactly `decimals` decimals. One point, at least one whole digit, a minus only for a
// non-zero negative number.
QString TextFromDigits(bool negative, std::string digits, int decimals)
{
    const size_t fraction = static_cast<size_t>(decimals);
    if (digits.size() < fraction + 1)
        digits.insert(0, fraction + 1 - digits.size(), '0');
    const size_t wholeLength = digits.size() - fraction;
    std::string out;
    if (negative && digits.find_first_not_of('0') != std::string::npos)
        out += '-';
    out += digits.substr(0, wholeLength);
    if (decimals > 0) {
        out += '.';
        out += digits.substr(wholeLength);
    }
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

} // namespace

QString FormatFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        throw FloatOverflowError(NumberText(value));
    decimals = qBound(0, decimals, 18);

    // The exact decimal expansion of a double never needs more than 1074 fractional
    // digits, so printing 1080 of them involves no rounding; we round by hand below.
    constexpr int kExactDigits = 1080;
    std::array<char, 1500> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                      std::chars_format::fixed, kExactDigits);
    const std::string_view exact(buffer.data(), static_cast<size_t>(result.ptr - buffer.data()));
    const size_t point = exact.find('.');

    std::string digits(exact.substr(0, point));                       // whole part
    digits += exact.substr(point + 1, static_cast<size_t>(decimals)); // kept decimals
    const bool roundUp = exact[point + 1 + static_cast<size_t>(decimals)] >= '5';
    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[static_cast<size_t>(i)] == '9')
            digits[static_cast<size_t>(i--)] = '0';
        if (i >= 0)
            ++digits[static_cast<size_t>(i)];
        else
            digits.insert(digits.begin(), '1');
    }
    return TextFromDigits(value < 0, std::move(digits), decimals);
}

QString FormatShifted(double whole, int decimals)
{
    if (!std::isfinite(whole))
        throw FloatOverflowError(NumberText(whole));
    decimals = qBound(0, decimals, 18);
    // A whole double has no fraction, so its fixed digits without decimals are exact.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(std::trunc(whole)),
                                      std::chars_format::fixed, 0);
    return TextFromDigits(whole < 0, std::string(buffer.data(), result.ptr), decimals);
}

} // namespace wallcalc
