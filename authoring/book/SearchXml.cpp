/*
 * Turns the search file into a list of page texts and back. Reading asks the shared page reader
 * once for each page from 1 to pageCount over the file's UTF-8 text. Writing puts each text's page
 * lines, numbered from 1, between the declaration and the eBook element.
 */
#include "book/SearchXml.h"

#include "book/BookXmlLines.h"
#include "common/Formats.h"

#include <QFileInfo>

QStringList SearchTextsOf(const QString &fileText, int pageCount)
{
    QStringList texts;
    for (int page = 1; page <= pageCount; ++page)
        texts << bookxml::SearchPageText(fileText, page);
    return texts;
}

bool ReadSearchTexts(const QString &fileName, int pageCount, QStringList &texts, QString *errorText)
{
    texts.clear();
    // A missing file still yields pageCount entries, so the list lines up with the pages.
    if (!QFileInfo::exists(fileName)) {
        for (int page = 1; page <= pageCount; ++page)
            texts << QString();
        return true;
    }
    bool ok = false;
    const QByteArray bytes = ReadBytesFile(fileName, &ok);
    if (!ok) {
        if (errorText)
            *errorText = QStringLiteral("Cannot read %1").arg(fileName);
        return false;
    }
    texts = SearchTextsOf(QString::fromUtf8(bytes), pageCount);
    return true;
}

QByteArray SearchXmlBytes(const QStringList &texts)
{
    QStringList lines{bookxml::DeclarationLine(), QStringLiteral("<eBook>")};
    for (int i = 0; i < texts.size(); ++i)
        lines << bookxml::SearchPageLines(i + 1, texts[i]);
    lines << QStringLiteral("</eBook>");
    return Utf8Bom() + JoinCrLf(lines);
}
