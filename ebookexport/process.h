// Starting an outside program: an argument vector handed to the program
// directly (never through a shell), waited for until it ends.
#pragma once

#include <string>
#include <vector>

struct ProgramRun
{
    bool started = false;  // the program could be started
    int exitCode = -1;     // its exit status; -1 when it did not end normally
};

// Runs program (a path; no search of PATH) with the arguments, in
// workingFolder when that is a folder, its input from /dev/null and its output
// and errors appended to outputFile (discarded when outputFile is empty or
// cannot be opened). Blocks until the program ends.
ProgramRun runProgramAndWait(const std::string &program, const std::vector<std::string> &arguments,
                             const std::string &workingFolder, const std::string &outputFile);
