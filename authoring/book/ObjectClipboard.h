// The clipboard text of copied page objects: a line naming the book they
// come from, then one item per object, each a kind prefix ("LinkID=",
// "VideoID=", "ButtonID=", "AudioID=", "GalleryID="), the record's Id in
// decimal and a comma. Only ids travel; a paste clones the records of the
// open book, so text from another book (or any other program) pastes nothing.
#pragma once

#include "book/ObjectPlacement.h"

#include <QString>

#include <vector>

struct ClipboardItem
{
    ObjectKind Kind = ObjectKind::Link;
    int Id = 0;

    friend bool operator==(const ClipboardItem &, const ClipboardItem &) = default;
};

// The prefix of an item of the kind.
QString ClipboardPrefix(ObjectKind kind);

// The text for the items, tagged with the book (its folder).
QString ObjectClipboardText(const QString &bookFolder, const std::vector<ClipboardItem> &items);

// The items of a text copied from the same book, in text order; empty for
// another book's text or text without the tag. An id that is not a plain
// decimal number of at most 31 bits is skipped; an item without its final
// comma reads up to the end of the text.
std::vector<ClipboardItem> ParseObjectClipboard(const QString &text, const QString &bookFolder);
