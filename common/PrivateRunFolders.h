// The one rule for the private temporary folder, for the run folders in it
// and for telling a live run from an ended one. Plain C++: the e-book
// library, which has no Qt, compiles this file as well as the programs.
//
// A run marks itself live by a lock (flock) it holds on its run folder,
// "run-<pid>" in the private folder, for its whole life. The system lets the
// lock go when the process ends, however it ends, and the lock holds across
// PID namespaces that share the folder, where the pid alone tells nothing.
#pragma once

#include <functional>
#include <set>
#include <string>

#include <sys/types.h>

struct stat;

// The private per-user temporary folder under $TMPDIR (else /tmp), without a
// closing "/": "quillora-<uid>", else "quillora-<uid>-1" .. "-99", the first
// that is made here or is a real folder (not a link) owned by this user with
// mode 0700; a folder of that name in any other state is left as it is.
// When none is, a fresh folder of this process's own
// ("quillora-<uid>-XXXXXX", mkdtemp), the same for every call, removed when
// the process ends normally; there is nobody's leftover in it to sweep.
// Empty when not even that can be made.
std::string PrivateTempFolder();

// True when path is a real folder (not a link) owned by this user with mode
// 0700: the only kind of folder whose leftovers a sweep may remove.
bool IsPrivateFolder(const std::string &path);

// True when the entry at path (a link itself, never followed) belongs to this
// user: nothing another user made is acted on as this program's own.
bool IsOwnedByThisUser(const std::string &path);

// The same for an entry already looked at (lstat, fstat). Every check of an
// entry's owner comes here.
bool IsOwnedByThisUser(const struct stat &entry);

// Who owns an entry, as the owner checks see it. Only tests set it: a test
// run by any user makes an entry another user's this way, where only root
// could give it away. Empty (the default, and to set it back): st_uid.
using TEntryOwner = std::function<uid_t(const struct stat &entry)>;
void SetEntryOwnerForTests(TEntryOwner owner);

// The process id a run folder's name carries: "run-<pid>", or
// "run-<pid>-XXXXXX" (made when another live run holds "run-<pid>"); 0 when
// the name is neither.
long long RunFolderOwner(const std::string &name);

// A lock on a folder or file, held for as long as the object lives.
class RunLock
{
public:
    RunLock() = default;
    ~RunLock();
    RunLock(RunLock &&other) noexcept;
    RunLock &operator=(RunLock &&other) noexcept;
    RunLock(const RunLock &) = delete;
    RunLock &operator=(const RunLock &) = delete;

    // Marks the run folder path as this run's: a lock of its own (exclusive:
    // false when another run holds any lock on it) or one shared with the
    // run that holds it. The folder must be a private folder; links are
    // never followed. False when it cannot be held.
    bool Hold(const std::string &path, bool exclusive);

    // Takes the lock on the entry of an ended run at path before it is
    // removed: true when no run holds it (and then keeps other runs from
    // taking it over meanwhile), and for a link, which marks nobody's run.
    // False while a run holds it, when it cannot be opened, and for an
    // entry of another user.
    bool TakeUnheld(const std::string &path);

    // Whether the lock still holds the entry that path names (it may have
    // been removed, or removed and made anew, since).
    bool Holds(const std::string &path) const;

    bool IsHeld() const { return m_fd >= 0; }
    void Release();

private:
    int m_fd = -1;
};

// The pids whose run folder in privateFolder a live run holds: the runs
// that are running whatever the pid of their name tells this process.
std::set<long long> LiveRunIds(const std::string &privateFolder);

// Whether the run of pid has ended: no process of that pid is seen here and
// no run holds a run folder of that pid in privateFolder. Never true for
// this process.
bool RunHasEnded(long long pid, const std::set<long long> &liveRuns);
