#include "core/io/FolderLock.h"

#include <windows.h>

namespace wallcalc
{

bool ProcessRuns(qint64 pid)
{
    if (pid <= 0 || pid > static_cast<qint64>(MAXDWORD))
        return false;
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    // Refused: a process of another user (or the system) runs under that number.
    if (process == nullptr)
        return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

} // namespace wallcalc
