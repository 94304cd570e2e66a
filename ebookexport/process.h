// Starting an outside program: an argument vector handed to the program
// directly (never through a shell), waited for until it ends, is cancelled
// or runs out of time.
//
// The program never outlives the call nor its host: it runs under a small
// supervisor process that leads a process group of its own, and everything
// the program starts stays in that group. A cancel or the time limit ends
// the whole group; when the host dies (even by SIGKILL) the kernel tells the
// supervisor (PR_SET_PDEATHSIG), which ends the group; when the program
// ends, what it left running in the group is ended with it.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct ProgramRun
{
    bool started = false;    // the program could be started
    int exitCode = -1;       // its exit status; -1 when it did not end normally
    bool timedOut = false;   // ended by the time limit
    bool cancelled = false;  // ended because cancelled said so
};

struct ProgramLimits
{
    int timeLimitSeconds = 0;         // 0: no limit
    std::function<bool()> cancelled;  // asked a few times a second; may be empty
    // "NAME=value" entries the program gets over the host's environment.
    std::vector<std::string> environment;
};

// Runs program (a path; no search of PATH) with the arguments, in
// workingFolder when that is a folder, its input from /dev/null and its output
// and errors appended to outputFile (discarded when outputFile is empty or
// cannot be opened). Blocks until the program ends, limits.cancelled says
// yes or limits.timeLimitSeconds have passed.
ProgramRun runProgramAndWait(const std::string &program, const std::vector<std::string> &arguments,
                             const std::string &workingFolder, const std::string &outputFile,
                             const ProgramLimits &limits = {});
