// The vornel program entry: the offline player plays the book that its own
// program file carries, then removes what it unpacked.
#include "common/TerminationSignals.h"
#include "player/MainFrm.h"
#include "player/PlayerMessages.h"
#include "player/WebPlayerLibrary.h"

#include <QApplication>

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
