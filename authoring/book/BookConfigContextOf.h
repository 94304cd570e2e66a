// The book configuration context of a book without a window: the page size
// comes from the design picture of the right page on disk, not from a
// picture shown on screen.
#pragma once

#include "book/BookConfig.h"

#include <QSize>
#include <QString>

class BookState;
struct BookView;

// Pixel size of the design picture of the right page of the spread the
// view shows (the left page when the spread has no right one); empty without
// a page.
QSize RightPageDesignSize(const BookState &book, const BookView &view);

// The context the book configuration writers take for book shown in view,
// published under bookTitle; the settings are the project file's, else the
// program's.
BookConfigContext BookConfigContextOf(const BookState &book, const BookView &view, const QString &bookTitle);
