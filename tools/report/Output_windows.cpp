#include "Output.h"

#include <QString>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace wallcalc::report
{

void Print(FILE *stream, const QByteArray &bytes)
{
    // A console window shows the text as text, whatever its code page.
    const HANDLE handle = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        std::fflush(stream);
        const std::wstring text = QString::fromUtf8(bytes).toStdWString();
        DWORD written = 0;
        WriteConsoleW(handle, text.c_str(), static_cast<DWORD>(text.size()), &written, nullptr);
        return;
    }
    // A pipe or a file gets exactly the bytes the tool prints on Linux: UTF-8, no CR put before
    // each LF.
    _setmode(_fileno(stream), _O_BINARY);
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

QStringList DataFolderHelp()
{
    return {QStringLiteral("folder with materials.txt and works.txt (default: the program's"),
            QStringLiteral("data folder: %LOCALAPPDATA%\\wallcalc for an installed program,"),
            QStringLiteral("\"data\" beside it for a portable copy); a missing file is an"),
            QStringLiteral("empty catalogue")};
}

} // namespace wallcalc::report
