// How a made publication goes into its output folder beside what is there:
// the earlier publication's files are set aside, the new ones move in, and
// every other file (the user's own) stays where it is. A folder that holds
// anything the earlier publication did not make is never moved: the
// publication's entries go into it one by one. A user's file where the
// publication puts one of its own blocks the move: nothing is set aside then.
// A list of an earlier version names only the top-level entries its
// publication made: below them only what the new publication writes again
// is set aside, and the rest stays.
#pragma once

#include "publishing/PublicationList.h"

#include <QString>
#include <QStringList>

struct TMergePlan
{
    QStringList Replaced;  // paths of the output folder set aside, each whole
    QStringList Made;      // paths of the staging folder moved in, each whole
    QStringList Listed;    // what the new publication's list names
    QStringList Blocking;  // the user's files in the way of the publication's
};

// The plan for moving the entries of staging into output, whose earlier
// publication made what earlier names (none: earlier is no publication).
// Paths are relative, "/"-separated; at the top of output the staging
// folders and the list itself are no one's entries.
TMergePlan PlanPublicationMerge(const QString &output, const QString &staging, const TPublicationList &earlier);
