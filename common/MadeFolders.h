// Folders a run makes for the user (an output folder and its missing
// parents). Each is recorded in the private temporary folder before it is
// made, so that a run killed before it filled them leaves no empty folder
// for good: a later run removes those still empty once the run has ended,
// before it names a folder of its own.
#pragma once

#include <QString>
#include <QStringList>

class TMadeFolders
{
public:
    TMadeFolders() = default;
    ~TMadeFolders();  // the record goes; the folders stay
    TMadeFolders(const TMadeFolders &) = delete;
    TMadeFolders &operator=(const TMadeFolders &) = delete;

    // Makes folder with its missing parents (an existing folder counts as
    // made). False with the system's reason, the folders made removed again.
    [[nodiscard]] bool Make(const QString &folder, QString *errorText);

    // Whether folder (with or without its trailing "/") is one this run made.
    bool Made(const QString &folder) const;

    // Removes the folders this run made that are still empty, innermost first.
    void RemoveEmpty();

private:
    QString m_record;
    QStringList m_folders;  // outermost first
};

// Removes the folders that ended runs made and left empty, and their
// records. A folder that a run holds the lock of (an output folder it
// publishes into) stays, and so does its record, for a later sweep; so does
// one that holds only entries the ended run left under names that carry
// its pid (its staging folder), which their own sweep removes first.
void SweepFoldersOfEndedRuns();
