// Whether a process another run recorded as the owner of a folder has ended,
// so that its leftovers may go. Header-only: the e-book library shares it
// without linking common. Never true for this process or an impossible pid.
#pragma once

#include <cerrno>
#include <limits>

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

inline bool ProcessHasEnded(long long pid)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max() || pid == static_cast<long long>(getpid()))
        return false;
    // Signal 0 only asks whether the process exists; EPERM means it does.
    return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}
