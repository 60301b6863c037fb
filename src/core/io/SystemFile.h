#pragma once

#include <QByteArray>
#include <QString>

namespace wallcalc
{

// The file operations each operating system does its own way; TextFile builds its rules on
// these. SystemFile_linux.cpp and SystemFile_windows.cpp hold the two ways, and the build takes
// the one for the system it builds for. Every path is a QString: no name passes through a
// narrow encoding on its way to the system.

// Reads a whole file; throws FileOpenError with the system's reason.
QByteArray ReadFileBytes(const QString &path);

// Windows-1251 bytes as text, through the system's own codec (iconv, or the Windows code page);
// the one byte it leaves undefined (0x98) becomes U+FFFD.
QString DecodeWindows1251(const QByteArray &bytes);

// A new, empty file beside `path`, which takes the place of `path` when committed: afterwards
// `path` holds the new content completely, or is exactly as it was when anything failed, and the
// temporary file is gone. Every step throws FileCreateError naming `path` with the system's
// reason ("No space left on device", "Access is denied"). A folder standing at `path` fails at
// once; a link is followed and the file it points to replaced. The replacement keeps the
// permissions of the file it replaces (on Windows its hidden attribute; its access rights are
// the folder's).
class ReplacementFile final
{
public:
    explicit ReplacementFile(const QString &path);
    ~ReplacementFile(); // removes the temporary file unless committed
    ReplacementFile(const ReplacementFile &) = delete;
    ReplacementFile &operator=(const ReplacementFile &) = delete;

    void write(const QByteArray &bytes);

    // The temporary file's name for a library that opens files by a narrow name (libxlsxwriter):
    // the name in the system's 8-bit encoding, by which the library's fopen finds this file.
    QByteArray nameForLibrary() const;

    // On disk first, then in the place of `path`.
    void commit();

private:
    QString m_path;
    QString m_target;
    QString m_temporary;
    QByteArray m_nameForLibrary;
    qintptr m_handle = -1;
    bool m_committed = false;
};

} // namespace wallcalc
