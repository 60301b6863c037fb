/*
 * Gives the operating system's wording for a file failure. Windows is asked for the message of a
 * matching error code, in its own language, while elsewhere the text is a fixed English one.
 */
#include "support/SystemFacts.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace wallcalc
{

QString SystemReason(FileFailure failure)
{
#ifdef Q_OS_WIN
    // Both cases of a folder standing where a file is meant keep this code.
    DWORD code = ERROR_ACCESS_DENIED;
    if (failure == FileFailure::Missing)
        code = ERROR_FILE_NOT_FOUND;
    else if (failure == FileFailure::MissingFolder || failure == FileFailure::FileAsFolder)
        code = ERROR_PATH_NOT_FOUND;
    wchar_t text[512] = {};
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                        text, 512, nullptr);
    // System messages end in a line break and often a full stop; both go, because the expected
    // messages add their own stop.
    QString reason = QString::fromWCharArray(text, static_cast<int>(length)).trimmed();
    if (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    return reason;
#else
    switch (failure) {
    case FileFailure::Missing:
    case FileFailure::MissingFolder:
        return QStringLiteral("No such file or directory");
    case FileFailure::FolderAsFile:
    case FileFailure::FolderInTheWay:
        return QStringLiteral("Is a directory");
    case FileFailure::FileAsFolder:
        return QStringLiteral("Not a directory");
    }
    return {};
#endif
}

} // namespace wallcalc
