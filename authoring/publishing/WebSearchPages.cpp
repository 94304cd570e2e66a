/*
 * Builds the search-engine pages. MakeWebSearchPages loads the optional mobile script, creates
 * WebSearch/, and reads data/search.xml and the two templates. For each page number it fills the
 * page template from WebSearchPageText and WebSearchDescription and adds a link. summary.html is
 * written last, with whatever links were gathered.
 */
#include "publishing/WebSearchPages.h"

#include "book/BookXmlLines.h"
#include "book/ProgressSink.h"
#include "common/ConvertPublic.h"
#include "publishing/Placeholders.h"

#include <QDir>
#include <QFileInfo>

QString WebSearchPageName(int pageNumber)
{
    // Zero-padded to four digits: page 7 gives "page0007.html".
    return QStringLiteral("page%1.html").arg(pageNumber, 4, 10, QLatin1Char('0'));
}

QString WebSearchDescription(const QString &pageText)
{
    qsizetype end = 0;
    // Counts characters, not UTF-16 units. A surrogate pair moves end by 2 but counts once, so 200
    // such characters give 400 units. A high surrogate that is the last unit moves end by only 1.
    for (int characters = 0; characters < 200 && end < pageText.size(); ++characters)
        end += (pageText.at(end).isHighSurrogate() && end + 1 < pageText.size()) ? 2 : 1;
    return pageText.left(end);
}

QString WebSearchPageText(const QString &searchXmlText, int pageNumber)
{
    QString text = bookxml::SearchPageText(searchXmlText, pageNumber);
    // "\r\n" is replaced first so a Windows line break becomes one blank, not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace('\r', ' ');
    text.replace('\n', ' ');
    return text;
}

namespace {

QString LoadTemplate(const QString &fileName, QString *errorText)
{
    bool ok = false;
    QString reason;
    // Prefixes the file name to the reason. Callers detect failure by a non-empty errorText, so it
    // must start empty.
    const QString text = LoadTextFile(fileName, &ok, &reason);
    if (!ok)
        *errorText = fileName + ": " + reason;
    return text;
}

} // namespace

TWebSearchResult MakeWebSearchPages(const TWebSearchInput &input, IProgress *progress)
{
    TWebSearchResult result;
    QString script;
    if (input.IncludeMobile) {
        script = LoadTemplate(input.ProgramFolder + "data/mobilescript.dat", &result.ErrorText);
        if (!result.ErrorText.isEmpty())
            return result;
        // The pages sit one folder below the publication, so the script's link to html5.html gets
        // a "../" prefix.
        script.replace("html5.html", "../html5.html");
    }
    const QString folder = input.OutputFolder + "WebSearch/";
    if (!QDir().mkpath(folder)) {
        result.ErrorText = "Create directory error!\r\n\r\n\"" + folder + "\"";
        return result;
    }
    const QString searchXml = input.OutputFolder + "data/search.xml";
    // A missing search.xml is not an error: the empty folder stays, ErrorText stays empty and no
    // summary is written.
    if (!QFileInfo::exists(searchXml))
        return result;
    bool ok = false;
    const QString text = LoadTextFile(searchXml, &ok, &result.ErrorText);
    if (!ok) {
        result.ErrorText = searchXml + ": " + result.ErrorText;
        return result;
    }
    const QString pageTemplate = LoadTemplate(input.ProgramFolder + "data/page.dat", &result.ErrorText);
    // Both templates load before the check; when both fail, the second one's text replaces the
    // first.
    const QString summaryTemplate = LoadTemplate(input.ProgramFolder + "data/summary.dat", &result.ErrorText);
    if (!result.ErrorText.isEmpty())
        return result;

    const QString title = input.BookTitle.toHtmlEscaped();
    QString links = QStringLiteral("\r\n");
    for (int n = 1; n <= input.PageCount; ++n) {
        if (progress) {
            progress->LetEventsRun();
            if (progress->Cancelled()) {
                result.Cancelled = true;
                break;
            }
        }
        const QString pageText = WebSearchPageText(text, n);
        const QString pageScript =
            input.IncludeMobile ? ReplacePlaceholders(script, {{"ThisisStartNum", QString::number(n - 1)}}) : QString();
        const QString page = ReplacePlaceholders(pageTemplate, {{"ThisisTitle", title},
                                                                {"ThisisMobileScript", pageScript},
                                                                {"ThisisDescription", WebSearchDescription(pageText).toHtmlEscaped()},
                                                                {"ThisisPageNum", QString::number(n)},
                                                                {"ThisisPageText", pageText.toHtmlEscaped()}});
        QString error;
        if (!SaveTextUtf8(folder + WebSearchPageName(n), page, true, &error)) {
            result.ErrorText = folder + WebSearchPageName(n) + ": " + error;
            break;
        }
        ++result.PagesWritten;
        links += "<a href=\"" + WebSearchPageName(n) + "\">" + title + " - Page " + QString::number(n) + "</a><br/>\r\n";
    }
    const QString summary = ReplacePlaceholders(summaryTemplate, {{"ThisisTitle", title}, {"ThisisBody", links}});
    QString error;
    // A summary failure is reported only when no page error came first, so the first error is
    // kept. The summary is written even after a cancel or a page error.
    if (!SaveTextUtf8(folder + "summary.html", summary, true, &error) && result.ErrorText.isEmpty())
        result.ErrorText = folder + "summary.html: " + error;
    return result;
}
