/*
 * Exercises BookSettings as the model of a book's Settings section. The tests cover loading from
 * an INI file, saving in a fixed key order, clamping stored values, keys that depend on an option,
 * banner sections, templates without the password, and the choice of PDF offered for download. The
 * fixture gives each test a temporary directory: file writes raw bytes so a test controls exactly
 * what Load sees, loaded builds a fresh model from a path, and settingsLines reads the saved
 * section back in file order. Round trips always go through Save and a new Load, so a pass shows
 * both directions agree.
 */
#include "book/BookSettings.h"

#include "book/ImportSettings.h"
#include "common/AppPaths.h"
#include "common/Formats.h"
#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class BookSettingsTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;

    QString at(const QString &name) const { return dir.filePath(name); }
    // Creates the parent folders first, so nested names such as book/content/manual.pdf can be
    // written. A failed write is only an EXPECT, so the test goes on and the path is still
    // returned.
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = at(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        EXPECT_TRUE(WriteBytesFile(path, bytes));
        return path;
    }
    // Loads through a temporary IniFile and returns the model by value, so every call rereads the
    // file as it is now.
    static BookSettings loaded(const QString &path)
    {
        BookSettings s;
        s.Load(IniFile(path));
        return s;
    }
    // ReadSectionValues yields key=value strings in file order, which lets the default test check
    // the write order line by line.
    static QStringList settingsLines(const QString &path) { return IniFile(path).ReadSectionValues("Settings"); }
};

// What a save of the defaults writes, line by line in write order. The
// rollover keys are there because Import Links is on by default; the
// background music and the banner keys are not, their options being off.
QStringList defaultSettingsLines()
{
    // No maker's site is set: the addresses that default to it are empty.
    return {
        "TabIndex=0", "GutterShadow=1", "GutterShadowGrayed=0", "ViewType=0", "RightToLeft=0", "BookSize=10",
        "FlipSpeed=80", "Thickness=30", "AutoThickness=1", "TooltipColor=0", "TooltipTextColor=16777215",
        "ShowClicktoZoomTooltip=1", "ShowClicktoFlipTooltip=1", "BookmarkWidth=18", "BookmarkHeight=150",
        "BookmarkFontSize=10", "TableContentButton=1", "ThumbnailViewButton=1", "AboutUsButton=1", "Exit=0",
        "ShareButton=1", "ShareSocialNetworkButton=1", "PrintButton=1", "DownloadButton=0", "DownloadExe=0",
        "DownloadZip=0", "SaveAsPDFButton=1", "DownloadEntirePDF=0", "PDFFileName=", "IssuesButton=0",
        "SettingsButton=1", "BookmarkButton=1", "SearchButton=1", "FullScreenButton=1", "InformationButton=1",
        "Information=", "AutoFlipButton=1", "HighlightsButton=1", "NotesButton=1", "HelpButton=1",
        "HelpURL=", "ZoomButton=1", "AudioOnOff=0",
        "BackButton=0", "ForwardButton=0", "ShowToolbarBackground=0", "AutoHideBottomToolbar=1", "ShowArrow=0",
        "PromptFullScreen=0", "HardCover=0", "HorizontalToolbar=1", "VerticalToolbar=0", "DefaultZoomLevel=2",
        "ZoomNavigation=1", "ZoomMode=0", "ClickToZoom=0", "ZoomInAfterLoaded=0", "LimitTo100=0",
        "ShowNavigatorWhenZoom=1", "ShowLeftToolbarWhenZoom=1", "ShowBottomToolbarWhenZoom=1",
        "UseWheelToMovePage=1", "UseWheelToAdjustZoom=0", "WindowColor=4539717", "BackgroundColor=4539717",
        "ShowBackgroundImage=0", "BackgroundImage=", "BackgroundPosition=0", "PasswordProtection=0", "Password=",
        "GoogleAnalytics=0", "AnalyticsUA=", "ImportLinks=1", "DefaultRolloverColor=65535",
        "DefaultRolloverOpacity=30", "DefaultRolloutColor=65535", "DefaultRolloutOpacity=10",
        "DefaultRolloverText=", "ImportTable=1", "DPI=150", "ImageQuality=76", "VectorOutput=0", "VectorProfile=0",
        "PDFLayout=0", "TextDirection=0", "BookAuthor=", "CompanyName=", "CompanyLogo=", "CompanyURL=",
        "CompanyAddress=", "CompanyTel=", "CompanyEmail=", "ShowCopyrightInfo=1", "AboutUs=", "Language=English",
        "GenerateSEFiles=1", "ShowThumbnailBar=1", "StartPageNumber=1", "StartAutoFlip=0", "AutoFlipSeconds=5",
        "EnableFlippingSound=1", "EnableAudio=1", "EnableBackgroundMusic=0", "ShowLoadingImage=0",
        "LoadingImage=", "ShowAdvertisingTopbar=0", "ShowIntro=0", "IntroImage=", "IntroURL=", "DefaultIntro=0",
        "HideWhenOpened=1", "ShowBranding=1", "LogoImage=" + ProgramFolder() + "images/logo-poweredby.png",
        "LogoURL=", "ShowRightBanner=0", "Theme=0", "ThemeName=",
    };
}

TEST_F(BookSettingsTest, FileWithoutSettingsGivesEveryDefaultAndSavesThemInWriteOrder)
{
    // The source holds only an Options section, so every Settings key takes its default. The
    // Options key is not carried into the saved file, as the single-section check below confirms.
    const QString source = file("book.qzp", "[Options]\r\nLastPDFFileName=\r\n");
    const QString target = at("saved.ini");
    ASSERT_TRUE(loaded(source).Save(target));
    EXPECT_EQ(settingsLines(target), defaultSettingsLines());
    EXPECT_EQ(IniFile(target).ReadSections(), QStringList{"Settings"});

    // The defaults of the model and of a restore are the same.
    BookSettings changed = loaded(source);
    // An integer, a boolean option and a banner row are all changed, so RestoreDefaults is seen
    // resetting each kind of setting. The saved lines must again equal the default list.
    changed.SetInt("DPI", 42);
    changed.SetBool("ShowAdvertisingTopbar", true);
    changed.Banners(BannerPlace::Top) << BannerRow{};
    changed.RestoreDefaults();
    ASSERT_TRUE(changed.Save(at("restored.ini")));
    EXPECT_EQ(settingsLines(at("restored.ini")), defaultSettingsLines());
    EXPECT_TRUE(changed.Banners(BannerPlace::Top).isEmpty());
}

TEST_F(BookSettingsTest, EveryKindSurvivesSaveAndLoad)
{
    // Mixes CRLF breaks, non-ASCII letters and 3000 characters, so the round trip covers line
    // breaks, encoding and length at once.
    const QString longText = "First line\r\nSecond line \u00e4\u00f6\u00fc \u4e2d\r\n" + QString(3000, 'x');
    struct Number { const char *key; int value; };
    struct Text { const char *key; QString value; };
    // Every value differs from its default in the list above, so a load that ignored the file
    // would give a different number.
    const Number numbers[] = {
        {"HardCover", 1}, {"GutterShadow", 0}, {"AutoFlipSeconds", 17}, {"Thickness", 130},
        {"DefaultZoomLevel", 6}, {"BackgroundPosition", 4}, {"WindowColor", 0x123456}, {"Theme", 3},
    };
    // The password holds = and ;, the PDF name holds a space, and AboutUs is tried both long and
    // empty, so separators and emptiness must survive the file.
    const Text texts[] = {
        {"Password", "p=ss;word"}, {"PDFFileName", "/books/a b.pdf"}, {"AboutUs", longText},
        {"AboutUs", QString()}, {"Language", "Traditional Chinese"},
    };
    // Each value is saved from a fresh model and read by a fresh load, so nothing in memory
    // carries it across.
    for (const Number &n : numbers) {
        SCOPED_TRACE(n.key);
        BookSettings s;
        s.SetInt(n.key, n.value);
        ASSERT_TRUE(s.Save(at("round.ini")));
        EXPECT_EQ(loaded(at("round.ini")).Int(n.key), n.value);
    }
    for (const Text &t : texts) {
        SCOPED_TRACE(t.key);
        BookSettings s;
        s.SetText(t.key, t.value);
        ASSERT_TRUE(s.Save(at("round.ini")));
        EXPECT_EQ(loaded(at("round.ini")).Text(t.key), t.value);
    }
    // The About Us text is stored as one line of Base64.
    BookSettings s;
    s.SetText("AboutUs", "a\r\nb");
    ASSERT_TRUE(s.Save(at("about.ini")));
    // The Base64 form keeps the CRLF pair inside a single INI line.
    EXPECT_EQ(IniFile(at("about.ini")).ReadString("Settings", "AboutUs", ""), "YQ0KYg==");
}

TEST_F(BookSettingsTest, StoredValuesAreBroughtIntoRangeAndSavedSo)
{
    struct Case { const char *line; const char *key; QString shown; };
    // Load clamps each number into its range: 500 seconds become 100, DPI 0 becomes 1, and
    // unparsable DPI falls back to 150, while 0x20 is read as hexadecimal 32. Opacity -5 becomes
    // 0, and start page 5000 becomes 1000. Out-of-range enumerations become -1 and ShowArrow 7
    // reads as the boolean 1. An unknown language falls back to English, while a known one is
    // kept.
    const Case cases[] = {
        {"AutoFlipSeconds=500", "AutoFlipSeconds", "100"},
        {"DPI=0", "DPI", "1"},
        {"DPI=0x20", "DPI", "32"},
        {"DPI=many", "DPI", "150"},
        {"DefaultRolloverOpacity=-5", "DefaultRolloverOpacity", "0"},
        {"StartPageNumber=5000", "StartPageNumber", "1000"},
        {"ViewType=2", "ViewType", "-1"},
        {"ClickToZoom=-3", "ClickToZoom", "-1"},
        {"DefaultZoomLevel=7", "DefaultZoomLevel", "-1"},
        {"Theme=-2", "Theme", "-1"},
        {"ShowArrow=7", "ShowArrow", "1"},
        {"Language=Klingon", "Language", "English"},
        {"Language=Greek", "Language", "Greek"},
        {"AboutUs=Y*Q0K!Yg==", "AboutUs", "a\r\nb"},  // characters outside the alphabet are skipped
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const QString path = file("clamp.ini", QByteArray("[Settings]\r\n") + c.line + "\r\n");
        const BookSettings s = loaded(path);
        // Language and AboutUs are compared as text; every other key is compared as its number in
        // decimal.
        const bool text = c.key == QStringLiteral("Language") || c.key == QStringLiteral("AboutUs");
        EXPECT_EQ(text ? s.Text(c.key) : QString::number(s.Int(c.key)), c.shown);
        // AboutUs is left out of the save check because it is written back as Base64, not as the
        // decoded text.
        if (c.key != QStringLiteral("AboutUs")) {
            ASSERT_TRUE(s.Save(path));
            EXPECT_EQ(IniFile(path).ReadString("Settings", c.key, ""), c.shown);
        }
    }
}

TEST_F(BookSettingsTest, GrayedGutterShadowIsNotAlsoChecked)
{
    // When both flags are set on file, the grayed state wins and GutterShadow reads as false.
    const BookSettings s = loaded(file("g.ini", "[Settings]\r\nGutterShadow=1\r\nGutterShadowGrayed=1\r\n"));
    EXPECT_FALSE(s.Bool("GutterShadow"));
    EXPECT_TRUE(s.Bool("GutterShadowGrayed"));
}

TEST_F(BookSettingsTest, KeysOfAnOptionThatIsOffKeepTheirOldValuesInTheFile)
{
    struct Case { const char *option; QStringList keys; };
    const Case cases[] = {
        {"ImportLinks", {"DefaultRolloverColor", "DefaultRolloverOpacity", "DefaultRolloutColor",
                         "DefaultRolloutOpacity", "DefaultRolloverText"}},
        {"EnableBackgroundMusic", {"BackgroundMusic"}},
        {"ShowAdvertisingTopbar", {"TopBannerMode", "TopBannerPosition", "TopBannerCount"}},
        {"ShowRightBanner", {"RightBannerMode", "RightBannerPosition", "RightBannerCount"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.option);
        // Every dependent key starts as 9 on file. A save with the option off must leave each 9
        // untouched, and a save with it on must overwrite them with the model's own values.
        QByteArray old = "[Settings]\r\n";
        for (const QString &key : c.keys)
            old += key.toUtf8() + "=9\r\n";
        for (bool on : {false, true}) {
            // The file is rewritten for each state of the option, so the second save never sees
            // the first one's output.
            const QString path = file("cond.ini", old);
            BookSettings s;
            s.SetBool(c.option, on);
            ASSERT_TRUE(s.Save(path));
            for (const QString &key : c.keys) {
                const QString written = IniFile(path).ReadString("Settings", key, "missing");
                EXPECT_EQ(written == "9", !on) << key.toStdString() << " " << on;
            }
        }
    }
}

TEST_F(BookSettingsTest, BannerSectionsOfTheFileAreReplacedByTheRows)
{
    // Five TopBanner sections are on file, each with only ImageFile, so the rows' other fields
    // take their defaults, such as Duration 5 and Width 0.
    QByteArray five = "[Settings]\r\nShowAdvertisingTopbar=1\r\nTopBannerCount=5\r\n";
    for (int i = 0; i < 5; ++i)
        five += "[TopBanner" + QByteArray::number(i) + "]\r\nImageFile=/old" + QByteArray::number(i) + ".png\r\n";
    const QString path = file("banners.ini", five);

    BookSettings s = loaded(path);
    ASSERT_EQ(s.Banners(BannerPlace::Top).size(), 5);
    EXPECT_EQ(s.Banners(BannerPlace::Top)[4].ImageFile, "/old4.png");
    EXPECT_EQ(s.Banners(BannerPlace::Top)[4].Duration, "5");  // missing keys: their defaults
    EXPECT_EQ(s.Banners(BannerPlace::Top)[4].Width, "0");

    // Replacing the list with two rows and saving must remove TopBanner2 to TopBanner4 entirely
    // and write the count 2. Each row's five fields are stored in the order ImageFile, URL,
    // Duration, Width, Height.
    const QList<BannerRow> two = {{"/a.png", "https://a.example/", "3", "120", "60"}, {"/b.swf", "", "8", "1", "2"}};
    s.Banners(BannerPlace::Top) = two;
    ASSERT_TRUE(s.Save(path));
    IniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("Settings", "TopBannerCount", -1), 2);
    EXPECT_EQ(ini.ReadSections(), (QStringList{"Settings", "TopBanner0", "TopBanner1"}));
    EXPECT_EQ(ini.ReadSectionValues("TopBanner1"),
              (QStringList{"ImageFile=/b.swf", "URL=", "Duration=8", "Width=1", "Height=2"}));
    EXPECT_EQ(loaded(path).Banners(BannerPlace::Top), two);
}

TEST_F(BookSettingsTest, TemplateHoldsOnlySettingsAndBannersWithoutThePassword)
{
    // Besides Settings, the book file holds Main, Options and an FTP account password. The
    // template must keep only Settings and the banner section. The stale section already in the
    // target is gone after the save, so SaveTemplate replaces the file instead of merging into it.
    const QString book = file("book.qzp", "[Main]\r\nWidth=1\r\n[Options]\r\nLastPDFFileName=/x.pdf\r\n"
                                          "[FTPAccount0]\r\nPassword=ftp\r\n"
                                          "[Settings]\r\nPasswordProtection=1\r\nPassword=secret\r\nDPI=200\r\n"
                                          "ShowRightBanner=1\r\nRightBannerCount=1\r\n[RightBanner0]\r\nURL=u\r\n");
    const QString qzt = file("t.qzt", "[Stale]\r\nKey=1\r\n");
    ASSERT_TRUE(loaded(book).SaveTemplate(qzt));

    IniFile ini(qzt);
    EXPECT_EQ(ini.ReadSections(), (QStringList{"Settings", "RightBanner0"}));
    EXPECT_FALSE(ini.ValueExists("Settings", "Password"));
    EXPECT_FALSE(ini.ValueExists("Settings", "PasswordProtection"));
    EXPECT_EQ(ini.ReadInteger("Settings", "DPI", 0), 200);

    // Loading a template keeps the book's own password.
    BookSettings other;
    // Loading a template leaves PasswordProtection and Password as the model had them, while other
    // keys such as DPI come from the template.
    other.SetBool("PasswordProtection", true);
    other.SetText("Password", "mine");
    ASSERT_TRUE(other.LoadTemplate(qzt));
    EXPECT_EQ(other.Text("Password"), "mine");
    EXPECT_TRUE(other.Bool("PasswordProtection"));
    EXPECT_EQ(other.Int("DPI"), 200);
    // Also when an older template holds one.
    ASSERT_TRUE(other.LoadTemplate(file("old.qzt", "[Settings]\r\nPasswordProtection=0\r\nPassword=theirs\r\n")));
    EXPECT_EQ(other.Text("Password"), "mine");
    EXPECT_TRUE(other.Bool("PasswordProtection"));
    // A missing template file makes LoadTemplate return false.
    EXPECT_FALSE(other.LoadTemplate(at("missing.qzt")));
}

TEST_F(BookSettingsTest, LoadingATemplateAgainReplacesItsBannersInsteadOfAddingThem)
{
    const QString qzt = file("t.qzt", "[Settings]\r\nShowAdvertisingTopbar=1\r\nTopBannerCount=2\r\n"
                                      "[TopBanner0]\r\nURL=a\r\n[TopBanner1]\r\nURL=b\r\n");
    BookSettings s;
    // Two loads must leave two rows, not four: the rows read from a template replace the current
    // list.
    ASSERT_TRUE(s.LoadTemplate(qzt));
    ASSERT_TRUE(s.LoadTemplate(qzt));
    ASSERT_EQ(s.Banners(BannerPlace::Top).size(), 2);
    EXPECT_EQ(s.Banners(BannerPlace::Top)[1].URL, "b");
}

TEST_F(BookSettingsTest, PdfOfferedForDownloadKeepsAnExistingChoice)
{
    const QString chosen = file("chosen.pdf", "%PDF");
    const QString imported = file("imported.pdf", "%PDF");
    const QString gone = at("gone.pdf");
    // Each case holds the stored PDF name, the last imported PDF from Options, and the name
    // LoadBook must show.
    struct Case { QString stored, lastImported, shown; };
    const Case cases[] = {
        {chosen, imported, chosen},   // the user's existing choice wins
        {gone, imported, imported},   // a choice that is gone gives way to the last import
        {"", imported, imported},
        {gone, gone, gone},           // neither exists: the stored name stays
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toStdString() + " / " + c.lastImported.toStdString());
        const QString book = file("book.qzp", ("[Settings]\r\nPDFFileName=" + c.stored + "\r\n[Options]\r\n"
                                               "LastPDFFileName=" + c.lastImported + "\r\n").toUtf8());
        BookSettings s;
        // LoadBook reads both the Settings and the Options section of the same file, which is
        // rewritten for every case.
        s.LoadBook(book);
        EXPECT_EQ(s.Text("PDFFileName"), c.shown);
    }
}

TEST_F(BookSettingsTest, OnlyTheBooksOwnSaveDeletesItsPdfCopy)
{
    // A copy of the PDF sits in the book's content folder under the file name from PDFFileName,
    // although that setting points to another folder.
    const QString copy = file("book/content/manual.pdf", "%PDF");
    BookSettings s;
    s.SetText("PDFFileName", "/elsewhere/manual.pdf");

    s.SetBool("DownloadEntirePDF", true);
    // With DownloadEntirePDF on, SaveBook keeps the copy.
    ASSERT_TRUE(s.SaveBook(at("book/book.qzp"), at("book")));
    EXPECT_TRUE(QFile::exists(copy));

    // With the option off, saving a template or the program settings must still leave the book
    // folder alone.
    s.SetBool("DownloadEntirePDF", false);
    ASSERT_TRUE(s.SaveTemplate(at("t.qzt")));
    ASSERT_TRUE(s.Save(at("program.ini")));
    EXPECT_TRUE(QFile::exists(copy));

    // Only SaveBook with the option off removes content/manual.pdf from the book folder passed as
    // its second argument.
    ASSERT_TRUE(s.SaveBook(at("book/book.qzp"), at("book")));
    EXPECT_FALSE(QFile::exists(copy));
}

TEST_F(BookSettingsTest, ImportSettingsReadWhatTheModelSaves)
{
    // Each row names a settings key, a value that differs from its default, and how
    // TImportSettings exposes it. Booleans and colors are widened to int for the comparison.
    struct Case { const char *key; int value; std::function<int(const TImportSettings &)> read; };
    const Case cases[] = {
        {"DPI", 220, [](const TImportSettings &r) { return r.Dpi; }},
        {"ImageQuality", 55, [](const TImportSettings &r) { return r.ImageQuality; }},
        {"PDFLayout", 2, [](const TImportSettings &r) { return r.PDFLayout; }},
        {"TextDirection", 1, [](const TImportSettings &r) { return r.TextDirection; }},
        {"VectorProfile", 1, [](const TImportSettings &r) { return r.VectorProfile; }},
        {"VectorOutput", 1, [](const TImportSettings &r) { return r.VectorOutput; }},
        {"ImportTable", 0, [](const TImportSettings &r) { return int(r.ImportTable); }},
        {"DefaultRolloverColor", 255, [](const TImportSettings &r) { return int(r.LinkStyle.RolloverColor); }},
        {"DefaultRolloutColor", 0xff00, [](const TImportSettings &r) { return int(r.LinkStyle.RolloutColor); }},
        {"DefaultRolloverOpacity", 61, [](const TImportSettings &r) { return r.LinkStyle.RolloverOpacity; }},
        {"DefaultRolloutOpacity", 44, [](const TImportSettings &r) { return r.LinkStyle.RolloutOpacity; }},
    };
    BookSettings s;
    for (const Case &c : cases)
        s.SetInt(c.key, c.value);
    s.SetText("DefaultRolloverText", "go");
    ASSERT_TRUE(s.Save(at("import.ini")));
    // Read takes the saved file's path, so this checks that the import reader and the model agree
    // on key names and value formats.
    const TImportSettings read = TImportSettings::Read(at("import.ini"));
    for (const Case &c : cases)
        EXPECT_EQ(c.read(read), c.value) << c.key;
    EXPECT_EQ(read.LinkStyle.RolloverText, "go");
}

TEST_F(BookSettingsTest, AFileThatCannotBeWrittenIsReported)
{
    QString error;
    // Save reports failure through its return value and fills the optional error string with a
    // message naming the path. The folder does not exist, so the write cannot succeed.
    EXPECT_FALSE(BookSettings().Save(at("no/such/folder/book.qzp"), &error));
    EXPECT_EQ(error, "Unable to write to " + at("no/such/folder/book.qzp"));
}

} // namespace

// Runs side by side share the program settings file: an untitled book takes
// its source PDF from what the settings held when this run first read them,
// or from what this run saved, never from another run's later write. A
// project file is the book's own and is read as it is.
TEST_F(BookSettingsTest, TheProgramSettingsLastPdfIsThisRunsOwn)
{
    // The real program settings file is used, so its bytes are kept first. The Restore guard
    // writes them back, or removes the file if it did not exist, however the test ends.
    const QString programIni = ProgramIniPath();
    QFile saved(programIni);
    const bool existed = saved.exists();
    const QByteArray before = existed && saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
    saved.close();
    struct Restore
    {
        QString path;
        bool existed;
        QByteArray bytes;
        ~Restore() { existed ? void(WriteBytesFile(path, bytes)) : void(QFile::remove(path)); }
    } restore{programIni, existed, before};

    QDir().mkpath(QFileInfo(programIni).absolutePath());
    IniFile(programIni).WriteString("Options", "LastPDFFileName", "/mine/first.pdf");
    QString read;
    // The first load takes the value the file holds now.
    LoadLastSourceFileName(programIni, read);
    EXPECT_EQ(read, "/mine/first.pdf");

    IniFile(programIni).WriteString("Options", "LastPDFFileName", "/other-run/book.pdf");
    // A later write by another run is not picked up: the load still gives the first value.
    LoadLastSourceFileName(programIni, read);
    EXPECT_EQ(read, "/mine/first.pdf") << "another run's write is not this run's source";

    // A save by this run updates both the file and what this run reads back afterwards.
    SaveLastSourceFileName(programIni, "/mine/second.pdf");
    LoadLastSourceFileName(programIni, read);
    EXPECT_EQ(read, "/mine/second.pdf");
    EXPECT_EQ(IniFile(programIni).ReadString("Options", "LastPDFFileName", ""), "/mine/second.pdf");

    // A project file is not the program settings file, so each load reads its current content,
    // including a later write.
    const QString project = file("book.qlp", "[Options]\r\nLastPDFFileName=/book/one.pdf\r\n");
    LoadLastSourceFileName(project, read);
    EXPECT_EQ(read, "/book/one.pdf");
    IniFile(project).WriteString("Options", "LastPDFFileName", "/book/two.pdf");
    LoadLastSourceFileName(project, read);
    EXPECT_EQ(read, "/book/two.pdf");
}
