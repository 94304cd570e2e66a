// PDF fixtures made by the tests: pages of given sizes drawn with cairo, and
// copies rewritten by qpdf with a password or with turned pages.
#pragma once

#include <QSizeF>
#include <QString>

#include <vector>

namespace pdffixture {

// A PDF whose pages have the given sizes in points; each page shows a frame
// and its number. title empty: no document title.
bool MakeCairoPdf(const QString &fileName, const std::vector<QSizeF> &pageSizes, const QString &title = {});

// A PDF of `pages` letter pages, each filled by one small picture of noise
// drawn large, with its number as text: its page pictures are big JPEG
// files from a small PDF.
bool MakeNoisePdf(const QString &fileName, int pages);

// A copy of in protected with a user and an owner password (AES-256).
bool EncryptPdf(const QString &in, const QString &out, const QString &userPassword, const QString &ownerPassword);

// A copy of in whose 0-based pages in `pages` carry /Rotate degrees.
bool RotatePdfPages(const QString &in, const QString &out, const std::vector<int> &pages, int degrees);

// A copy of in whose 0-based page has a /Contents that is no stream (a
// number): qpdf reads the file and counts the page, poppler loads it but
// cannot make that page (nor the ones after it), so nothing draws it.
bool BreakPageContents(const QString &in, const QString &out, int page);

} // namespace pdffixture
