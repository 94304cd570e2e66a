/*
 * Looks for the web player library first beside the program, then in each folder the build lists.
 * It makes the control with the first copy whose creating function resolves; handing that control
 * the outside-address opener is optional.
 */
#include "player/WebPlayerLibrary.h"

#include "common/PlayerControl.h"
#include "common/WebEngineSandbox.h"
#include "player/OutsideAddresses.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

#include <cstdio>

PlayerControl *LoadWebPlayerControl(QWidget *parent)
{
    LeaveWebEngineSandboxForRoot();
    QStringList folders{QCoreApplication::applicationDirPath()};
    // VORNEL_LIBRARY_FOLDERS is split at colons, with empty parts skipped.
    folders += QStringLiteral(VORNEL_LIBRARY_FOLDERS).split(':', Qt::SkipEmptyParts);
    using Create = PlayerControl *(*)(QWidget *);
    using SetOpener = void (*)(PlayerControl *, void (*)(const QUrl &));
    for (const QString &folder : folders) {
        const QString file = folder + QStringLiteral("/libquillora_webplayer.so");
        if (!QFileInfo(file).isFile())
            continue;
        // Static, so the library object outlives this call together with the control it made; a
        // later candidate folder reuses the same object.
        static QLibrary library;
        library.setFileName(file);
        if (const auto create = reinterpret_cast<Create>(library.resolve("CreateWebPlayerControl"))) {
            PlayerControl *control = create(parent);
            if (const auto setOpener = reinterpret_cast<SetOpener>(library.resolve("SetWebPlayerOpenOutside")))
                setOpener(control, OpenOutsideAddress);
            return control;
        }
        std::fprintf(stderr, "vornel: %s\n", qPrintable(library.errorString()));
    }
    std::fprintf(stderr, "vornel: libquillora_webplayer.so is not in %s\n", qPrintable(folders.join(", ")));
    return nullptr;
}
