// The quillora program entry: a converting run works without a window (and
// beside an open instance); every other start is one instance per user,
// then the main window.
#include "book/MakerInfo.h"
#include "book/Prompter.h"
#include "common/RunOwnedEntries.h"
#include "common/TerminationSignals.h"
#include "common/WebEngineSandbox.h"
#include "pages/CommandLine.h"
#include "pages/MetafilePicture.h"
#include "publishing/CommandLineConversion.h"
#include "publishing/PublicationStaging.h"
#include "ui/MainFrm.h"
#include "ui/SingleInstance.h"
#include "ui/WidgetPrompter.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLibrary>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <malloc.h>

namespace {

// The player control from its library beside the program, loaded on the
// first preview. Null, after saying why, when it cannot be loaded.
PlayerControl *LoadWebPlayerControl(QWidget *parent)
{
    LeaveWebEngineSandboxForRoot();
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

// A metafile drawing that was given up (Cancel, a termination signal) runs
// on until it finishes and cannot be stopped: the program ends without
// waiting for it, its folders removed, before the fonts and libraries it
// draws with go.
void EndNowIfDrawingsRun(int status)
{
    if (MetafileDrawingsLeft() == 0)
        return;
    RemoveRunFolders();
    std::fflush(nullptr);
    std::_Exit(status);
}

QStringList ArgumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// A run that publishes and ends the program (not a project, not ADD).
bool IsConvertingRun(const QStringList &arguments)
{
    return arguments.size() > 1 && !IsProjectArgument(arguments.first()) &&
           ParseCommandLine(arguments, QString()).Mode != kAddRun;
}

// No widget, and the offscreen platform: the run needs no display, and
// nobody is there to answer a question. A GUI application all the same,
// for its fonts: text in the pages' pictures (metafiles) is drawn with them.
int RunConversion(int argc, char **argv, const QStringList &arguments)
{
    // The platform asks for the user's runtime folder, which a run from cron
    // or ssh lacks: Qt would warn on stderr and leave a folder of its own in
    // the temporary folder. The run's private folder serves, and goes with it.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString run = RunFolder();
        const QString runtime = run + QStringLiteral("runtime");
        if (!run.isEmpty() && QDir().mkpath(runtime) &&
            QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    std::vector<char *> withPlatform(argv, argv + argc);
    char platformOption[] = "-platform", offscreen[] = "offscreen";
    withPlatform.insert(withPlatform.begin() + 1, {platformOption, offscreen});
    int count = int(withPlatform.size());
    withPlatform.push_back(nullptr);
    QGuiApplication app(count, withPlatform.data());
    QCoreApplication::setApplicationName("Quillora");
    SetApplicationTitle(QStringLiteral("Quillora"));
    SetPrompter(&LoggingPrompter());
    int status = kRunFailed;
    {
        TCommandLineConversion conversion;
        OnTerminationSignal(&app, [&conversion] { conversion.Cancel(); });
        status = conversion.Run(arguments);
    }
    EndNowIfDrawingsRun(status);
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    // Before anything else: a signal during start-up ends the run as a cancel.
    InstallTerminationSignals();
    const QStringList arguments = ArgumentsOf(argc, argv);
    switch (InfoRequest(arguments)) {
    case TInfoRequest::Help:
        std::fputs(CommandLineHelp().toLocal8Bit().constData(), stdout);
        return 0;
    case TInfoRequest::Version:
        std::printf("%s\n", ProductNameAndVersion().toLocal8Bit().constData());
        return 0;
    case TInfoRequest::None:
        break;
    }
    // Every render thread makes and frees page pictures of several megabytes,
    // page after page: keep such blocks in the heap for the next page instead
    // of mapping fresh memory from the system each time (its page faults and
    // zeroing cost more than the drawing of many pages).
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    // A thread's heap gives memory back only from its top, and only when more
    // than this is free there: above one page's pictures, so that pages do
    // not map their buffers afresh, but low enough that a heap does not keep
    // the most its thread ever held (a book's heaviest pages, then the
    // pictures for phones) through the rest of the publication. It keeps a
    // few megabytes free at its top when it gives back.
    mallopt(M_TRIM_THRESHOLD, 16 << 20);
    mallopt(M_TOP_PAD, 4 << 20);
    if (IsConvertingRun(arguments))
        return RunConversion(argc, argv, arguments);
    // Qt WebEngine, loaded with the first preview, shares its drawing
    // contexts with the application's: set before the application is made.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quillora");
    InstallWidgetPrompter();
    // Nobody can answer a box without a screen: messages go to stderr.
    if (RunsWithoutScreen())
        SetPrompter(&LoggingPrompter());
    OpenInstanceMapping();
    if (RestorePreviousInstance([]() -> QWidget * { return MainForm; })) {
        // The running instance came forward; this start ends here.
        CloseInstanceMapping();
        return 0;
    }
    SetApplicationTitle(QStringLiteral("Quillora"));
    // Commits that killed runs left under way are finished or rolled back
    // before the window works on anything.
    FinishCommitsOfEndedRuns();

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
            if (form.CommandLineStatus() != 0)
                result = form.CommandLineStatus();
        }
    }
    CloseInstanceMapping();
    EndNowIfDrawingsRun(result);
    return result;
}
