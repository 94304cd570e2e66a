// data/documents.js: the book's XML documents as one script, for player pages
// opened from disk. Browsers refuse to fetch a file:// document from a page,
// but they do run a script beside it; the pages take a document from
// window.bookDocuments when it is there and fetch it otherwise (over http).
//
// The script sets window.bookDocuments to a JSON object whose keys are the
// paths of every *.xml file below the book's data/ folder, relative to the
// book folder ("data/bookinfo.xml", "data/languages/languages.xml"), and
// whose values are the files' texts as a browser's fetch would give them
// (UTF-8 decoded, a leading byte order mark dropped). A document is carried
// as text whatever it holds: a malformed one reaches the player, which says
// what it cannot read.
#pragma once

#include <QString>
#include <QStringList>

// A readable data/search.xml is not carried: its page texts are written as
// scripts of their own (book/PlayerPageTexts.h), which the script lists; the
// same holds for the links of a readable data/hotlinks.xml
// (book/PlayerLinkChunks.h).
//
// Writes bookFolder + "data/documents.js" anew (through a temporary file, so
// a failed write leaves the old script). Call it after the book's documents
// are written. *leftOut, when given, gets a line for each link the player
// is not given (book/PlayerLinkChunks.h). False, with the reason in
// *errorText when given, when the data folder is missing or behind a link
// (book/BookFolderWay.h), a document cannot be read or the script cannot be
// written; the old script then stays.
[[nodiscard]] bool WritePlayerDocumentsScript(const QString &bookFolder, QString *errorText = nullptr,
                                              QStringList *leftOut = nullptr);

// The same where nobody waits for the answer: the pages still play over
// http without the script, so a failure only goes to the log.
void RefreshPlayerDocumentsScript(const QString &bookFolder);

// The script text for documents given as (key, text) pairs in their order.
// Every character outside printable ASCII, and "<", ">" and "&", is written
// as a \u escape, so the script is plain ASCII, survives being placed inside
// an HTML script element, and no line separator (U+2028, U+2029) ends a line.
QByteArray PlayerDocumentsScriptText(const QList<QPair<QString, QString>> &documents);

// Appends text as a JSON string literal written as above (plain ASCII).
void AppendScriptString(QByteArray &out, const QString &text);
