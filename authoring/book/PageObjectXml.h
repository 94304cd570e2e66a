// The player's page-object documents in the book's data folder: sounds.xml,
// hotlinks.xml, videos.xml, buttons.xml and slideshow.xml, written from the
// record lists of the book, and the reader that turns a hotlinks.xml back
// into link records.
//
// pageWidth is the width in pixels of the picture shown as the right page;
// it is written as "pagewidth" so that readers can scale positions.
// Writers return false with the reason in errorText when the document cannot
// be loaded (sounds.xml) or written.
#pragma once

#include <QString>

class BookDocument;
class BookState;

// How a "destination" attribute names a page of the book or a mail address.
inline const QString kPageDestinationPrefix = QStringLiteral("page:");
inline const QString kMailDestinationPrefix = QStringLiteral("mailto:");

// Edits the existing sounds.xml: its page sounds are replaced by the book's
// audio records; everything else in it stays. True and nothing done when the
// file does not exist.
[[nodiscard]] bool WriteSoundsXml(const BookState &book, const QString &fileName, QString *errorText = nullptr);

[[nodiscard]] bool WriteHotlinksXml(const BookState &book, const QString &fileName, int pageWidth, QString *errorText = nullptr);
[[nodiscard]] bool WriteVideosXml(const BookState &book, const QString &fileName, int pageWidth, QString *errorText = nullptr);
[[nodiscard]] bool WriteButtonsXml(const BookState &book, const QString &fileName, int pageWidth, QString *errorText = nullptr);

// Lists each gallery picture that is the book's own copy in content/images/
// (book/GalleryPictures.h) and is there; any other is left out. Copies
// nothing: the pictures came in when their gallery was made or edited.
[[nodiscard]] bool WriteSlideshowXml(const BookState &book, const QString &fileName, QString *errorText = nullptr);

// All five documents above into dataFolder. Each is written even when one
// before it failed; false with the first failure's text. None is written
// when dataFolder, or the gallery pictures' folder, lies in the book folder
// behind a link (book/BookFolderWay.h).
[[nodiscard]] bool WritePageObjectDocuments(const BookState &book, const QString &dataFolder, int pageWidth,
                                            QString *errorText = nullptr);

// Replaces the book's link records with the links of data/hotlinks.xml in the book
// folder, scaled from the document's pagewidth to pageWidth. Nothing happens
// without the file; reading stops silently at the first link that cannot be
// read, keeping the links read before it.
void ReadHotlinksXml(BookDocument &book, int pageWidth);

// Appends the last count links of the hotlinks.xml at fileName (those a PDF
// import has just added to it) to the book's link records, scaled
// from the document's pagewidth to pageWidth; a link that cannot be read is
// left out. Returns the number of records appended.
int AppendHotlinksFromXml(BookDocument &book, const QString &fileName, int count, int pageWidth);

// Player addresses of book media: "content/audios/<name>.mp3" (an ".mp3"
// name kept), "content/videos/<name>.mp4" (an ".swf" name kept),
// "content/images/<name>", from the file-name part of a stored path.
QString BookAudioUrl(const QString &fileName);
QString BookVideoUrl(const QString &fileName);
QString BookImageUrl(const QString &fileName);
