// The text-file decoder: any bytes (marks, odd UTF-16, lone surrogates, invalid UTF-8 read as
// Windows-1251, NUL, every line end) decode to lines without breaks or NULs, and what the
// program writes from those lines reads back as the same lines.

#include "FuzzSupport.h"

#include "core/io/TextFile.h"

#include <QString>
#include <QStringDecoder>
#include <QStringList>

using namespace wallcalc;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = DecodeText(InputBytes(data, size));
    FUZZ_CHECK(!text.contains(QChar(0)));
    const QStringList lines = SplitLines(text);
    for (const QString &line : lines)
        FUZZ_CHECK(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')));

    // A line break at the end adds no line; every other break starts one.
    QString joined = lines.join(QLatin1Char('\n'));
    QString unified = text;
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (unified.endsWith(QLatin1Char('\n')))
        joined += QLatin1Char('\n');
    FUZZ_CHECK(joined == unified);

    // Written by the program and read again: the same lines (a lone surrogate, which UTF-8
    // cannot carry, comes back as whatever the encoder wrote for it).
    // (QString::fromUtf8 would drop a U+FEFF that starts a line, which the file keeps.)
    QStringList expected;
    for (const QString &line : lines) {
        QStringDecoder utf8(QStringConverter::Utf8,
                            QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        expected.append(utf8.decode(line.toUtf8()));
    }
    FUZZ_CHECK(DecodeTextLines(EncodeTextLines(lines)) == expected);
    return 0;
}
