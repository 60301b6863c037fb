/*
 * Converts between raw bytes and lines of text, and replaces files through a temporary one.
 * Reading decodes the bytes and then splits the text; writing encodes the lines and hands the
 * bytes to a ReplacementFile, which has to be written before it is committed. The naming of
 * temporary files and the clean-up of leftovers share the same prefix, suffix and digit limit, so
 * these must change together.
 */
#include "core/io/TextFile.h"

#include "core/io/SystemFile.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace wallcalc
{

namespace
{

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
    // A mark settles the encoding: bytes that are invalid after it do not lead to the Windows-1251
    // fallback.
    if (bytes.startsWith("\xFF\xFE")) {
        text = DecodeWith(QStringConverter::Utf16LE, QByteArrayView(bytes).sliced(2));
    } else if (bytes.startsWith("\xFE\xFF")) {
        text = DecodeWith(QStringConverter::Utf16BE, QByteArrayView(bytes).sliced(2));
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = DecodeWith(QStringConverter::Utf8, QByteArrayView(bytes).sliced(3));
    } else {
        // Has its own decoder because hasError is needed afterwards. Assigning to the QString is
        // what runs the decoding, so the check must follow it. One invalid sequence sends the
        // whole text to Windows-1251.
        QStringDecoder utf8(QStringConverter::Utf8, kDecodeFlags);
        text = utf8.decode(bytes);
        if (utf8.hasError())
            text = DecodeWindows1251(bytes);
    }
    // Searched in the decoded text, not in the bytes: in UTF-16 plain Latin letters carry a zero
    // byte each.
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
        // CR LF is one break: for "a\r\nb\n" the LF at 2 is skipped and start becomes 3; after the
        // last LF start is 5, the text's size, so no empty line is added.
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
    return DecodeTextLines(ReadFileBytes(path));
}

QByteArray EncodeTextLines(const QStringList &lines)
{
    // The mark is written even when there are no lines, and it spares DecodeText any guess when
    // the file is read back.
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString &line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

namespace
{

const QLatin1String kTemporaryPrefix(".wallcalc-");
const QLatin1String kTemporarySuffix(".tmp");
constexpr int kTemporaryMaxDigits = 8; // a 32-bit number in hex

} // namespace

QString SaveTemporaryName(quint32 number)
{
    // Base 16 gives lowercase digits without padding, the form RemoveSaveLeftovers accepts: 255
    // becomes ".wallcalc-ff.tmp".
    return kTemporaryPrefix + QString::number(number, 16) + kTemporarySuffix;
}

void WriteFileAtomically(const QString &path, const QByteArray &bytes)
{
    ReplacementFile file(path);
    file.write(bytes);
    file.commit();
}

void WriteFileAtomicallyByName(const QString &path, const std::function<void(const QByteArray &fileName)> &write)
{
    ReplacementFile file(path);
    // If the callback throws, commit is never reached and the destructor of `file` removes the
    // temporary file.
    write(file.nameForLibrary());
    file.commit();
}

QStringList RemoveSaveLeftovers(const QString &folder)
{
    const auto isTemporaryName = [](const QString &name) {
        if (!name.startsWith(kTemporaryPrefix) || !name.endsWith(kTemporarySuffix))
            return false;
        // The prefix ends in "-" and the suffix starts with ".", so they cannot overlap and the
        // length is never negative; ".wallcalc-.tmp" leaves no digits and is refused below.
        const QStringView digits = QStringView(name).mid(
            kTemporaryPrefix.size(), name.size() - kTemporaryPrefix.size() - kTemporarySuffix.size());
        return !digits.isEmpty() && digits.size() <= kTemporaryMaxDigits &&
               std::all_of(digits.begin(), digits.end(), [](QChar c) {
                   return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                          (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
               });
    };
    QStringList removed;
    // Regular files only: a link, even one to a file, is not what a save leaves.
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name)) {
        // A file that cannot be removed is left out of the result, without an error.
        if (isTemporaryName(name) && QFile::remove(dir.filePath(name)))
            removed.append(name);
    }
    return removed;
}

void WriteTextLines(const QString &path, const QStringList &lines)
{
    WriteFileAtomically(path, EncodeTextLines(lines));
}

} // namespace wallcalc
