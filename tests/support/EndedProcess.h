// The pid of a process that has ended: what a killed run leaves in the names
// of its folders, for the sweeps that must remove them.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

inline long long EndedProcessId()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    if (child < 0)
        return 0;
    waitpid(child, nullptr, 0);
    return child;
}
