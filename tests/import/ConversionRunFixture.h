// The built program run as a conversion (-o OUT -t TITLE file.pdf) in a
// private home with no display at all (no DISPLAY, WAYLAND_DISPLAY or
// QT_QPA_PLATFORM): the home, the three-page linked PDF it converts, the
// output folder and the program settings before the run.
#pragma once

#include "LinkPdfFixture.h"
#include "PrivateHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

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

    QTemporaryDir home;
    QString root, pdf, out;
    QProcessEnvironment env;
};
