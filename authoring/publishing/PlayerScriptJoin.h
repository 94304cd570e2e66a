// The player pages of a publication load their scripts from one file: each
// run of script elements that load files of assets/ one after the other is
// replaced by one element that loads the run's files joined, in the same
// order, as assets/player/joined-<page name>.js (pages whose runs are the same
// share one file). Fewer requests make the first view faster; the files of a
// run stay where they are, and the book folder keeps its unjoined pages.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One run of script elements: the bytes [Start, End) of the page and the
// files the elements load, in order.
struct TScriptRun
{
    qsizetype Start = 0;
    qsizetype End = 0;
    QStringList Sources;
};

// The runs of a page: elements written as <script src="assets/..."></script>
// with nothing but white space between them. A run of one element is kept.
QList<TScriptRun> FindPlayerScriptRuns(const QByteArray &page);

// Joins the scripts of the player pages (main.html, smain.html, html5.html,
// zoom.html, where they exist) in bookFolder and rewrites the pages. False,
// with *errorText, when a script of a run cannot be read or a file cannot be
// written; the pages not yet rewritten stay as they were.
bool JoinPlayerScripts(const QString &bookFolder, QString *errorText = nullptr);
