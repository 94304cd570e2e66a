/*
 * Keeps each command's QAction both ways: an array indexed by the command's number and a hash from
 * action back to id. Register is the only method that fills them.
 */
#include "ui/ActionRegistry.h"

#include <QAction>
#include <QtGlobal>

namespace {

// In the order of CommandId.
constexpr const char *kNames[CommandCount] = {
    "mniNew", "mniOpen", "mniSave", "mniSaveAs", "mniCloseProject", "mniClose",
    "mniCopy", "mniPaste", "mniDelete", "mniDeleteLeftPage", "mniDeleteRightPage", "mniPageOrder", "mniEditViewText",
    "mniDesign", "mniPreview", "mniPublish", "mniFirstPage", "mniPreviousPage", "mniNextPage", "mniLastPage",
    "mniZoomLeftPage", "mniZoomRightPage", "mniShowToolBox",
    "mniAddPDF", "mniAddSWFFiles", "mniAddImageFiles", "mniSwitchPDF", "mniContents", "mniBookmarks", "mniLibrary",
    "mniAddAudio", "mniAddLink", "mniAddVideo", "mniAddYouTubeVideo", "mniAddFlash", "mniAddButton",
    "mniAddPicture", "mniAddGallery",
    "mniOptions", "mniShowTextLabel", "mniShowQuickStart",
    "mniHelp", "mniFAQ", "mniLisence", "mniContactus", "mniHomepage", "mniAbout",
};

} // namespace

std::array<CommandId, CommandCount> AllCommandIds()
{
    std::array<CommandId, CommandCount> ids{};
    for (int i = 0; i < CommandCount; ++i)
        ids[i] = CommandId(i);
    return ids;
}

QString CommandName(CommandId id)
{
    const int i = int(id);
    // An id out of range, Count included, gives an empty name.
    return i >= 0 && i < CommandCount ? QString::fromLatin1(kNames[i]) : QString();
}

bool ActionRegistry::Register(CommandId id, QAction *action)
{
    const int i = int(id);
    if (!action || i < 0 || i >= CommandCount)
        return false;
    // Both directions are checked before anything changes, so a refusal leaves the array, the hash
    // and the action's name as they were.
    if (FActions[i] || FIds.contains(action)) {
        qWarning("A second action for the command %s was refused", qPrintable(CommandName(id)));
        return false;
    }
    FActions[i] = action;
    FIds.insert(action, id);
    action->setObjectName(CommandName(id));
    return true;
}

QAction *ActionRegistry::Action(CommandId id) const
{
    const int i = int(id);
    // The same range check as CommandName; an id out of range gives null instead of reading past
    // the array.
    return i >= 0 && i < CommandCount ? FActions[i] : nullptr;
}

std::optional<CommandId> ActionRegistry::IdOf(const QAction *action) const
{
    const auto it = FIds.constFind(action);
    if (it == FIds.constEnd())
        return std::nullopt;
    // An action that was never registered, or a null one, gives nullopt.
    return *it;
}
