// The built program run as a conversion (-o OUT -t TITLE file.pdf) in a
// private home without a display: the home, the three-page linked PDF it
// converts, the output folder and the program settings before the run.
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
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        pdf = root + "/book.pdf";
        ASSERT_TRUE(pdffixture::WriteLinkPdf(pdf, pdffixture::LinkedBookLayout()));
        out = root + "/out/";
    }

    // Quillora.ini as text, e.g. "[Options]\nCreateEBook=1\n".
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
