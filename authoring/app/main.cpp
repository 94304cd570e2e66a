// The quillora program entry: one instance per user, then the main window.
#include "book/MakerInfo.h"
#include "book/Prompter.h"
#include "common/TerminationSignals.h"
#include "ui/MainFrm.h"
#include "ui/SingleInstance.h"
#include "ui/WidgetPrompter.h"

#include <QApplication>
#include <QLibrary>

#include <malloc.h>
#include <unistd.h>

namespace {

// The player control from its library beside the program, loaded on the
// first preview. Null, after saying why, when it cannot be loaded.
PlayerControl *LoadWebPlayerControl(QWidget *parent)
{
    // Chromium's sandbox does not start for root; read when WebEngine starts.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    using Create = PlayerControl *(*)(QWidget *);
    static QLibrary library(QCoreApplication::applicationDirPath() + QStringLiteral("/libquillora_webplayer.so"));
    const auto create = reinterpret_cast<Create>(library.resolve("CreateWebPlayerControl"));
    if (!create) {
        prompter().MessageBox(QStringLiteral("The book cannot be shown: %1").arg(library.errorString()),
                              ApplicationTitle(), TMsgButtons::Ok, TMsgIcon::Error);
        return nullptr;
    }
    return create(parent);
}

} // namespace

int main(int argc, char **argv)
{
    // Every render thread makes and frees page pictures of several megabytes,
    // page after page: keep such blocks in the heap for the next page instead
    // of mapping fresh memory from the system each time (its page faults and
    // zeroing cost more than the drawing of many pages).
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    // Qt WebEngine, loaded with the first preview, shares its drawing
    // contexts with the application's: set before the application is made.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quillora");
    InstallWidgetPrompter();
    OpenInstanceMapping();
    if (RestorePreviousInstance([]() -> QWidget * { return MainForm; })) {
        CloseInstanceMapping();
        return 0;  // the running instance came forward; this start ends here
    }
    SetApplicationTitle(QStringLiteral("Quillora"));

    int result = 1;
    {
        TMainForm form;
        form.CreatePlayerControl = LoadWebPlayerControl;
        if (!form.CreateError().isEmpty()) {
            prompter().MessageBox(form.CreateError(), ApplicationTitle(), TMsgButtons::Ok, TMsgIcon::Error);
        } else {
            // A logout or a service manager ends the program as Exit would,
            // without a question nobody is there to answer.
            OnTerminationSignal(&form, [&form] {
                form.CloseWithoutQuestion();
                QCoreApplication::exit(0);
            });
            form.show();
            result = QApplication::exec();
        }
    }
    CloseInstanceMapping();
    return result;
}
