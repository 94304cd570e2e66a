/*
 * Builds pages.xml line by line. For each page number it picks the first page file that exists and
 * gives it a shadow value from the gutter shadow settings.
 */
#include "book/PagesXml.h"

#include "book/BookFolderWay.h"
#include "book/BookState.h"
#include "book/ImportSettings.h"
#include "common/Formats.h"
#include "common/IniFile.h"

#include <QFileInfo>
#include <QStringList>

QString GutterShadowFor(int pageIndex, bool gutterShadow, bool gutterShadowGrayed, const QString &gutterShadowState)
{
    if (gutterShadow)
        return QStringLiteral("true");
    if (!gutterShadowGrayed)
        return QStringLiteral("false");
    // With grayed shadows the state is a comma list of 0-based indices: for "0, 3", index 3 gives
    // "true". An item that is not a number, or an empty state, matches nothing.
    const QStringList items = gutterShadowState.split(',');
    for (const QString &item : items) {
        bool ok = false;
        const int index = item.trimmed().toInt(&ok, 10);
        if (ok && index == pageIndex)
            return QStringLiteral("true");
    }
    return QStringLiteral("false");
}

int WritePagesXml(const BookState &book, const QString &settingsFile, const QString &fileName, QString *errorText)
{
    const QString linked = LinkedWayText(book, {fileName});
    if (!linked.isEmpty()) {
        if (errorText)
            *errorText = linked;
        // The page count is returned even though nothing was written; only errorText tells the
        // caller.
        return book.PageCount();
    }
    const IniFile settings(settingsFile);
    const bool gutterShadow = settings.ReadBool(QStringLiteral("Settings"), QStringLiteral("GutterShadow"), true);
    const bool grayed = settings.ReadBool(QStringLiteral("Settings"), QStringLiteral("GutterShadowGrayed"), false);
    const QString state = settings.ReadString(QStringLiteral("Settings"), QStringLiteral("GutterShadowState"), QString());
    const bool vectorOutput = IsVectorOutput(settingsFile);
    const QString vectorFolder = book.ProjectFolder() + QStringLiteral("content/vector/");

    QStringList lines;
    lines << QStringLiteral("<pages preload=\"true\">");
    for (int n = 1; n <= book.PageCount(); ++n) {
        QString folder;
        QString extension;
        if (vectorOutput && QFileInfo(vectorFolder + QStringLiteral("page%1.swf").arg(n)).isFile()) {
            folder = QStringLiteral("content/vector/");
            extension = QStringLiteral("swf");
        } else if (QFileInfo(book.PagesFolder() + QStringLiteral("page%1.jpg").arg(n)).isFile()) {
            folder = QStringLiteral("content/pages/");
            extension = QStringLiteral("jpg");
        } else if (QFileInfo(book.PagesFolder() + QStringLiteral("page%1.swf").arg(n)).isFile()) {
            folder = QStringLiteral("content/pages/");
            extension = QStringLiteral("swf");
        } else {
            // A page without any page file gets no line, so ids can have gaps, for example 1, 2,
            // 4.
            continue;
        }
        // For page 2 with a JPEG this gives <page id="2" shadow="false"
        // source="content/pages/page2.jpg" thumb="content/thumbs/thumb2.jpg"/>. %1 appears twice,
        // and both take n.
        lines << QStringLiteral("<page id=\"%1\" shadow=\"%2\" source=\"%3page%1.%4\" thumb=\"content/thumbs/thumb%1.jpg\"/>")
                     .arg(QString::number(n), GutterShadowFor(n - 1, gutterShadow, grayed, state), folder, extension);
    }
    lines << QStringLiteral("</pages>");

    QString error;
    // WriteBytesFile may fail without giving a reason, so a generic one is supplied. errorText is
    // set either way and is empty on success.
    if (!WriteBytesFile(fileName, JoinCrLf(lines), &error) && error.isEmpty())
        error = QStringLiteral("Cannot write %1").arg(fileName);
    if (errorText)
        *errorText = error;
    return book.PageCount();
}
