// Files on Linux and other POSIX systems: open/read/write with errno, iconv, fsync and rename.

#include "core/io/SystemFile.h"

#include "core/io/TextFile.h"
#include "core/model/Errors.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wallcalc
{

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

ReplacementFile::ReplacementFile(const QString &path)
    : m_path(path)
{
    // A folder standing where the file must go would only fail at the final rename,
    // with a less telling text; say it the way the system does.
    const QFileInfo info(path);
    if (info.isDir())
        throw FileCreateError(path, SystemErrorText(EISDIR));
    m_target = info.isSymLink() ? info.symLinkTarget() : path;

    // Beside the file it replaces, so that the final rename stays on one file system.
    const QString folder = QFileInfo(m_target).absolutePath() + QLatin1Char('/');
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        m_temporary = folder + SaveTemporaryName(QRandomGenerator::global()->generate());
        // 0666 less the umask, as any new file of the user's.
        fd = ::open(QFile::encodeName(m_temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        throw FileCreateError(path, SystemErrorText(errno));
    m_handle = fd;
    m_nameForLibrary = QFile::encodeName(m_temporary);
    struct stat old {
    };
    if (::stat(QFile::encodeName(m_target).constData(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);
}

ReplacementFile::~ReplacementFile()
{
    if (m_committed)
        return;
    if (m_handle >= 0)
        ::close(static_cast<int>(m_handle));
    ::unlink(m_nameForLibrary.constData());
}

void ReplacementFile::write(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(static_cast<int>(m_handle), data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw FileCreateError(m_path, SystemErrorText(errno));
        }
        data += written;
        left -= written;
    }
}

QByteArray ReplacementFile::nameForLibrary() const
{
    return m_nameForLibrary;
}

void ReplacementFile::commit()
{
    const int fd = static_cast<int>(m_handle);
    // On disk before it takes the old file's place; a file system that cannot sync says so
    // with EINVAL and is written all the same.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP)
        throw FileCreateError(m_path, SystemErrorText(errno));
    m_handle = -1;
    if (::close(fd) != 0 && errno != EINTR)
        throw FileCreateError(m_path, SystemErrorText(errno));
    if (::rename(m_nameForLibrary.constData(), QFile::encodeName(m_target).constData()) != 0)
        throw FileCreateError(m_path, SystemErrorText(errno));
    m_committed = true;
}

} // namespace wallcalc
