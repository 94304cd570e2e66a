// Temporary files and folders that name the process that made them,
// "<prefix>-<pid>-XXXXXX", so that a later run removes what a killed one
// left: a run that is killed (-9, a crash, a power cut) removes nothing.
// A run is live while it holds its run folder (PrivateRunFolders.h), which
// holds across PID namespaces where its pid tells nothing.
#pragma once

#include <QString>
#include <QStringList>

// The template for QTemporaryDir or QTemporaryFile: "<prefix>-<pid>-XXXXXX".
// For this process's pid, the run is marked live (RunFolder) first.
QString RunOwnedTemplate(const QString &prefix, qint64 pid);

// Removes from folder the entries named RunOwnedTemplate(prefix, pid) (its
// six X made into letters and digits), or that name with one of suffixes
// after it, whose run has ended (RunHasEnded: no process of its pid is seen
// and no run folder of its pid in GetTempFolder() is held). A folder is
// emptied and removed, a link is removed as the link, never followed.
// Entries of live runs (this one included, those of other PID namespaces,
// and pids that are in use again), entries of other users, and names of any
// other form, stay.
void SweepEntriesOfEndedRuns(const QString &folder, const QString &prefix, const QStringList &suffixes = {});

// This run's own folder in GetTempFolder(): "run-<pid>/" (mode 0700), made
// when missing, whose lock this run holds for its whole life as the mark
// that it runs ("run-<pid>-XXXXXX" when a live run of another PID namespace
// with our pid holds that name). The temporary files of fixed names (the
// PDF working copies, the untitled book, the offline work folder, the
// e-book library's work folder) live in it, so runs side by side never share one by name; the
// e-book library finds the same folder by the same rule. The folder goes
// when the program ends normally; the first call of a run (per temporary
// folder) sweeps the run folders of processes that have ended. Empty when
// no such folder can be made.
QString RunFolder();

// Removes this run's folders now, for an end that cannot wait for the
// program's normal end (which removes them too).
void RemoveRunFolders();

// Removes from folder, when it is a private folder, the run folders
// ("run-<pid>", "run-<pid>-XXXXXX") of this user whose process has ended and
// that no run holds.
void SweepRunFoldersOfEndedRuns(const QString &folder);
