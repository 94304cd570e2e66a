// The conversion without a window run in this process: Run returns when the
// run has ended, whether it ended at once or later, from the last import's
// end after the render jobs' reports came through the event loop.
#include "ImportTestSupport.h"
#include "PdfFixtures.h"
#include "pages/CommandLineRun.h"
#include "publishing/CommandLineConversion.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

using namespace importtest;

TEST(ConversionRun, RunReturnsWhenTheRunEnds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path() + "/";
    ASSERT_TRUE(pdffixture::MakeCairoPdf(root + "a.pdf", {QSizeF(300, 400), QSizeF(300, 400), QSizeF(300, 400)}));

    struct Case
    {
        const char *name;
        QStringList arguments;
        int status;
    };
    const Case cases[] = {
        {"nothing to import: ends before its loop", {"-o", root + "usage"}, kRunFailed},
        {"a PDF: ends from its last page report", {"-o", root + "out", "-t", "Trip", root + "a.pdf"}, kRunSucceeded},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A run whose end never quit its loop would wait for ever: the watch
        // ends every loop after a generous time, and the test fails.
        bool watchFired = false;
        QTimer watch;
        watch.setSingleShot(true);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            watchFired = true;
            QCoreApplication::exit(1);
        });
        watch.start(120000);

        TCommandLineConversion conversion;
        int ends = 0;
        QObject::connect(&conversion, &TCommandLineConversion::ended, [&](int status) {
            ++ends;
            EXPECT_EQ(status, c.status);
        });
        EXPECT_EQ(conversion.Run(c.arguments), c.status);
        EXPECT_FALSE(watchFired);
        EXPECT_EQ(ends, 1);
    }
    EXPECT_TRUE(QFileInfo(root + "out/index.html").isFile());
    EXPECT_TRUE(QFileInfo(root + "out/content/pages/page3.jpg").isFile());
    EXPECT_FALSE(QFileInfo::exists(root + "usage"));
}
