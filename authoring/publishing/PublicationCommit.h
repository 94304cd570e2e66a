// Moving a made publication from its staging folder into the output folder
// so that a kill at any moment leaves one whole publication there. Before
// anything moves, the plan (what is set aside, what moves in, and the list
// to write) is written to a journal in the staging folder and synced to
// disk, with what each of its names stands for then (device, inode, kind:
// the output folder, its folders on the way, each entry and all it holds);
// each step can be told done or not from the folders alone, so a later run
// finishes the commit, or rolls it back where it cannot be finished, from
// the journal. Every move and removal acts only on an entry that is still
// what the journal recorded, in folders opened without following links;
// whatever the user put in the way stays where it is. A staging folder with
// a journal is never swept before that.
#pragma once

#include "publishing/PublicationCopy.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The journal, and the folder where the entries the publication replaces
// wait until it is in place; both at the top of the staging folder.
inline constexpr const char *kCommitJournalName = ".quillora-commit";
inline constexpr const char *kEarlierPublicationName = ".earlier-publication";

struct TCommitPlan
{
    QString Output;          // the output folder, trailing "/"
    QString Staging;         // the staging folder, trailing "/"
    // Relative paths: a top-level entry, or one inside a folder that both
    // folders hold and that stays where it is (PublicationMerge.h).
    QStringList Replaced;    // entries of the output folder set aside
    QStringList Made;        // entries of the staging folder moved in
    QString ListName;        // the file, at the top of the output folder, written last
    QByteArray ListText;
};

// Commits plan: false with the reason when it failed and was rolled back
// (entries in the way that are not what the plan made or replaced stay,
// and the reason names them). *kept is set when what was set aside could
// not all be put back: the staging folder then holds it, with the journal,
// for the next run.
[[nodiscard]] bool CommitPublication(const TCommitPlan &plan, const TRenameEntry &rename, QString *errorText,
                                     bool *kept);

// Whether the staging folder holds the journal of a commit under way.
bool HasCommitJournal(const QString &staging);

// Finishes, or rolls back, the commit that the journal in staging records.
// lockedOutput is the output folder whose lock the caller holds (or empty);
// a commit into another folder is taken up only under that folder's lock (a
// run publishing into it now leaves it alone). Only a journal that this
// user's run wrote into a staging folder of this user, beside or inside the
// output folder it names, is followed, and its entries only as names below
// that folder. A commit that finds entries that are not what it made or
// replaced (or an output folder that is another folder by now) is rolled
// back, and a journal of the earlier format, which records no identities,
// is not followed at all: the run says so through the prompter, naming
// what stays where and where the staging folder keeps what it holds. True
// when no commit is under way any more (also without a journal): the
// staging folder may go then; false keeps it, also when its journal cannot
// be read.
bool FinishInterruptedCommit(const QString &staging, const QString &lockedOutput);

// FinishInterruptedCommit for every staging folder of outputFolder (whose
// lock the caller holds) with a journal, each removed once its commit is
// finished or rolled back. False when one could not be.
bool FinishInterruptedCommitsInto(const QString &outputFolder);
