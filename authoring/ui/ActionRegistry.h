// The main window's commands, one QAction each. The menu bar, the command
// bar, the page view's pop-up menu, the drop-downs and the Insert tool box all
// show that same action, so a command's enabled state, tips, shortcut and
// check state are set in one place and every place follows.
#pragma once

#include <QHash>
#include <QString>

#include <array>
#include <optional>

class QAction;

enum class CommandId {
    // File
    New, Open, Save, SaveAs, CloseProject, Exit,
    // Edit
    Copy, Paste, Delete, DeleteLeftPage, DeleteRightPage, PageOrder, EditViewText,
    // View
    Design, Preview, Publish, FirstPage, PreviousPage, NextPage, LastPage, ZoomLeftPage, ZoomRightPage,
    ShowToolBox,
    // Insert
    AddPDF, AddSWFFiles, AddImageFiles, SwitchPDF, Contents, Bookmarks, Library, AddAudio, AddLink, AddVideo,
    AddYouTubeVideo, AddFlash, AddButton, AddPicture, AddGallery,
    // Settings
    Options, ShowTextLabel, ShowQuickStart,
    // Help
    Help, FAQ, Lisence, Contactus, Homepage, About,
    Count
};

inline constexpr int CommandCount = int(CommandId::Count);

// Every command id, in menu order.
std::array<CommandId, CommandCount> AllCommandIds();

// The name of the command's action: its menu item's name ("mniAddLink").
QString CommandName(CommandId id);

class ActionRegistry
{
public:
    // Takes the action of a command and names it after the command. A second
    // action for an id, or one action for two ids, is refused (false, the
    // action left as it was): twins would have to be kept in step by hand.
    bool Register(CommandId id, QAction *action);
    QAction *Action(CommandId id) const;  // null while none is registered
    std::optional<CommandId> IdOf(const QAction *action) const;

private:
    std::array<QAction *, CommandCount> FActions{};
    QHash<const QAction *, CommandId> FIds;
};
