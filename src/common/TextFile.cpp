#include "common/TextFile.h"

#include "common/Errors.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <cerrno>
#include <iconv.h>

namespace {

QString DecodeWindows1251(const QByteArray &bytes)
{
    iconv_t cd = iconv_open("UTF-16LE", "CP1251");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return QString::fromLatin1(bytes); // no codec installed: keep the bytes visible
    QString out;
    out.reserve(bytes.size());
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = static_cast<size_t>(bytes.size());
    char16_t chunk[512];
    while (inLeft > 0) {
        char *outPtr = reinterpret_cast<char *>(chunk);
        size_t outLeft = sizeof(chunk);
        const size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(QStringView(chunk, (sizeof(chunk) - outLeft) / sizeof(char16_t)));
        if (rc == static_cast<size_t>(-1) && errno == EILSEQ) {
            // 0x98 is the one byte Windows-1251 leaves undefined.
            out.append(QChar(QChar::ReplacementCharacter));
            ++in;
            --inLeft;
        } else if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
            break;
        }
    }
    iconv_close(cd);
    return out;
}

// One mark is skipped, by the caller; a U+FEFF after it is text. (Qt's decoders would drop
// one more, so a line that starts with it would not survive a save and a load.)
constexpr QStringConverter::Flags kDecodeFlags =
    QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

QString DecodeWith(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(encoding, kDecodeFlags);
    return decoder.decode(bytes);
}

} // namespace

QString DecodeText(const QByteArray &bytes)
{
    QString text;
    if (bytes.startsWith("\xFF\xFE")) {
        text = DecodeWith(QStringConverter::Utf16LE, QByteArrayView(bytes).sliced(2));
    } else if (bytes.startsWith("\xFE\xFF")) {
        text = DecodeWith(QStringConverter::Utf16BE, QByteArrayView(bytes).sliced(2));
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = DecodeWith(QStringConverter::Utf8, QByteArrayView(bytes).sliced(3));
    } else {
        QStringDecoder utf8(QStringConverter::Utf8, kDecodeFlags);
        text = utf8.decode(bytes);
        if (utf8.hasError())
            text = DecodeWindows1251(bytes);
    }
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    return text;
}

QStringList SplitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QStringList DecodeTextLines(const QByteArray &bytes)
{
    return SplitLines(DecodeText(bytes));
}

QStringList ReadTextLines(const QString &path)
{
    // Qt answers a folder with a text of its own; the user should see the system's.
    if (QFileInfo(path).isDir())
        throw FileOpenError(path, SystemErrorText(EISDIR));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileOpenError(path, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileOpenError(path, file.errorString());
    return DecodeTextLines(bytes);
}

QByteArray EncodeTextLines(const QStringList &lines)
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString &line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

void WriteFileAtomically(const QString &path, const QByteArray &bytes)
{
    // A folder standing where the file must go would only fail at the final rename,
    // with a less telling text; say it the way the system does.
    if (QFileInfo(path).isDir())
        throw FileCreateError(path, SystemErrorText(EISDIR));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileCreateError(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw FileCreateError(path, reason);
    }
    if (!file.commit())
        throw FileCreateError(path, file.errorString());
}

void WriteTextLines(const QString &path, const QStringList &lines)
{
    WriteFileAtomically(path, EncodeTextLines(lines));
}
