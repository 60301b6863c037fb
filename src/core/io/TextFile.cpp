#include "core/io/TextFile.h"

#include "core/model/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wallcalc
{

namespace
{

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

QByteArray ReadFileBytes(const QString &path)
{
    // The system's own reason from errno: the toolkit's texts for it follow the toolkit's
    // translation, and the program's error texts do not.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw FileOpenError(path, SystemErrorText(errno));
    QByteArray bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof(chunk));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            throw FileOpenError(path, SystemErrorText(error));
        }
        if (got == 0)
            break;
        bytes.append(chunk, got);
    }
    ::close(fd);
    return bytes;
}

QStringList ReadTextLines(const QString &path)
{
    return DecodeTextLines(ReadFileBytes(path));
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

namespace
{

const QLatin1String kTemporaryPrefix(".wallcalc-");
const QLatin1String kTemporarySuffix(".tmp");
constexpr int kTemporaryMaxDigits = 8; // a 32-bit number in hex

// A new file beside the one it will replace, so that the final rename stays on one file
// system. Its name is short whatever the target's (a name near the 255-byte limit leaves no
// room for a suffix), hidden, and never a ".txt" the program would read.
int CreateTemporaryBeside(const QString &target, QByteArray &temporaryName)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryName = folder + '/' + QByteArray(kTemporaryPrefix.data(), kTemporaryPrefix.size()) +
                        QByteArray::number(QRandomGenerator::global()->generate(), 16) +
                        QByteArray(kTemporarySuffix.data(), kTemporarySuffix.size());
        // 0666 less the umask, as any new file of the user's.
        const int fd = ::open(temporaryName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// The steps every save takes. `fill` puts the content into the temporary file, open as `fd` and
// named `temporaryName`, and returns 0 or the errno of what failed; what it throws is passed on
// once the temporary file is gone.
template <typename Fill> void ReplaceAtomically(const QString &path, Fill &&fill)
{
    // A folder standing where the file must go would only fail at the final rename,
    // with a less telling text; say it the way the system does.
    if (QFileInfo(path).isDir())
        throw FileCreateError(path, SystemErrorText(EISDIR));
    // A link is followed: the file it points to is replaced and the link stays.
    const QFileInfo info(path);
    const QString target = info.isSymLink() ? info.symLinkTarget() : path;
    const QByteArray targetName = QFile::encodeName(target);

    // Every step reports the system's own reason (errno), and a failed save leaves the old
    // file as it was and no temporary file behind.
    QByteArray temporaryName;
    const int fd = CreateTemporaryBeside(target, temporaryName);
    if (fd < 0)
        throw FileCreateError(path, SystemErrorText(errno));
    const auto fail = [&](int error, bool open) {
        if (open)
            ::close(fd);
        ::unlink(temporaryName.constData());
        throw FileCreateError(path, SystemErrorText(error));
    };
    // The replacement keeps the permissions of the file it replaces.
    struct stat old {
    };
    if (::stat(targetName.constData(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);
    int error = 0;
    try {
        error = fill(fd, temporaryName);
    } catch (...) {
        ::close(fd);
        ::unlink(temporaryName.constData());
        throw;
    }
    if (error != 0)
        fail(error, true);
    // On disk before it takes the old file's place; a file system that cannot sync says so
    // with EINVAL and is written all the same.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP)
        fail(errno, true);
    if (::close(fd) != 0 && errno != EINTR)
        fail(errno, false);
    if (::rename(temporaryName.constData(), targetName.constData()) != 0)
        fail(errno, false);
}

} // namespace

void WriteFileAtomically(const QString &path, const QByteArray &bytes)
{
    ReplaceAtomically(path, [&](int fd, const QByteArray &) { return WriteAll(fd, bytes) ? 0 : errno; });
}

void WriteFileAtomicallyByName(const QString &path, const std::function<void(const QByteArray &fileName)> &write)
{
    ReplaceAtomically(path, [&](int, const QByteArray &temporaryName) {
        write(temporaryName);
        return 0;
    });
}

QStringList RemoveSaveLeftovers(const QString &folder)
{
    const auto isTemporaryName = [](const QString &name) {
        if (!name.startsWith(kTemporaryPrefix) || !name.endsWith(kTemporarySuffix))
            return false;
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
