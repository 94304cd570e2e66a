// The book configuration document: data/bookinfo.xml, rewritten in place
// from the Settings section of the settings file and the book model, and
// data/copyright.xml, the About Us text for the player.
#pragma once

#include "book/ThemeCatalogue.h"

#include <QString>

#include <optional>

// What the writers need to know about the open book.
struct BookConfigContext
{
    QString ProjectFolder;   // the book folder; pages, pictures and copyright.xml go here
    QString TemplateFolder;  // holds the player pages main.html and smain.html
    QString ProgramFolder;   // holds images/logo-poweredby.png, the default branding logo
    QString SettingsFile;    // the project file, else the program settings file
    int PageWidth = 0;       // size in pixels of the picture shown as the right page
    int PageHeight = 0;
    QString BookTitle;       // the book-name box; a non-empty BookName key fills it when empty
    QString LastSourceFile;  // the last imported PDF, offered for download before PDFFileName
    ThemeRoots Themes;       // the theme catalogue and theme folders of the Theme key
};

// The text a player reads from password when the book has none.
inline constexpr const char *kNoPasswordMark = "Vox-Blank";

// Rewrites the attributes of bookInfoFile (it is edited where it lies; the
// files it refers to go into the project folder) and writes copyright.xml.
// The document is checked first (root bookinfo with leftmenu and bottommenu)
// and nothing at all changes when it fails the check. *startPage is "1", or
// the StartPageNumber key once the document passed the check. True without a
// change when bookInfoFile does not exist. Last, the chosen theme is applied
// (ThemeApplication.h); a theme that cannot be applied leaves the book's
// theme as it was and does not fail the write.
[[nodiscard]] bool WriteBookInfoXml(const BookConfigContext &book, const QString &bookInfoFile, QString *startPage,
                                    QString *errorText = nullptr);

// The entry the rest of the program calls: WriteBookInfoXml, then the sound
// switches (a failure there is logged, the book still opens) and the
// player's default language, both in the project folder. False with the
// reason when the book configuration or the language default fails.
[[nodiscard]] bool WriteBookConfig(const BookConfigContext &book, const QString &bookInfoFile, QString *startPage,
                                   QString *errorText = nullptr);

// The page the player opens on: the StartPageNumber key of the settings
// file, its default when missing.
QString BookStartPage(const QString &settingsFile);

// An attribute of the root element of a bookinfo.xml as it stands (empty
// when the root lacks it); nothing when the document cannot be read or has
// no bookinfo root.
std::optional<QString> BookInfoRootAttribute(const QString &bookInfoFile, const char *name);

// data/copyright.xml of the project folder: "<copyright>", the text as
// CDATA, "</copyright>", each line ended by CR LF, UTF-8 with a byte order
// mark and no declaration. A "]]>" in the text is split over two sections and
// characters XML cannot carry are left out, so the document stays well-formed.
[[nodiscard]] bool WriteCopyrightXml(const QString &projectFolder, const QString &text, QString *errorText = nullptr);

// Text as XML 1.0 can carry it: control characters other than tab, line
// feed and carriage return, lone surrogates, U+FFFE and U+FFFF are left out.
QString XmlSafeText(const QString &text);
