// The links of data/hotlinks.xml as small scripts that the player pages load
// with the pages the links stand on, so a book with many links shows its
// first pages without reading every link first.
//
// Chunk i is written as data/links/chunk<i>.js and sets window.bookLinks[i]
// to the text of a hotlinks document: the book's root element with the links
// of the pages from First to Last, each link as in the book's document and in
// its order there. data/documents.js then lists the chunks' ranges in
// window.bookLinkChunks ([[First, Last], ...], in page order) instead of
// carrying hotlinks.xml.
#pragma once

#include "book/PlayerChunkScripts.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

using TLinkChunk = TScriptChunk;

// The most characters of one attribute as written (name="value", its value
// escaped) that the player's XML reader takes: a longer one makes the
// reader refuse the whole document of a chunk.
constexpr qsizetype kPlayerAttributeChars = 100000;

// One link element of the document, written out again, and its page.
struct TLinkElement
{
    int Page = 0;
    QString Xml;
    QString Destination;
    QStringList LongAttributes;  // names of those longer than kPlayerAttributeChars
};

// The root's start and end tags and the link elements of a hotlinks.xml
// document. False when the document is not well formed or a link names no
// page by its "page" (or "pageNumber") attribute: the player then reads the
// document as a whole and names what it cannot use.
bool ReadLinkElements(const QByteArray &xml, QString *rootStart, QString *rootEnd, QList<TLinkElement> *links);

// The links grouped by page, in page order, cut into chunks of whole pages of
// about chunkBytes of script each (a page with more gets a chunk of its own).
QList<TLinkChunk> LinkChunks(const QString &rootStart, const QString &rootEnd, const QList<TLinkElement> &links,
                             qsizetype chunkBytes = 32 * 1024);

// Writes the chunks of bookFolder's data/hotlinks.xml into data/links/ (made
// anew) and gives the line for data/documents.js in *declaration. Without a
// readable hotlinks.xml, or one without links, the folder is removed and
// *declaration is empty. A link with an attribute the player cannot read
// (an address of more than kPlayerAttributeChars) is left out of the
// chunks, and *leftOut, when given, gets a line saying so for each. False,
// with *errorText, when a chunk cannot be written.
bool WritePlayerLinkChunks(const QString &bookFolder, QByteArray *declaration, QString *errorText = nullptr,
                           QStringList *leftOut = nullptr);
