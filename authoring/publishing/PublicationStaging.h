// Where a run makes its publication before it moves it into the output
// folder, and the lock that keeps other runs out of an output folder while
// a run publishes into it.
#pragma once

#include <QString>

// An exclusive lock (flock) on an output folder, held while a run publishes
// into it. The system lets it go when the run's process ends, however it
// ends, so a killed run never leaves a stale lock.
class TOutputFolderLock
{
public:
    TOutputFolderLock() = default;
    ~TOutputFolderLock();
    TOutputFolderLock(const TOutputFolderLock &) = delete;
    TOutputFolderLock &operator=(const TOutputFolderLock &) = delete;

    // Takes the lock on the existing folder without waiting. False when
    // another run holds it (*busy true) or the folder cannot be opened
    // (*errorText says why). A file system that has no locks for folders
    // publishes without one.
    bool Acquire(const QString &folder, bool *busy, QString *errorText);

private:
    int m_fd = -1;
};

// Makes a new staging folder for a publication into outputFolder (which
// exists), mode 0700: ".<output folder's name>.quillora-publishing-<pid>-XXXXXX"
// beside it, out of what a web server serving the publication shows, and on
// the same mount, so that its entries move into the output folder by
// renames. Never inside the output folder: an output folder that is a mount
// point of its own gets none. The folder is recorded in the private
// temporary folder first, so that a later run removes it once this process
// has ended. Trailing "/"; empty, with the reason in *reason when given,
// when it cannot be made.
QString MakeStagingFolder(const QString &outputFolder, QString *reason = nullptr);

// Removes a staging folder MakeStagingFolder made, and its record.
void RemoveStagingFolder(const QString &staging);

// Under outputFolder's lock (the caller holds it): the commits into it that
// runs which have ended left under way are finished or rolled back, and the
// staging folders that the records of ended runs name, wherever they lie,
// are removed with the output folders those runs made and left empty. Only
// this user's records, folders and journals are followed. A live run's
// staging folder stays, and so does one whose commit cannot be finished
// (PublicationCommit.h) or whose journal cannot be read. True when no commit
// into outputFolder is left under way. It removes only what our runs left,
// so it comes before the checks of what the output folder holds, which it
// makes whole.
bool FinishCommitsUnderLock(const QString &outputFolder);

// Under outputFolder's lock: FinishCommitsUnderLock, then the staging
// folders of ended runs found by their names beside and inside
// outputFolder (their records gone, as when a restart emptied the
// temporary folder), and the folders of the fixed names that earlier
// versions staged in when they hold nothing: one that holds anything may
// be the user's, and stays. Only this user's folders are touched. For a
// run that has passed every check that may refuse it.
void SweepEndedStagingFolders(const QString &outputFolder);

// What every run does first, before its import: the commits that runs which
// have ended left under way (the records in the private temporary folder
// name their staging folders) are finished or rolled back, each under its
// output folder's lock, and those staging folders removed. An output folder
// another run is publishing into now is left to that run.
void FinishCommitsOfEndedRuns();

// FinishCommitsUnderLock for an existing outputFolder, under its lock;
// nothing when another run holds the lock.
void FinishCommitsInto(const QString &outputFolder);

// Whether path is a real folder (not a link) of this user: only such a
// folder can be a staging folder of our runs, or a part of one.
bool IsOwnFolder(const QString &path);

// Whether an entry of an output folder is a staging folder, not a part of
// the publication.
bool IsStagingFolderName(const QString &name);
