/*
 * Tests the window-placement helpers: reading and writing the [Main] bounds and Maximized flag in
 * an INI file, keeping the title bar on the work area, deciding whether a frame fills the work
 * area, the toolbar-label and welcome options, the status-bar hint, and the interface picture
 * slots. The read tests are parameterised: each case writes its own [Main] lines to a temporary
 * file and compares every field of the result.
 */
#include "book/WindowPlacement.h"
#include "common/IniFile.h"
#include "ui/UiImages.h"

#include "MainWindowTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// One read case, where name also becomes the gtest parameter name and so must be unique and usable
// as an identifier.
struct PlacementCase
{
    const char *name;
    const char *mainSection;  // lines of [Main], "" for none
    QSize screen;
    TWindowPlacement expected;
};

class WindowPlacementTest : public ::testing::TestWithParam<PlacementCase>
{
};

TEST_P(WindowPlacementTest, ReadsStoredValuesOrDefaults)
{
    const PlacementCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.path() + "/p.ini";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // An empty mainSection still creates the file, but without any section, so every value falls
    // back to its default.
    if (*c.mainSection)
        f.write(QByteArray("[Main]\r\n") + c.mainSection);
    f.close();

    const TWindowPlacement p = ReadWindowPlacement(IniFile(path), c.screen);
    EXPECT_EQ(p.Left, c.expected.Left);
    EXPECT_EQ(p.Top, c.expected.Top);
    EXPECT_EQ(p.Width, c.expected.Width);
    EXPECT_EQ(p.Height, c.expected.Height);
    EXPECT_EQ(p.Maximized, c.expected.Maximized);
}

// Unstored positions centre the window: (1920 - 820) / 2 = 550 and (1080 - 500) / 2 = 290. The odd
// screen gives 1101 / 2 = 550, and the narrow one gives (801 - 820) / 2 = -9. In the sized case,
// (1920 - 1000) / 2 = 460 and (1080 - 700) / 2 = 190. Stored Left and Top are used as they are.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPlacementTest,
    ::testing::Values(
        // No section: 820 x 500, centred, maximised.
        PlacementCase{"none", "", QSize(1920, 1080), {550, 290, 820, 500, true}},
        // Odd differences are halved with the fraction cut off.
        PlacementCase{"odd", "", QSize(1921, 1081), {550, 290, 820, 500, true}},
        // A screen narrower than the window: the negative half is cut towards zero.
        PlacementCase{"narrow", "", QSize(801, 481), {-9, -9, 820, 500, true}},
        // Stored size centres with that size.
        PlacementCase{"sized", "Width=1000\r\nHeight=700\r\nMaximized=0\r\n", QSize(1920, 1080),
                      {460, 190, 1000, 700, false}},
        PlacementCase{"stored", "Left=10\r\nTop=20\r\nWidth=900\r\nHeight=650\r\nMaximized=1\r\n",
                      QSize(1920, 1080), {10, 20, 900, 650, true}}),
    [](const auto &info) { return std::string(info.param.name); });

// A maximised write changes only Maximized. The bounds 0,0,1920,1080 never reach the file, so the
// earlier restored bounds are still there to return to. The -1 defaults make a missing key fail
// the checks.
TEST(WindowPlacementWrite, MaximisedWritesOnlyMaximizedAndKeepsEarlierBounds)
{
    QTemporaryDir dir;
    IniFile ini(dir.path() + "/p.ini");
    WriteWindowPlacement(ini, {10, 20, 900, 650, false});
    WriteWindowPlacement(ini, {0, 0, 1920, 1080, true});

    EXPECT_EQ(ini.ReadString("Main", "Maximized", ""), "1");
    EXPECT_EQ(ini.ReadInteger("Main", "Left", -1), 10);
    EXPECT_EQ(ini.ReadInteger("Main", "Top", -1), 20);
    EXPECT_EQ(ini.ReadInteger("Main", "Width", -1), 900);
    EXPECT_EQ(ini.ReadInteger("Main", "Height", -1), 650);
}

TEST(WindowPlacementWrite, RestoredWindowWritesBoundsAndReadsThemBack)
{
    QTemporaryDir dir;
    IniFile ini(dir.path() + "/p.ini");
    // A restored write stores "0" and the bounds, and reading back keeps even a negative Left
    // without re-centring it.
    WriteWindowPlacement(ini, {-5, 7, 700, 610, false});
    const TWindowPlacement p = ReadWindowPlacement(ini, QSize(1024, 768));
    EXPECT_EQ(ini.ReadString("Main", "Maximized", ""), "0");
    EXPECT_EQ(p.Left, -5);
    EXPECT_EQ(p.Top, 7);
    EXPECT_EQ(p.Width, 700);
    EXPECT_EQ(p.Height, 610);
    EXPECT_FALSE(p.Maximized);
}

TEST(WindowPlacementFit, TitleBarStaysOnTheWorkArea)
{
    // The cases show the rules: Top is at least area top + frame top = 30 + 21 = 51, and at most
    // the area's bottom edge, 30 + 1050 = 1080. Left keeps 100 pixels of the 702-wide frame on the
    // area: -601 puts the frame at -602..100, and 1821 puts it at 1820..1920. A window already
    // well on the area is left where it is.
    const QRect area(0, 30, 1920, 1050);  // a panel above
    const QMargins frame(1, 21, 1, 1);
    struct Case
    {
        const char *name;
        QPoint stored, expected;
    } const cases[] = {
        {"one pixel under the panel", {100, 50}, {100, 51}},
        {"exactly below the panel", {100, 51}, {100, 51}},
        {"walked off the top", {99, -61}, {99, 51}},
        {"below the bottom", {100, 2000}, {100, 1080 - 21 + 21}},
        {"far left keeps a grip", {-5000, 300}, {-(700 + 2) + 100 + 1, 300}},
        {"far right keeps a grip", {5000, 300}, {1920 - 100 + 1, 300}},
        {"partly beside the screen stays", {-300, 300}, {-300, 300}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TWindowPlacement p = KeepTitleBarOnScreen({c.stored.x(), c.stored.y(), 700, 600, false}, area, frame);
        EXPECT_EQ(QPoint(p.Left, p.Top), c.expected);
        EXPECT_EQ(QSize(p.Width, p.Height), QSize(700, 600));
    }
    // No screen known: nothing to fit to.
    const TWindowPlacement none = KeepTitleBarOnScreen({-50, -50, 700, 600, false}, QRect(), frame);
    EXPECT_EQ(QPoint(none.Left, none.Top), QPoint(-50, -50));
}

TEST(WindowPlacementFit, AFrameCoveringTheWorkAreaFillsIt)
{
    const QRect area(0, 30, 1920, 1050);
    // A frame one pixel beyond the area on every side counts as filling it, and so does the area
    // itself. A frame one pixel short on the right does not, and nothing fills an empty area.
    EXPECT_TRUE(FillsWorkArea(QRect(-1, -1 + 30, 1922, 1052), area));
    EXPECT_TRUE(FillsWorkArea(area, area));
    EXPECT_FALSE(FillsWorkArea(area.adjusted(0, 0, -1, 0), area));
    EXPECT_FALSE(FillsWorkArea(QRect(100, 50, 700, 600), area));
    EXPECT_FALSE(FillsWorkArea(QRect(0, 0, 5000, 5000), QRect()));
}

TEST(ShellOptions, ToolbarLabelAndWelcomeDefaultOnAndSurviveWrites)
{
    QTemporaryDir dir;
    IniFile ini(dir.path() + "/p.ini");
    // Both options default to true on a missing file. The false is read back through a fresh
    // IniFile, which shows it reached the file, stored as "0".
    EXPECT_TRUE(ReadShowTextLabel(ini));
    EXPECT_TRUE(ReadShowWelcomeScreen(ini));
    WriteShowTextLabel(ini, false);
    EXPECT_FALSE(ReadShowTextLabel(IniFile(ini.FileName())));
    EXPECT_EQ(ini.ReadString("Main", "ShowTextLabel", ""), "0");
}

TEST(StatusHint, BlankBeforeTheHintAndEmptyForNone)
{
    // Empty stays empty. Any other hint gets exactly one leading blank, even when it already
    // starts with one.
    EXPECT_EQ(StatusHintText(""), "");
    EXPECT_EQ(StatusHintText("Add PDF"), " Add PDF");
    EXPECT_EQ(StatusHintText(" x"), "  x");
}

// ---- interface picture slots ----

TEST(PictureSlots, MissingFileRepeatsThePictureBeforeIt)
{
    // A slot whose file is missing, or cannot be read as a picture, repeats the picture of the
    // slot before it. A first slot with nothing before it is a null image.
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    ASSERT_TRUE(WritePicture(folder + "b.ico", Qt::red));
    ASSERT_TRUE(WritePicture(folder + "d.ico", Qt::blue));
    QFile broken(folder + "e.ico");  // there but not a picture: same as missing
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();

    const QList<QImage> pictures = LoadPictureSlots(folder, {"a.ico", "b.ico", "c.ico", "d.ico", "e.ico"});
    ASSERT_EQ(pictures.size(), 5);
    EXPECT_TRUE(pictures[0].isNull());  // nothing before the first
    EXPECT_EQ(pictures[1].pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(pictures[2].pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(pictures[3].pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(pictures[4].pixelColor(0, 0), QColor(Qt::blue));
}

TEST(PictureSlots, SixteenToolPicturesInSlotOrder)
{
    // The tool pictures come as 16 file names, and the checked positions fix the slot order.
    const QStringList names = ToolImageFileNames();
    ASSERT_EQ(names.size(), 16);
    EXPECT_EQ(names.first(), "new.ico");
    EXPECT_EQ(names[3], "addpdf.ico");
    EXPECT_EQ(names[14], "settings.ico");
    EXPECT_EQ(names.last(), "help.ico");
}

} // namespace
