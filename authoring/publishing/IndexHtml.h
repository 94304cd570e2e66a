// The start page of a publication: index.html of the output folder with its
// placeholders filled from the title, the book's background (data/bookinfo.xml)
// and the start page, and the program's mobile script inserted or left out.
// Every text is escaped for HTML: the title and the document's values are
// user text that would otherwise run as script on the user's web site.
#pragma once

#include <QString>

// The root attribute bgColor of bookInfoFile, "#454545" when empty; bgImage,
// "content/images/iconZip.gif" when empty. Empty when the document cannot be
// read or has no bookinfo root.
QString ReadBookBgColor(const QString &bookInfoFile);
QString ReadBookBgImage(const QString &bookInfoFile);

struct TIndexHtmlValues
{
    QString Title;
    QString BgColor;
    QString BgImage;
    int StartPage = 1;
    bool IncludeMobile = true;
};

// The page with "ThisisTitle", "ThisisBackgroundColor", "ThisisBackgroundImage"
// and "ThisisStartNum" replaced (the texts escaped for HTML), and
// "ThisisMobileScript" replaced by mobileScript, whose "ThisisStartNum" is
// the start page - 1, or by nothing without mobile support.
QString FilledIndexHtml(const QString &page, const QString &mobileScript, const TIndexHtmlValues &values);

// Fills outputFolder + "index.html" in place from programFolder +
// "data/mobilescript.dat" and outputFolder + "data/bookinfo.xml"; the lines
// end in CR LF. False with the reason when a file cannot be read or written
// (index.html then stays as it was).
[[nodiscard]] bool FillIndexHtml(const QString &outputFolder, const QString &programFolder, const QString &title,
                                 int startPage, bool includeMobile, QString *errorText = nullptr);
