// The import settings as the PDF import reads them from the book's settings file.
#include "book/ImportSettings.h"
#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

// Every key is read from the Settings section of the book's file; a missing file gives the
// defaults for all of them.
TEST(ImportSettings, ReadsEveryKeyAndFallsBackToTheDefaults)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("book.qlp");

    // A missing file gives the defaults.
    TImportSettings s = TImportSettings::Read(file);
    EXPECT_EQ(s.Dpi, 150);
    EXPECT_EQ(s.ImageQuality, 76);
    // The default layout choice maps to mode 2, like choice 0.
    EXPECT_EQ(s.LayoutMode(), 2);
    EXPECT_EQ(s.TextDirection, 0);
    EXPECT_EQ(s.VectorProfile, 0);
    EXPECT_TRUE(s.ImportTable && s.ImportLinks);
    EXPECT_EQ(s.LinkStyle.RolloutColor, 65535);
    EXPECT_EQ(s.LinkStyle.RolloverOpacity, 30);
    EXPECT_FALSE(IsVectorOutput(file));
    EXPECT_TRUE(IsImportTable(file));
    EXPECT_TRUE(IsImportLinks(file));

    IniFile ini(file);
    // Values are written as strings. "$FF00" checks that a dollar prefix is read as hexadecimal,
    // giving 0xFF00.
    const struct { const char *key, *value; } values[] = {
        {"DPI", "200"}, {"ImageQuality", "90"}, {"PDFLayout", "2"}, {"TextDirection", "1"},
        {"VectorProfile", "1"}, {"VectorOutput", "1"}, {"ImportTable", "0"}, {"ImportLinks", "0"},
        {"DefaultRolloutColor", "255"}, {"DefaultRolloverColor", "$FF00"}, {"DefaultRolloutOpacity", "20"},
        {"DefaultRolloverOpacity", "40"}, {"DefaultRolloverText", "Open"},
    };
    for (const auto &v : values)
        ASSERT_TRUE(ini.WriteString("Settings", v.key, v.value));
    s = TImportSettings::Read(file);
    EXPECT_EQ(s.Dpi, 200);
    EXPECT_EQ(s.ImageQuality, 90);
    // Layout choice 2 gives mode 1.
    EXPECT_EQ(s.LayoutMode(), 1);
    EXPECT_EQ(s.TextDirection, 1);
    EXPECT_EQ(s.VectorProfile, 1);
    EXPECT_EQ(s.VectorOutput, 1);
    EXPECT_FALSE(s.ImportTable || s.ImportLinks);
    EXPECT_EQ(s.LinkStyle.RolloutColor, 255);
    EXPECT_EQ(s.LinkStyle.RolloverColor, 0xFF00);
    EXPECT_EQ(s.LinkStyle.RolloutOpacity, 20);
    EXPECT_EQ(s.LinkStyle.RolloverOpacity, 40);
    EXPECT_EQ(s.LinkStyle.RolloverText, "Open");
    // The free functions read the same keys from the file and agree with Read.
    EXPECT_TRUE(IsVectorOutput(file));
    EXPECT_FALSE(IsImportTable(file));
    EXPECT_FALSE(IsImportLinks(file));
}

TEST(ImportSettings, LayoutModeOfEachPdfLayoutChoice)
{
    // Choice 1 maps to mode 0 and choice 2 to mode 1; choices 0 and 3 and the out-of-range -1 all
    // map to mode 2.
    const struct { int layout, mode; } cases[] = {{0, 2}, {1, 0}, {2, 1}, {3, 2}, {-1, 2}};
    for (const auto &c : cases) {
        TImportSettings s;
        s.PDFLayout = c.layout;
        EXPECT_EQ(s.LayoutMode(), c.mode) << c.layout;
    }
}
