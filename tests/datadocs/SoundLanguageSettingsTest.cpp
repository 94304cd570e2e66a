// The sound switches in sounds.xml and the default language in languages.xml,
// written from a small book folder and settings file made here.
#include "XmlCheck.h"
#include "TestPaths.h"
#include "book/BookSettingsKeys.h"
#include "book/SoundLanguageSettings.h"
#include "book/XmlDocumentFile.h"
#include "common/Formats.h"
#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <tinyxml2.h>

namespace {

// Sounds document with the background and flipping switches on and an empty pages element but no
// click element, so the click element the tests find afterwards must come from the writer.
const QByteArray kSounds = "<sounds><background enable=\"true\"/><flipping enable=\"true\"/><pages/></sounds>";
// Four languages with eng as the only default; gre alone carries a name attribute, which lets the
// table test check that attributes other than default survive the rewrite.
const QByteArray kLanguages = "<languages>"
                              "<language content=\"chs\"/>"
                              "<language content=\"eng\" default=\"yes\"/>"
                              "<language content=\"fra\"/>"
                              "<language content=\"gre\" name=\"Greek\"/>"
                              "</languages>";

// Strict XML 1.0: what a browser's parser accepts.

class BookFolder : public ::testing::Test
{
protected:
    // Builds the book folder with both data subfolders, an empty bookinfo.xml and a click.mp3 in
    // content/audios for the writer to find; the settings file sits outside the book and does not
    // exist until set writes a key.
    void SetUp() override
    {
        // Ends in a slash because every other path here is made by appending to it.
        book = dir.path() + "/book/";
        ASSERT_TRUE(QDir().mkpath(book + "data/languages"));
        ASSERT_TRUE(QDir().mkpath(book + "content/audios"));
        bookInfo = book + "data/bookinfo.xml";
        settings = dir.path() + "/book.ini";
        put(bookInfo, "<bookinfo/>");
        put(book + "content/audios/click.mp3", "ID3");
    }
    // An ASSERT in a void helper returns only from the helper, so a failed write does not stop the
    // calling test by itself.
    static void put(const QString &path, const QByteArray &bytes) { ASSERT_TRUE(WriteBytesFile(path, bytes)); }
    // Writes one key into the Settings section; a new IniFile is made on each call, so each key is
    // written as soon as set is called.
    void set(const QString &key, const QString &value) { IniFile(settings).WriteString("Settings", key, value); }
    QString sounds() const { return book + "data/sounds.xml"; }
    QString languages() const { return book + "data/languages/languages.xml"; }

    // Loads a written document, failing the test unless it is strict XML.
    void load(tinyxml2::XMLDocument &doc, const QString &path)
    {
        // The bytes are checked as strict XML before tinyxml2 reads them, and the file content is
        // printed when they fail.
        ASSERT_TRUE(IsWellFormedXml(ReadBytesFile(path))) << ReadBytesFile(path).toStdString();
        QString error;
        ASSERT_TRUE(LoadXmlDocument(doc, path, &error)) << error.toStdString();
    }

    // Removed with the fixture, so each test gets a fresh book folder and settings file.
    QTemporaryDir dir;
    QString book, bookInfo, settings;
};

// One row of the sound table: the settings to write, an optional music file, the starting
// document, and the expected switches and background sound.
struct SoundCase
{
    const char *name;
    QList<QPair<QString, QString>> keys;  // Settings keys; "<music>" stands for a music file made here
    const char *musicFile;                // made in the source folder when set
    bool soundBefore;                     // the document already has a background sound
    // Expected values of the enable attribute on background and flipping after the write.
    const char *background, *flipping;
    // Whether background must hold a sound child after the write.
    bool hasSound;
    const char *url;                      // of the background sound
};

} // namespace

TEST_F(BookFolder, SoundSwitchesTable)
{
    // Traced rows: "music off removes the sound" starts with a sound whose url is old and expects
    // none; "music on, file missing" starts with the same sound and expects a sound with an empty
    // url; in the last two rows &, <, quotes and apostrophes stay literal in the url while a tab
    // becomes %09 and \x01 becomes %01.
    const SoundCase cases[] = {
        {"defaults", {}, nullptr, false, "true", "true", false, ""},
        {"both off", {{"EnableAudio", "0"}, {"EnableFlippingSound", "0"}}, nullptr, false, "false", "false", false, ""},
        {"music off removes the sound", {{"EnableBackgroundMusic", "0"}}, nullptr, true, "true", "true", false, ""},
        {"music on without a file", {{"EnableBackgroundMusic", "1"}}, nullptr, false, "true", "true", true, ""},
        {"music on, file missing",
         {{"EnableBackgroundMusic", "1"}, {"BackgroundMusic", "/nonexistent/a.mp3"}}, nullptr, true, "true", "true",
         true, ""},
        {"music on, file copied",
         {{"EnableBackgroundMusic", "1"}, {"BackgroundMusic", "<music>"}}, "tune.mp3", false, "true", "true", true,
         "content/audios/tune.mp3"},
        {"name that needs escaping",
         {{"EnableBackgroundMusic", "1"}, {"BackgroundMusic", "<music>"}}, "a&b <\"c\"> 'd'.mp3", false, "true",
         "true", true, "content/audios/a&b <\"c\"> 'd'.mp3"},
        {"name with a tab and a control character",
         {{"EnableBackgroundMusic", "1"}, {"BackgroundMusic", "<music>"}}, "tab\there\x01.mp3", false, "true",
         "true", true, "content/audios/tab%09here%01.mp3"},
    };
    // Each row first undoes the previous one, so its copied music and its settings keys cannot
    // carry over.
    for (const SoundCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, keys set by an earlier row would still be read.
        QFile::remove(settings);
        // Recreated holding only click.mp3, so a music file copied by an earlier row is gone.
        QDir(book + "content/audios").removeRecursively();
        QDir().mkpath(book + "content/audios");
        put(book + "content/audios/click.mp3", "ID3");
        // With soundBefore, the replace turns the self-closing background into one that holds a
        // sound element with url old.
        put(sounds(), c.soundBefore ? QByteArray(kSounds).replace("true\"/><flip", "true\"><sound url=\"old\"/>"
                                                                                   "</background><flip")
                                    : kSounds);
        QString music;
        if (c.musicFile) {
            // The music file lives outside the book, so finding it in content/audios shows that it
            // was copied.
            music = dir.path() + "/source/" + QString::fromUtf8(c.musicFile);
            QDir().mkpath(dir.path() + "/source");
            put(music, "ID3");
        }
        // The "<music>" marker becomes the absolute path of the file just made.
        for (const auto &[key, value] : c.keys)
            set(key, value == "<music>" ? music : value);

        // Preset so that the check below shows the writer clears the error on success.
        QString error = "unset";
        ASSERT_TRUE(WriteSoundSettings(book, settings, bookInfo, &error));
        EXPECT_EQ(error, "");

        tinyxml2::XMLDocument doc;
        // Stops this row when load failed, since the checks below need a parsed document.
        ASSERT_NO_FATAL_FAILURE(load(doc, sounds()));
        const tinyxml2::XMLElement *root = doc.RootElement();
        const tinyxml2::XMLElement *background = root->FirstChildElement("background");
        EXPECT_EQ(XmlAttribute(background, "enable"), c.background);
        EXPECT_EQ(XmlAttribute(root->FirstChildElement("flipping"), "enable"), c.flipping);
        const tinyxml2::XMLElement *sound = background->FirstChildElement("sound");
        ASSERT_EQ(sound != nullptr, c.hasSound);
        if (sound) {
            // Reset to false so a missing url can be told apart from an empty one; the rows
            // expecting "" need the attribute present.
            bool present = false;
            EXPECT_EQ(XmlAttribute(sound, "url", &present).toStdString(), std::string(c.url));
            EXPECT_TRUE(present);
        }
        if (c.musicFile) {
            // The copy keeps the file's bytes and its name.
            EXPECT_EQ(ReadBytesFile(book + "content/audios/" + QString::fromUtf8(c.musicFile)), "ID3");
        }
        // The click sound the book holds is on whatever the settings say; the page sounds stay.
        const tinyxml2::XMLElement *click = root->FirstChildElement("click");
        // kSounds has no click element, so this one was added by the writer because click.mp3
        // exists.
        ASSERT_NE(click, nullptr);
        EXPECT_EQ(XmlAttribute(click, "enable"), "true");
        EXPECT_EQ(XmlAttribute(click, "url"), "content/audios/click.mp3");
        EXPECT_NE(root->FirstChildElement("pages"), nullptr);
    }
}

// A book without the click sound file does not name it: the player would
// fetch a file that is not there.
TEST_F(BookFolder, AMissingClickSoundIsNotNamed)
{
    // The click sound file is removed while the document still names it.
    ASSERT_TRUE(QFile::remove(book + "content/audios/click.mp3"));
    put(sounds(), "<sounds><background enable=\"true\"/><flipping enable=\"true\"/>"
                  "<click enable=\"true\" url=\"content/audios/click.mp3\"/></sounds>");
    ASSERT_TRUE(WriteSoundSettings(book, settings, bookInfo));
    tinyxml2::XMLDocument doc;
    ASSERT_NO_FATAL_FAILURE(load(doc, sounds()));
    const tinyxml2::XMLElement *click = doc.RootElement()->FirstChildElement("click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(XmlAttribute(click, "enable"), "false");
    // Starts true so the check below shows that XmlAttribute sets it false for the missing url.
    bool present = true;
    XmlAttribute(click, "url", &present);
    EXPECT_FALSE(present);
}

// A document the routine cannot edit is reported and left as it was.
TEST_F(BookFolder, FailuresReportAndLeaveTheFile)
{
    using Writer = bool (*)(const QString &, const QString &, const QString &, QString *);
    // Each row names the writer to call, so one loop covers both routines.
    struct Case { const char *name; Writer write; const char *document; QByteArray content; };
    // Rows are either malformed or have a wrong root or a missing required element.
    const Case cases[] = {
        {"sounds malformed", WriteSoundSettings, "sounds.xml", "<sounds><background enable=\"true\"></sounds>"},
        {"no flipping", WriteSoundSettings, "sounds.xml", "<sounds><background enable=\"true\"/></sounds>"},
        {"no background", WriteSoundSettings, "sounds.xml", "<sounds><flipping enable=\"true\"/></sounds>"},
        {"sounds other root", WriteSoundSettings, "sounds.xml", "<pages><background/><flipping/></pages>"},
        {"languages malformed", WriteLanguageDefault, "languages/languages.xml",
         "<languages><language content=\"eng\"></languages>"},
        {"languages other root", WriteLanguageDefault, "languages/languages.xml",
         "<sounds><language content=\"eng\"/></sounds>"},
    };
    set("EnableAudio", "0");
    set("Language", "French");
    // The settings above would change a document that could be edited, so unchanged bytes show
    // that nothing was written.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = book + "data/" + c.document;
        put(path, c.content);
        QString error;
        EXPECT_FALSE(c.write(book, settings, bookInfo, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(ReadBytesFile(path), c.content);
    }
}

// Both writers return true when there is nothing to do: first when neither document exists, then
// when bookinfo.xml is gone.
TEST_F(BookFolder, NothingIsWrittenWithoutBookInfoOrTheDocument)
{
    QString error;
    EXPECT_TRUE(WriteSoundSettings(book, settings, bookInfo, &error));
    EXPECT_TRUE(WriteLanguageDefault(book, settings, bookInfo, &error));
    EXPECT_FALSE(QFile::exists(sounds()));
    EXPECT_FALSE(QFile::exists(languages()));

    // Settings that would change both documents are written before bookinfo.xml is removed, so
    // unchanged bytes below come from its absence alone.
    put(sounds(), kSounds);
    put(languages(), kLanguages);
    set("EnableAudio", "0");
    set("Language", "French");
    QFile::remove(bookInfo);
    EXPECT_TRUE(WriteSoundSettings(book, settings, bookInfo, &error));
    EXPECT_TRUE(WriteLanguageDefault(book, settings, bookInfo, &error));
    EXPECT_EQ(ReadBytesFile(sounds()), kSounds);
    EXPECT_EQ(ReadBytesFile(languages()), kLanguages);
}

TEST_F(BookFolder, LanguageDefaultTable)
{
    struct Case { const char *language; const char *expectedDefault; };  // nullptr: no key written
    // Traced rows: "fReNcH" gives fra, so matching ignores case; "SIMPLIFIED chinese" gives chs;
    // "Chinese" and "Klingon" match nothing and eng stays the default.
    const Case cases[] = {
        {nullptr, "eng"},
        {"French", "fra"},
        {"fReNcH", "fra"},
        {"SIMPLIFIED chinese", "chs"},
        {"greek", "gre"},
        {"Klingon", "eng"},      // unknown: the file's defaults stay
        {"", "eng"},
        {"Chinese", "eng"},      // only the full names count
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language ? c.language : "(no key)");
        // A row with a nullptr language leaves the settings file absent.
        QFile::remove(settings);
        if (c.language)
            set("Language", c.language);
        // Restored each row, because the previous row rewrote it.
        put(languages(), kLanguages);
        QString error = "unset";
        ASSERT_TRUE(WriteLanguageDefault(book, settings, bookInfo, &error));
        EXPECT_EQ(error, "");
        // Saved in every case, also when no child changed.
        EXPECT_NE(ReadBytesFile(languages()), kLanguages);

        tinyxml2::XMLDocument doc;
        ASSERT_NO_FATAL_FAILURE(load(doc, languages()));
        QStringList defaults;
        // Collects every child that has a default attribute; exactly one entry means the old
        // default on eng was removed when another language was chosen.
        for (auto *child = doc.RootElement()->FirstChildElement(); child; child = child->NextSiblingElement()) {
            bool present = false;
            const QString value = XmlAttribute(child, "default", &present);
            if (present)
                defaults << XmlAttribute(child, "content") + "=" + value;
        }
        EXPECT_EQ(defaults, QStringList{QString(c.expectedDefault) + "=yes"});
        // The last child is gre.
        EXPECT_EQ(XmlAttribute(doc.RootElement()->LastChildElement(), "name"), "Greek");  // other attributes stay
    }
}

// Each language the settings offer is one the shipped languages document lists.
TEST(PlayerLanguageCode, EverySettingsLanguageIsInTheShippedDocument)
{
    tinyxml2::XMLDocument doc;
    QString error;
    // Reads the template shipped in the program folder, not one made here.
    ASSERT_TRUE(LoadXmlDocument(doc, testpaths::programFolder() + "template/data/languages/languages.xml", &error))
        << error.toStdString();
    QStringList shipped;
    for (auto *child = doc.RootElement()->FirstChildElement(); child; child = child->NextSiblingElement())
        shipped << XmlAttribute(child, "content");
    // The list of languages offered for the Language setting, which must hold exactly twenty.
    const QStringList offered = FindSettingKey("Language")->Entries;
    ASSERT_EQ(offered.size(), 20);
    for (const QString &language : offered) {
        // Each offered name must map to a three-letter code that the shipped document lists.
        const QString code = PlayerLanguageCode(language);
        EXPECT_EQ(code.size(), 3) << language.toStdString();
        EXPECT_TRUE(shipped.contains(code)) << language.toStdString() << " " << code.toStdString();
    }
}
