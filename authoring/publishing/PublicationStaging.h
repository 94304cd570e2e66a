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
// exists), on outputFolder's own file system so that its entries move into
// it: ".<output folder's name>.quillora-publishing-<pid>-XXXXXX" beside it
// (out of what a web server serving the publication shows) when an entry
// moves from there into it, else ".quillora-publishing-<pid>-XXXXXX" inside
// it (a mount point). The folder is recorded in the private temporary
// folder first, so that a later run into any folder removes it once this
// process has ended. Trailing "/"; empty, with the system's reason in
// *reason when given, when it cannot be made.
QString MakeStagingFolder(const QString &outputFolder, QString *reason = nullptr);

// Removes a staging folder MakeStagingFolder made, and its record.
void RemoveStagingFolder(const QString &staging);

// Removes the staging folders, wherever they lie, of runs whose process has
// ended, those beside and inside outputFolder whose record is gone, and
// those that earlier versions left there under a fixed name (the caller
// holds the folder's lock). A live run's staging folder stays, and so does
// one whose commit was under way until that commit is finished or rolled
// back (PublicationCommit.h). An output folder that an ended run made and
// left empty goes too.
void SweepEndedStagingFolders(const QString &outputFolder);

// Whether an entry of an output folder is a staging folder, not a part of
// the publication.
bool IsStagingFolderName(const QString &name);
