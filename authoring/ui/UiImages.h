// Interface pictures read from the program folder's "images/ui/" folder.
#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// The folder of interface pictures: ProgramFolder() + "images/ui/".
QString UiImageFolder();

// One picture per name, in order, read from folder (trailing "/"). A file
// that is missing or unreadable takes the picture before it again (a null
// image for the first), so every name keeps its slot index.
QList<QImage> LoadPictureSlots(const QString &folder, const QStringList &names);

// The sixteen pictures of the command bar, in slot order.
QStringList ToolImageFileNames();
