// The search-engine pages of a publication: WebSearch/page0001.html and up,
// one static page per book page with the page's text from data/search.xml,
// and WebSearch/summary.html, the list of links to them, filled from the
// program's templates data/page.dat and data/summary.dat. Title and page
// text are escaped for HTML.
#pragma once

#include <QString>

class IProgress;

struct TWebSearchInput
{
    QString OutputFolder;   // the publication, trailing "/"
    QString ProgramFolder;  // holds data/page.dat, summary.dat, mobilescript.dat
    QString BookTitle;
    int PageCount = 0;
    bool IncludeMobile = true;
};

struct TWebSearchResult
{
    int PagesWritten = 0;
    bool Cancelled = false;
    QString ErrorText;  // empty when every page and the summary were written
};

// "page0001.html"; five digits from page 10000 on.
QString WebSearchPageName(int pageNumber);

// The first 200 characters of a page text (whole characters, never half of
// one written with two UTF-16 units).
QString WebSearchDescription(const QString &pageText);

// A page's text as the search pages show it: its lines joined with a blank.
QString WebSearchPageText(const QString &searchXmlText, int pageNumber);

// Writes the pages and the summary (UTF-8 with byte order mark). Without
// data/search.xml the folder is made and stays empty. A cancel stops between
// pages; the summary then lists the pages written.
TWebSearchResult MakeWebSearchPages(const TWebSearchInput &input, IProgress *progress = nullptr);
