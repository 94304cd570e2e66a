// The page texts of data/search.xml as small scripts that the player pages
// load when they need them (search, or the text of a shown page), so a book
// opens without reading the whole book's text first.
//
// Chunk i is written as data/pagetext/chunk<i>.js and sets
// window.bookPageTexts[i] to { "<page>": text } for the pages from First to
// Last; data/documents.js then lists the chunks' ranges in
// window.bookPageTextChunks ([[First, Last], ...], in page order) instead of
// carrying search.xml. The texts are those the player reads from search.xml:
// the CDATA of each page's text element, line ends as "\n".
#pragma once

#include "book/PlayerChunkScripts.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

using TPageTextChunk = TScriptChunk;

// The pages of a search.xml document as (page number, text) in page order (a
// page listed twice gets both texts, joined by a line end). False when the
// document is not well formed: the player then reads it as a whole.
bool ReadSearchPageTexts(const QByteArray &xml, QList<QPair<int, QString>> *pages);

// The pages cut into chunks of whole pages of about chunkBytes of script
// each (a longer page gets a chunk of its own).
QList<TPageTextChunk> PageTextChunks(const QList<QPair<int, QString>> &pages, qsizetype chunkBytes = 32 * 1024);

// Writes the chunks of bookFolder's data/search.xml into data/pagetext/
// (made anew) and gives the line for data/documents.js in *declaration.
// Without a readable search.xml the folder is removed and *declaration is
// empty. False, with *errorText, when a chunk cannot be written.
bool WritePlayerPageTexts(const QString &bookFolder, QByteArray *declaration, QString *errorText = nullptr);
