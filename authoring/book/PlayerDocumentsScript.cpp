/*
 * Gathers the data folder's XML documents into data/documents.js. The page-text and link chunk
 * scripts are written first. Every other *.xml is then read, stripped of its byte order mark and
 * emitted as a JSON string keyed by its book-relative path, followed by the chunk declarations.
 */
#include "book/PlayerDocumentsScript.h"

#include "book/BookFolderWay.h"
#include "book/PlayerLinkChunks.h"
#include "book/PlayerPageTexts.h"

#include "common/Formats.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

void AppendScriptString(QByteArray &out, const QString &text)
{
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        switch (c) {
        case u'"': out += "\\\""; continue;
        case u'\\': out += "\\\\"; continue;
        case u'\n': out += "\\n"; continue;
        case u'\r': out += "\\r"; continue;
        case u'\t': out += "\\t"; continue;
        default: break;
        }
        if (c < 0x20 || c >= 0x7F || c == u'<' || c == u'>' || c == u'&') {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += hex[(c >> shift) & 0xF];
        } else {
            out += char(c);
        }
    }
    out += '"';
}

QByteArray PlayerDocumentsScriptText(const QList<QPair<QString, QString>> &documents)
{
    QByteArray out = "window.bookDocuments = {";
    bool first = true;
    for (const auto &[key, text] : documents) {
        // The first pair is led by a newline alone and later ones by a comma. No pairs give
        // window.bookDocuments = {\n};.
        out += first ? "\n" : ",\n";
        first = false;
        AppendScriptString(out, key);
        out += ": ";
        AppendScriptString(out, text);
    }
    out += "\n};\n";
    return out;
}

bool WritePlayerDocumentsScript(const QString &bookFolder, QString *errorText, QStringList *leftOut)
{
    const QDir book(bookFolder);
    const QString dataFolder = book.filePath(QStringLiteral("data"));
    if (!QFileInfo(dataFolder).isDir()) {
        if (errorText)
            *errorText = QStringLiteral("The book has no data folder: %1").arg(dataFolder);
        return false;
    }
    const QString linked = LinkedWayText(bookFolder, {dataFolder + '/'});
    if (!linked.isEmpty()) {
        if (errorText)
            *errorText = linked;
        return false;
    }
    // The page texts and the links go into scripts of their own, loaded when needed.
    QByteArray pageTextChunks;
    QByteArray linkChunks;
    // The chunk writers run before the listing because their declarations tell whether search.xml
    // and hotlinks.xml are carried as chunks.
    if (!WritePlayerPageTexts(bookFolder, &pageTextChunks, errorText) ||
        !WritePlayerLinkChunks(bookFolder, &linkChunks, errorText, leftOut))
        return false;
    const QString searchFile = QDir(dataFolder).filePath(QStringLiteral("search.xml"));
    const QString linksFile = QDir(dataFolder).filePath(QStringLiteral("hotlinks.xml"));

    QStringList files;
    QDirIterator it(dataFolder, {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // A chunked search.xml or hotlinks.xml is left out; with an empty declaration the file
        // goes in as a whole document. Both paths are built from dataFolder, so the strings
        // compare directly.
        if ((pageTextChunks.isEmpty() || file != searchFile) && (linkChunks.isEmpty() || file != linksFile))
            files << file;
    }
    // The list is sorted so the script's order does not depend on the order of the directory
    // listing.
    std::sort(files.begin(), files.end());

    QList<QPair<QString, QString>> documents;
    for (const QString &file : files) {
        bool ok = false;
        QByteArray bytes = ReadBytesFile(file, &ok);
        if (!ok) {
            if (errorText)
                *errorText = QStringLiteral("Cannot read %1").arg(file);
            return false;
        }
        // What a browser's fetch gives: UTF-8 text without its byte order mark.
        if (bytes.startsWith(Utf8Bom()))
            bytes.remove(0, Utf8Bom().size());
        documents.append({book.relativeFilePath(file), QString::fromUtf8(bytes)});
    }
    return WriteBytesFile(dataFolder + QStringLiteral("/documents.js"),
                          PlayerDocumentsScriptText(documents) + pageTextChunks + linkChunks, errorText);
}

void RefreshPlayerDocumentsScript(const QString &bookFolder)
{
    QString error;
    if (!WritePlayerDocumentsScript(bookFolder, &error))
        qWarning("%s", qPrintable(error));
}
