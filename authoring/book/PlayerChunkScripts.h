// What the player's chunk scripts share (the page texts of
// book/PlayerPageTexts.h, the links of book/PlayerLinkChunks.h): a book's
// records cut by page into scripts of about the same size, written as
// <folder>/chunk<i>.js, and the line of data/documents.js that lists each
// chunk's pages.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringView>

#include <functional>

struct TScriptChunk
{
    int First = 0;
    int Last = 0;
    QByteArray Script;
};

// A page number as the player takes it: digits only, from 1; 0 otherwise.
int PlayerPageNumber(QStringView value);

// Entries (page, text) in page order cut into chunks of whole pages of about
// chunkBytes of entries each (a page with more gets a chunk of its own);
// makeScript(index, entries) gives a chunk's script.
QList<TScriptChunk> ChunksByPage(const QList<QPair<int, QByteArray>> &entries, qsizetype chunkBytes,
                                 const std::function<QByteArray(int, const QList<QByteArray> &)> &makeScript);

// Writes the chunks as folder/chunk<i>.js (folder made anew, without
// chunks removed) and gives "window.<rangesName> = [[First, Last], ...];" in
// *declaration (empty without chunks). False, with *errorText, when a file
// cannot be written.
bool WriteChunkScripts(const QString &folder, const QList<TScriptChunk> &chunks, const char *rangesName,
                       QByteArray *declaration, QString *errorText = nullptr);
