/*
 * Finds the reason text for a command in layers. Unlisted commands have none; every listed command
 * first needs Design, and page sources need nothing more. Book commands then need an open book,
 * and after that the condition of each single command in WhatTheBookLacks.
 */
#include "ui/CommandReasons.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Pages come in Design only; they need no book.
constexpr CommandId kPageSources[] = {CommandId::AddPDF, CommandId::AddSWFFiles, CommandId::AddImageFiles,
                                      CommandId::SwitchPDF};

// The commands that work on an open book.
constexpr CommandId kBookCommands[] = {
    CommandId::Save, CommandId::SaveAs, CommandId::Contents, CommandId::Bookmarks, CommandId::Library,
    CommandId::AddAudio, CommandId::AddLink, CommandId::AddVideo, CommandId::AddYouTubeVideo, CommandId::AddFlash,
    CommandId::AddButton, CommandId::AddPicture, CommandId::AddGallery, CommandId::DeleteLeftPage,
    CommandId::DeleteRightPage, CommandId::PageOrder, CommandId::EditViewText, CommandId::ShowToolBox,
    CommandId::Copy, CommandId::Paste, CommandId::Delete};

// Linear search over a fixed array; the lists are short and known at compile time.
template <size_t N>
bool In(const CommandId (&list)[N], CommandId id)
{
    return std::find(std::begin(list), std::end(list), id) != std::end(list);
}

// What the command needs beyond an open book in Design.
QString WhatTheBookLacks(CommandId id, const CommandSituation &s)
{
    // Commands without a case here need nothing beyond the open book.
    switch (id) {
    case CommandId::Save:
        return s.Unsaved ? QString() : QStringLiteral("No changes to save");
    case CommandId::Copy:
    case CommandId::Delete:
        return s.Selection ? QString() : QStringLiteral("Select an object on the page first");
    case CommandId::Paste:
        return s.ObjectsCopied ? QString() : QStringLiteral("Copy an object on the page first");
    case CommandId::DeleteLeftPage:
        return s.LeftPage ? QString() : QStringLiteral("No page on the left of this spread");
    case CommandId::DeleteRightPage:
        return s.RightPage ? QString() : QStringLiteral("No page on the right of this spread");
    default:
        return {};
    }
}

} // namespace

bool FollowsSituation(CommandId id) { return In(kPageSources, id) || In(kBookCommands, id); }

QString WhyCommandIsOff(CommandId id, const CommandSituation &s)
{
    if (!FollowsSituation(id))
        return {};
    // Checked before everything else, so outside Design the mode is always the reason given, even
    // when other conditions also fail.
    if (!s.Design)
        return QStringLiteral("Switch to Design first");
    if (In(kPageSources, id))
        return {};
    // Example: AddAudio with Design on, Editing off and Importing on gives "Wait until the pages
    // are imported"; with Importing off it gives "Load PDF or images first".
    if (!s.Editing)
        return s.Importing ? QStringLiteral("Wait until the pages are imported")
                           : QStringLiteral("Load PDF or images first");
    return WhatTheBookLacks(id, s);
}
