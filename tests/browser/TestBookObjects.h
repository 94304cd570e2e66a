// One page object of each kind and each link kind for the browser tests'
// books, added to the book's records the way the editors add them, with the
// media files placed where the import and media conversion put them.
#pragma once

#include <QSize>
#include <QString>

class BookDocument;

// mediaFolder holds clip.mp4, tone.mp3, picture.png and picture2.png.
// Needs at least 5 pages. On page 1 a link of every kind; on page 2 a book
// video (auto play, paused when flipping) and an online video; on page 3 a
// gallery and three buttons (page link, message, picture only); on page 4 a
// repeating page sound with its control bar. pageSize is the size of the
// page pictures, in which the records are placed.
[[nodiscard]] bool AddTestPageObjects(BookDocument &book, const QString &mediaFolder, QSize pageSize, QString *errorText);
