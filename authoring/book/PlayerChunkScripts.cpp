/*
 * Cuts (page, text) entries into chunks of whole pages and writes each chunk as a numbered script.
 * The page range of each chunk is collected into one declaration line.
 */
#include "book/PlayerChunkScripts.h"

#include "common/Folders.h"
#include "common/Formats.h"

#include <QDir>

int PlayerPageNumber(QStringView value)
{
    const QStringView t = value.trimmed();
    // An empty text passes the loop but fails toInt, giving 0; an overflow and "0" also give 0.
    for (const QChar c : t)
        if (!c.isDigit() || c.unicode() > 0x7F)
            return 0;
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok ? n : 0;
}

QList<TScriptChunk> ChunksByPage(const QList<QPair<int, QByteArray>> &entries, qsizetype chunkBytes,
                                 const std::function<QByteArray(int, const QList<QByteArray> &)> &makeScript)
{
    QList<TScriptChunk> chunks;
    QList<QByteArray> texts;
    qsizetype bytes = 0;
    int first = 0;
    int last = 0;
    const auto close = [&] {
        if (texts.isEmpty())
            return;
        // The index passed to makeScript is the chunk's position in chunks, which matches the
        // chunk<i>.js file it is later written to.
        chunks.append({first, last, makeScript(int(chunks.size()), texts)});
        texts.clear();
        bytes = 0;
    };
    // With chunkBytes 100, page 1 at 60 bytes and page 2 at 50, 60 + 50 > 100 closes chunk [1,1].
    // Further entries of page 1 would have stayed in that chunk however large it grew.
    for (const auto &[page, text] : entries) {
        // A chunk ends only between pages.
        if (!texts.isEmpty() && page != last && bytes + text.size() > chunkBytes)
            close();
        if (texts.isEmpty())
            first = page;
        last = page;
        bytes += text.size();
        texts.append(text);
    }
    close();
    return chunks;
}

bool WriteChunkScripts(const QString &folder, const QList<TScriptChunk> &chunks, const char *rangesName,
                       QByteArray *declaration, QString *errorText)
{
    declaration->clear();
    // A link in the folder's place goes as the link; the folder is made anew.
    RemoveEntry(folder);
    if (chunks.isEmpty())
        return true;
    if (!QDir().mkpath(folder)) {
        if (errorText)
            *errorText = QStringLiteral("Cannot make the folder %1").arg(folder);
        return false;
    }
    QByteArray ranges;
    for (int i = 0; i < chunks.size(); ++i) {
        const QString file = folder + QStringLiteral("/chunk%1.js").arg(i);
        if (!WriteBytesFile(file, chunks[i].Script, errorText))
            return false;
        // For chunks [1,3] and [4,7] the declaration becomes window.<rangesName> = [[1,3],[4,7]];.
        // It is set only after every file was written, so a failure leaves it empty.
        ranges += (i ? "," : "") + QByteArray("[") + QByteArray::number(chunks[i].First) + "," +
                  QByteArray::number(chunks[i].Last) + "]";
    }
    *declaration = "window." + QByteArray(rangesName) + " = [" + ranges + "];\n";
    return true;
}
