/*
 * Locates the interface pictures and loads them into fixed slots, and lists the command bar's
 * sixteen file names in slot order.
 */
#include "ui/UiImages.h"

#include "common/AppPaths.h"

QString UiImageFolder() { return ProgramFolder() + QStringLiteral("images/ui/"); }

QList<QImage> LoadPictureSlots(const QString &folder, const QStringList &names)
{
    QList<QImage> pictures;
    QImage previous;
    for (const QString &name : names) {
        QImage picture(folder + name);
        // previous carries over every missing name, so two unreadable files in a row both repeat
        // the last readable picture.
        if (!picture.isNull())
            previous = picture;
        pictures.append(previous);
    }
    return pictures;
}

QStringList ToolImageFileNames()
{
    return {"new.ico", "open.ico", "save.ico", "addpdf.ico", "toc.ico", "bookmark.ico",
            "audio.ico", "link.ico", "video.ico", "button.ico", "picture.ico", "design.ico",
            "preview.ico", "publish.ico", "settings.ico", "help.ico"};
}
