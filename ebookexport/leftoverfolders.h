// Run folders left in the private temporary folder by runs that never got to
// remove them (their process was killed), swept while later exports run.
#pragma once

#include <atomic>
#include <string>
#include <thread>

// True when the process pid is gone: never for our own process, for a pid
// that is no process id (0, negative) or for a process that still runs,
// whoever owns it.
bool ownerIsGone(long pid);

// Removes from privateFolder, when it is a private folder, the run folders
// ("run-<pid>", runFolderPath) whose owner process is gone and that no run
// holds (RunLock), with the export work folders, the host's
// working copies and the converter's temporary files in them, a few entries
// at a time, until stop is set; what is left then waits for a later sweep.
// Links are removed as links, never followed.
void sweepLeftRunFolders(const std::string &privateFolder, const std::atomic<bool> &stop);

// Sweeps privateFolder on a thread of its own for as long as the object
// lives, so an export never waits for a leftover, however many files it holds.
class LeftoverSweep
{
public:
    explicit LeftoverSweep(const std::string &privateFolder);
    ~LeftoverSweep();
    LeftoverSweep(const LeftoverSweep &) = delete;
    LeftoverSweep &operator=(const LeftoverSweep &) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
