// The shared helper routines of the authoring program and the player:
// folder walks, archives, downloads, video preview pictures, the trust file
// and the scrambler live in their own headers, gathered here; the text and
// colour routines are declared below. Paths use "/"; text is UTF-8 throughout.
#pragma once

#include "common/AppPaths.h"
#include "common/Download.h"
#include "common/FlashTrust.h"
#include "common/Folders.h"
#include "common/Scrambler.h"
#include "common/VideoThumbnail.h"
#include "common/ZipFolder.h"

#include <QString>

#include <cstdint>

// A file or folder name made from a title: ":" "\" "/" "*" double quote ">"
// and "," are removed; blank "?" "<" "|", control characters (line breaks
// among them) and the leading dots become "_"; the result is cut to its first
// 90 characters, and then to at most kMaxFileNameBytes bytes of UTF-8 at a
// character boundary (a letter with its marks is one character), so that
// the name with what is added to it (a temporary copy of
// "<name>_Fixed.epub") fits a file system's 255. A title that keeps no whole
// character gives "_", so the name is never empty, hidden, "." or "..",
// unless the title is empty. Every file
// name made from a book title goes through here; the title itself is shown
// as given.
QString MakeValidFileName(const QString &Text);
constexpr int kMaxFileNameBytes = 200;

// Colours are held as a 32-bit value with red in the low byte, green in the
// second and blue in the third; the top byte is not part of the colour.
using TColor = uint32_t;

// "#RRGGBB " (upper-case digits, one trailing blank). bookinfo.xml and the
// gallery background keep the blank; the other writers trim it.
QString ColorToHtml(TColor Color);

// Reads "#RRGGBB" after removing every "#", blank and double quote; a pair
// that is missing or not hexadecimal counts as 0.
TColor HtmlToColor(const QString &Text);

// The text between the first StartMarker and the following EndMarker, trimmed
// of blanks and control characters. "#13" and "#10" in a marker stand for CR
// and LF. An empty StartMarker starts at the first character; an empty
// EndMarker matches at once. When the end is missing the result is empty,
// except for the end marker "#13#10", which then takes the rest of the text.
QString ExtractBetween(const QString &Text, const QString &StartMarker, const QString &EndMarker);

// The lines of a UTF-8 text file (a leading byte order mark skipped) joined
// with CR LF, no line break after the last line. On a read error the result
// is empty, *ok false and *errorText says why.
QString LoadTextFile(const QString &FileName, bool *ok = nullptr, QString *errorText = nullptr);

// Writes Text as UTF-8 (after EF BB BF when WithBom) as the whole new content
// of the file. An empty Text writes nothing and leaves an existing file as it
// is. False with *errorText when the file cannot be written.
bool SaveTextUtf8(const QString &FileName, const QString &Text, bool WithBom, QString *errorText = nullptr);
