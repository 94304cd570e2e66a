// The built program run as a conversion (-o OUT -t TITLE file.pdf) in a
// private home with no display at all (no DISPLAY, WAYLAND_DISPLAY or
// QT_QPA_PLATFORM): the home, the three-page linked PDF it converts, the
// output folder and the program settings before the run.
#pragma once

#include "HelperStart.h"
#include "LinkPdfFixture.h"
#include "PrivateHome.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <utility>

class ConversionRunFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        root = home.path();
        env = PrivateHomeEnvironment(root);
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(name);
        pdf = root + "/linked book.pdf";
        ASSERT_TRUE(pdffixture::WriteLinkPdf(pdf, pdffixture::LinkedBookLayout()));
        out = root + "/out/";
    }

    // The program settings file before the run (the publish choices), e.g.
    // "[Options]\nCreateEBook=1\n".
    void WriteProgramSettings(const QByteArray &text)
    {
        QDir(root).mkpath("config/Quillora");
        QFile ini(root + "/config/Quillora/Quillora.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(text);
    }

    // The program run with arguments to its end: the exit status (-1: it
    // did not end or crashed) and stderr.
    std::pair<int, QByteArray> Convert(const QStringList &arguments)
    {
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(testpaths::binDir() + "/quillora", arguments);
        if (!HelperStarted(program, QStringLiteral("the program")) || !program.waitForFinished(240000)) {
            program.kill();
            program.waitForFinished(10000);
            return {-1, "the program did not end: " + program.readAllStandardError()};
        }
        const int status = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
        return {status, program.readAllStandardError()};
    }

    QTemporaryDir home;
    QString root, pdf, out;
    QProcessEnvironment env;
};
