// ParseNumber: any text gives a finite value or the conversion error that names the text;
// a value it gives is written by FormatFixed as plain digits and reads back.

#include "FuzzSupport.h"

#include "core/model/Errors.h"
#include "core/model/Numbers.h"

#include <QRegularExpression>
#include <QString>

#include <cmath>

using namespace wallcalc;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QRegularExpression fixed(QStringLiteral("^-?[0-9]+\\.[0-9]{4}$"));
    const QString text = QString::fromUtf8(InputBytes(data, size));
    double value = 0;
    try {
        value = ParseNumber(text);
    } catch (const WallError &error) {
        // A text without a digit is no number at all: the platform's conversion error, naming
        // the text as given. Other refusals (a value out of range) name it their own way.
        static const QRegularExpression digit(QStringLiteral("[0-9]"));
        if (!text.contains(digit))
            FUZZ_CHECK(error.message() ==
                       QStringLiteral("'") + text + QStringLiteral("' is not a valid floating point value"));
        FUZZ_CHECK(!error.message().isEmpty());
        return 0;
    }
    FUZZ_CHECK(std::isfinite(value));
    const QString shown = FormatFixed(value, 4);
    FUZZ_CHECK(fixed.match(shown).hasMatch());
    const double again = ParseNumber(shown);
    FUZZ_CHECK(std::fabs(again - value) <= 0.00005 * (1 + std::fabs(value) * 1e-12) + std::fabs(value) * 1e-15);
    return 0;
}
