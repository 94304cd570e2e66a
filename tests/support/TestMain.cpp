// Shared main of every test program: a private home for the run (config,
// data and temporary folders), an offscreen Qt application, then the tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>

int main(int argc, char **argv)
{
    QTemporaryDir home(QDir::tempPath() + "/quillora-test-XXXXXX");
    if (!home.isValid())
        return 2;
    const QString root = home.path();
    for (const char *sub : {"config", "data", "tmp", "documents"})
        QDir(root).mkpath(sub);
    setenv("XDG_CONFIG_HOME", qPrintable(root + "/config"), 1);
    setenv("XDG_DATA_HOME", qPrintable(root + "/data"), 1);
    setenv("TMPDIR", qPrintable(root + "/tmp"), 1);
    setenv("XDG_DOCUMENTS_DIR", qPrintable(root + "/documents"), 1);
    setenv("HOME", qPrintable(root), 1);
    if (!getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    ::testing::InitGoogleTest(&argc, argv);
    // Qt WebEngine, which the player control's tests start, needs it before the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
