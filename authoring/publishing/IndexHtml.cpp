/*
 * Fills the placeholders of a publication's index.html. FillIndexHtml loads the mobile script and
 * the page, reads the background from bookinfo.xml, and writes the text built by FilledIndexHtml
 * back over the page.
 */
#include "publishing/IndexHtml.h"

#include "book/BookConfig.h"
#include "common/ConvertPublic.h"
#include "publishing/Placeholders.h"

namespace {

QString RootAttributeOr(const QString &bookInfoFile, const char *name, const QString &whenEmpty)
{
    const std::optional<QString> value = BookInfoRootAttribute(bookInfoFile, name);
    // An unreadable document gives empty text, not the default; only an attribute that is present
    // but empty takes the default.
    if (!value)
        return {};
    return value->isEmpty() ? whenEmpty : *value;
}

} // namespace

QString ReadBookBgColor(const QString &bookInfoFile)
{
    return RootAttributeOr(bookInfoFile, "bgColor", QStringLiteral("#454545"));
}

QString ReadBookBgImage(const QString &bookInfoFile)
{
    return RootAttributeOr(bookInfoFile, "bgImage", QStringLiteral("content/images/iconZip.gif"));
}

QString FilledIndexHtml(const QString &page, const QString &mobileScript, const TIndexHtmlValues &values)
{
    // The script gets its own start number before it is inserted: StartPage 5 puts 4 into the
    // script and 5 into the page. The script goes in unescaped.
    const QString script = values.IncludeMobile
        ? ReplacePlaceholders(mobileScript, {{"ThisisStartNum", QString::number(values.StartPage - 1)}})
        : QString();
    return ReplacePlaceholders(page, {{"ThisisTitle", values.Title.toHtmlEscaped()},
                                      {"ThisisBackgroundColor", values.BgColor.toHtmlEscaped()},
                                      {"ThisisBackgroundImage", values.BgImage.toHtmlEscaped()},
                                      {"ThisisStartNum", QString::number(values.StartPage)},
                                      {"ThisisMobileScript", script}});
}

bool FillIndexHtml(const QString &outputFolder, const QString &programFolder, const QString &title, int startPage,
                   bool includeMobile, QString *errorText)
{
    bool ok = false;
    const QString scriptFile = programFolder + "data/mobilescript.dat";
    const QString script = LoadTextFile(scriptFile, &ok, errorText);
    // The script is read before the page, and nothing is written until both are read, so a missing
    // file leaves index.html untouched. The file's path is put before the reader's error text.
    if (!ok) {
        if (errorText)
            *errorText = scriptFile + ": " + *errorText;
        return false;
    }
    const QString indexFile = outputFolder + "index.html";
    const QString page = LoadTextFile(indexFile, &ok, errorText);
    if (!ok) {
        if (errorText)
            *errorText = indexFile + ": " + *errorText;
        return false;
    }
    const QString bookInfo = outputFolder + "data/bookinfo.xml";
    const TIndexHtmlValues values{title, ReadBookBgColor(bookInfo), ReadBookBgImage(bookInfo), startPage,
                                  includeMobile};
    return SaveTextUtf8(indexFile, FilledIndexHtml(page, script, values) + "\r\n", false, errorText);
}
