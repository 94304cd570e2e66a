/*
 * Fills the publication's data/ sub-folder by chaining the writers with &&, so the first false
 * skips the writers after it.
 */
#include "publishing/PublishedDocuments.h"

#include "book/BookState.h"
#include "book/PageObjectXml.h"
#include "common/AppPaths.h"

bool WritePublishedDocuments(const BookState &book, const BookConfigContext &context, int pageWidth,
                             const QString &outputFolder, QString *errorText)
{
    // IncludeTrailingSlash accepts outputFolder with or without "/"; each writer gets a full path
    // under data/.
    const QString data = IncludeTrailingSlash(outputFolder) + "data/";
    QString startPage;
    return WriteSoundsXml(book, data + "sounds.xml", errorText) &&
           WriteHotlinksXml(book, data + "hotlinks.xml", pageWidth, errorText) &&
           WriteVideosXml(book, data + "videos.xml", pageWidth, errorText) &&
           WriteButtonsXml(book, data + "buttons.xml", pageWidth, errorText) &&
           WriteBookConfig(context, data + "bookinfo.xml", &startPage, errorText);
}
