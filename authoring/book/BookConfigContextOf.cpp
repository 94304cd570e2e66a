/*
 * Builds the BookConfigContext for the open book: folders from the program and the book, the
 * project file as settings file or else the program settings file, and the page size from the
 * design picture of the page shown on the right.
 */
#include "book/BookConfigContextOf.h"

#include "book/BookState.h"
#include "book/BookView.h"
#include "common/AppPaths.h"

#include <QImageReader>

#include <algorithm>

QSize RightPageDesignSize(const BookState &book, const BookView &view)
{
    // The right page when there is one, else the left one; with no page at all the size is 0×0.
    const int page = view.FRightPage > 0 ? view.FRightPage : view.FLeftPage;
    if (page <= 0)
        return QSize(0, 0);
    // QImageReader reads only the picture's header; a missing or unreadable file gives an invalid
    // size, which becomes 0 below.
    return QImageReader(book.DesignFolder() + QStringLiteral("page%1.jpg").arg(page)).size();
}

BookConfigContext BookConfigContextOf(const BookState &book, const BookView &view, const QString &bookTitle)
{
    BookConfigContext context;
    context.ProjectFolder = book.ProjectFolder();
    context.TemplateFolder = ProgramFolder() + "template/";
    context.ProgramFolder = ProgramFolder();
    context.SettingsFile = book.ProjectFile().isEmpty() ? ProgramIniPath() : book.ProjectFile();
    const QSize page = RightPageDesignSize(book, view);
    context.PageWidth = std::max(0, page.width());
    context.PageHeight = std::max(0, page.height());
    context.BookTitle = bookTitle;
    context.LastSourceFile = book.LastSourceFile();
    context.Themes = ThemeRoots::Default();
    return context;
}
