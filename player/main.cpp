// The vornel program entry: the offline player plays the book that its own
// program file carries, then removes what it unpacked.
#include "common/PlayerControl.h"
#include "common/TerminationSignals.h"
#include "player/MainFrm.h"
#include "player/OutsideAddresses.h"
#include "player/PlayerMessages.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibrary>

#include <cstdio>
#include <unistd.h>

namespace {

// The player control of the authoring program, from its library: beside the
// program, else where the build or the installation put it (a package runs
// from wherever the publication lies). Links out of the book go to the desktop.
PlayerControl *LoadWebPlayerControl(QWidget *parent)
{
    // Chromium's sandbox does not start for root; read when WebEngine starts.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    QStringList folders{QCoreApplication::applicationDirPath()};
    folders += QStringLiteral(VORNEL_LIBRARY_FOLDERS).split(':', Qt::SkipEmptyParts);
    using Create = PlayerControl *(*)(QWidget *);
    for (const QString &folder : folders) {
        const QString file = folder + QStringLiteral("/libquillora_webplayer.so");
        if (!QFileInfo(file).isFile())
            continue;
        static QLibrary library;
        library.setFileName(file);
        if (const auto create = reinterpret_cast<Create>(library.resolve("CreateWebPlayerControl"))) {
            PlayerControl *control = create(parent);
            using SetOpener = void (*)(PlayerControl *, void (*)(const QUrl &));
            if (const auto setOpener = reinterpret_cast<SetOpener>(library.resolve("SetWebPlayerOpenOutside")))
                setOpener(control, OpenOutsideAddress);
            return control;
        }
        std::fprintf(stderr, "vornel: %s\n", qPrintable(library.errorString()));
    }
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    // Qt WebEngine shares its drawing contexts with the application's.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vornel"));
    BoxPlayerMessages messages;
    TMainForm form(LoadWebPlayerControl, messages);
    // A logout or a service manager ends the player as its Exit does, so
    // the unpacked book is removed.
    OnTerminationSignal(&form, [&form] {
        form.close();
        QCoreApplication::exit(0);
    });
    form.showMaximized();
    if (!form.PlayBook(QCoreApplication::applicationFilePath()))
        return 1;
    return QApplication::exec();
}
