#include "core/io/FolderLock.h"

#include <cerrno>
#include <limits>
#include <signal.h>

namespace wallcalc
{

bool ProcessRuns(qint64 pid)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    // Signal 0 only asks: EPERM means a process of another user runs under that number.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace wallcalc
