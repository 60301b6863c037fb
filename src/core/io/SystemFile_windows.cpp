// Files on Windows: the wide-character API throughout (no name goes through the ANSI code page),
// the Windows-1251 code page, FlushFileBuffers and MoveFileExW.

#include "core/io/SystemFile.h"

#include "core/io/TextFile.h"
#include "core/model/Errors.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <windows.h>

namespace wallcalc
{

namespace
{

std::wstring Wide(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// The system's own text for an error, in the system's language, without the full stop the
// program's messages add themselves.
QString WindowsErrorText(DWORD error)
{
    wchar_t *text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    QString message = length > 0 ? QString::fromWCharArray(text, length) : QString();
    LocalFree(text);
    message = message.trimmed();
    if (message.endsWith(QLatin1Char('.')))
        message.chop(1);
    if (message.isEmpty())
        message = QStringLiteral("System error %1").arg(error);
    return message;
}

// The name by which a narrow fopen finds the file: the ANSI name when the code page holds every
// character of it, else the short (8.3) name when the volume keeps short names; empty when
// neither can name it.
QByteArray AnsiName(const std::wstring &name)
{
    const auto convert = [](const std::wstring &wide) -> QByteArray {
        if (wide.empty())
            return {};
        BOOL lossy = FALSE;
        const int size =
            WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1, nullptr, 0, nullptr, &lossy);
        if (size <= 0 || lossy)
            return {};
        QByteArray bytes(size, '\0');
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1, bytes.data(), size, nullptr, &lossy);
        bytes.chop(1); // the terminating NUL
        return lossy ? QByteArray() : bytes;
    };
    QByteArray ansi = convert(name);
    if (!ansi.isEmpty())
        return ansi;
    const DWORD size = GetShortPathNameW(name.c_str(), nullptr, 0);
    if (size == 0)
        return {};
    std::wstring shortName(size, L'\0');
    const DWORD written = GetShortPathNameW(name.c_str(), shortName.data(), size);
    shortName.resize(written);
    return convert(shortName);
}

HANDLE Handle(qintptr handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

QByteArray ReadFileBytes(const QString &path)
{
    const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw FileOpenError(path, WindowsErrorText(GetLastError()));
    QByteArray bytes;
    char chunk[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file, chunk, sizeof(chunk), &got, nullptr)) {
            const DWORD error = GetLastError();
            CloseHandle(file);
            throw FileOpenError(path, WindowsErrorText(error));
        }
        if (got == 0)
            break;
        bytes.append(chunk, got);
    }
    CloseHandle(file);
    return bytes;
}

QString DecodeWindows1251(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    // The code page maps 0x98 to nothing; MultiByteToWideChar gives U+FFFD for it.
    const int size = MultiByteToWideChar(1251, 0, bytes.constData(), static_cast<int>(bytes.size()), nullptr, 0);
    if (size <= 0)
        return QString::fromLatin1(bytes); // no such code page: keep the bytes visible
    std::wstring text(size, L'\0');
    MultiByteToWideChar(1251, 0, bytes.constData(), static_cast<int>(bytes.size()), text.data(), size);
    return QString::fromStdWString(text);
}

ReplacementFile::ReplacementFile(const QString &path)
    : m_path(path)
{
    // A folder standing where the file must go: what the final move would say, said at once.
    const QFileInfo info(path);
    if (info.isDir())
        throw FileCreateError(path, WindowsErrorText(ERROR_ACCESS_DENIED));
    m_target = info.isSymLink() ? info.symLinkTarget() : path;

    // Beside the file it replaces, so that the final move stays on one volume. Shared for
    // writing, so that a library can open it by name while it is held here, and not hidden,
    // since a library's fopen cannot overwrite a hidden file.
    const QString folder = QFileInfo(m_target).absolutePath() + QLatin1Char('/');
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD error = ERROR_FILE_EXISTS;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE && error == ERROR_FILE_EXISTS; ++attempt) {
        m_temporary = folder + SaveTemporaryName(QRandomGenerator::global()->generate());
        file = CreateFileW(Wide(m_temporary).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        error = file == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    }
    if (file == INVALID_HANDLE_VALUE)
        throw FileCreateError(path, WindowsErrorText(error));
    m_handle = reinterpret_cast<qintptr>(file);
    m_nameForLibrary = AnsiName(Wide(m_temporary));
}

ReplacementFile::~ReplacementFile()
{
    if (m_committed)
        return;
    if (m_handle != -1)
        CloseHandle(Handle(m_handle));
    DeleteFileW(Wide(m_temporary).c_str());
}

void ReplacementFile::write(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const DWORD chunk = static_cast<DWORD>(std::min<qsizetype>(left, 1 << 30));
        DWORD written = 0;
        if (!WriteFile(Handle(m_handle), data, chunk, &written, nullptr))
            throw FileCreateError(m_path, WindowsErrorText(GetLastError()));
        data += written;
        left -= written;
    }
}

QByteArray ReplacementFile::nameForLibrary() const
{
    // A library cannot open what no narrow name reaches: say so before it tries.
    if (m_nameForLibrary.isEmpty())
        throw FileCreateError(m_path, WindowsErrorText(ERROR_NO_UNICODE_TRANSLATION));
    return m_nameForLibrary;
}

void ReplacementFile::commit()
{
    // On disk before it takes the old file's place.
    if (!FlushFileBuffers(Handle(m_handle)))
        throw FileCreateError(m_path, WindowsErrorText(GetLastError()));
    CloseHandle(Handle(m_handle));
    m_handle = -1;
    // The replacement is shown as the old file was (hidden, say); its access rights are the
    // folder's, as the old file's were when the program made it.
    const DWORD old = GetFileAttributesW(Wide(m_target).c_str());
    if (old != INVALID_FILE_ATTRIBUTES)
        SetFileAttributesW(Wide(m_temporary).c_str(),
                           (old & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED)) |
                               FILE_ATTRIBUTE_ARCHIVE);
    // Put in place in one step (a rename): the old file is either still there or replaced whole,
    // whenever the program is stopped; written through before the call returns.
    const bool moved = MoveFileExW(Wide(m_temporary).c_str(), Wide(m_target).c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!moved)
        throw FileCreateError(m_path, WindowsErrorText(GetLastError()));
    m_committed = true;
}

} // namespace wallcalc
