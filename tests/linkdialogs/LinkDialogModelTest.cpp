// The link dialog's model: list positions and link types, the records it
// loads and makes, the input checks, LinkSettings, and OK bringing local
// media into the book with the real converter.
#include "../mediaconv/MediaTestSupport.h"
#include "book/MakerInfo.h"
#include "common/Formats.h"
#include "common/IniFile.h"
#include "pages/LinkDialogModel.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace mediatest;

namespace {

// Link codes 0 to 7 map one by one to list positions, except that 6 and 7 share lpMessage.
// LinkTypeOf turns the position back into a code, using the rollover flag to choose 7 over 6.
// Loading and storing a record keeps the code and the URL.
TEST(LinkDialogModel, PositionsAndLinkTypesMapBothWays)
{
    struct Case
    {
        int linkType, position;
        bool rollover;
    } const cases[] = {{0, lpPage, false}, {1, lpWeb, false}, {2, lpEmail, false}, {3, lpAudio, false},
                       {4, lpVideo, false}, {5, lpImage, false}, {6, lpMessage, false}, {7, lpMessage, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.linkType);
        EXPECT_EQ(LinkPositionOf(FromStoredCode<TLinkType>(c.linkType)), c.position);
        // The reverse mapping needs the rollover flag, because lpMessage alone cannot choose
        // between codes 6 and 7.
        EXPECT_EQ(StoredCode(LinkTypeOf(c.position, c.rollover)), c.linkType);
        TLinkInfo link;
        link.LinkType = FromStoredCode<TLinkType>(c.linkType);
        link.URL = "dest";
        TLinkDialogValues v;
        LoadLinkRecord(v, link);
        EXPECT_EQ(v.MessageOnRollover, c.rollover);
        TLinkInfo back;
        StoreLinkRecord(v, back);
        EXPECT_EQ(StoredCode(back.LinkType), c.linkType);
        EXPECT_EQ(back.URL, "dest");  // through the field of its type
    }
    // An unknown code gives -1, so callers have to treat a negative position as "no entry".
    EXPECT_EQ(LinkPositionOf(FromStoredCode<TLinkType>(9)), -1);
    // The item list offered to the user has one entry for each position.
    EXPECT_EQ(LinkTypeItems().size(), int(LinkPositionCount));
}

// A source code is kept only when the link's kind offers that source. Video with code 2 shows
// YouTube and image with code 1 shows a link, but audio with code 2 and any out-of-range code (7,
// -1) fall back to local.
TEST(LinkDialogModel, SourceTypesTheListDoesNotHoldBecomeLocal)
{
    struct Case
    {
        int linkType, sourceType, position;
    } const cases[] = {{4, 2, spYouTube}, {3, 2, spLocal}, {5, 1, spLink}, {4, 7, spLocal}, {3, -1, spLocal}};
    for (const Case &c : cases) {
        TLinkInfo link;
        link.LinkType = FromStoredCode<TLinkType>(c.linkType);
        link.SourceType = FromStoredCode<TSourceType>(c.sourceType);
        TLinkDialogValues v;
        LoadLinkRecord(v, link);
        EXPECT_EQ(v.Source.SourcePosition, c.position) << c.linkType << " " << c.sourceType;
    }
}

TEST(LinkDialogModel, TargetOutsideTheListShowsBlank)
{
    // Only "_self" selects position 0; every other stored target, empty ones included, shows
    // position 1.
    for (const auto &[stored, shown] : {std::pair{"_self", 0}, {"_blank", 1}, {"_top", 1}, {"", 1}}) {
        TLinkInfo link;
        link.Target = stored;
        TLinkDialogValues v;
        LoadLinkRecord(v, link);
        EXPECT_EQ(v.TargetPosition, shown) << stored;
    }
}

// Each case expects a message, or none, and also the title. Web, page and e-mail failures carry an
// empty title, while message and media failures carry the one passed in ("App").
TEST(LinkDialogModel, InputChecks)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath("a.mp3");
    // Opening for writing creates an empty file; the check only needs the file to exist.
    QFile(existing).open(QIODevice::WriteOnly);
    struct Case
    {
        int position;
        int source;
        QString text;
        QString message;  // empty: passes
        QString title;
    } const cases[] = {
        {lpWeb, 0, "https://example.com", "", ""},
        {lpWeb, 0, "http://example.com", "", ""},
        {lpWeb, 0, "www.example.com", "Please input a valid URL. don't forget the http://.", ""},
        {lpPage, 0, "", "Please input a valid page number!", ""},
        {lpPage, 0, "99999", "", ""},
        {lpEmail, 0, "me@example", "Please input a valid email address!", ""},
        {lpEmail, 0, ".me@example", "", ""},
        {lpMessage, 0, "", "Please type in message.", "App"},
        {lpAudio, spLocal, existing, "", ""},
        {lpAudio, spLocal, dir.filePath("gone.mp3"), "File is not found!\r\n\r\n" + dir.filePath("gone.mp3"), "App"},
        // An empty field asks for a file of the link's kind.
        {lpVideo, spLocal, "", "Please choose a video file.", "App"},
        {lpAudio, spLocal, "", "Please choose an audio file.", "App"},
        {lpImage, spLocal, "", "Please choose an image file.", "App"},
        {lpImage, spLink, "https://example.com/a.jpg", "Please input a valid URL. don't forget the http://.", "App"},
        {lpImage, spLink, "http://example.com/a.jpg", "", ""},
        {lpVideo, spYouTube, "", "Invalid video ID. Please input a valid 11-character YouTube ID!", "App"},
        {lpVideo, spYouTube, "dQw4w9WgXcQ", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        TLinkDialogValues v;
        v.LinkPosition = c.position;
        v.Source.SourcePosition = c.source;
        // PageNumber is text here, so one string can fill every field. The empty-page case fails
        // while "99999" passes.
        v.URL = v.PageNumber = v.EmailAddress = v.Message = v.Source.FileName = c.text;
        const std::optional<TInputProblem> problem = CheckLinkInput(v, "App");
        // When there is no problem, an empty QString stands in so that the pass cases compare
        // equal to "".
        EXPECT_EQ(problem ? problem->Message : QString(), c.message);
        if (problem) {
            EXPECT_EQ(problem->Title, c.title);
        }
    }
}

// Defaults from an empty ini: a page link to page "1", target 1, the maker's home page as URL, and
// a 680 x 500 message window kept apart from the source's 0 x 0 size. Then saving writes
// [LinkSettings] keys in a fixed order with CRLF line ends.
TEST(LinkDialogModel, SettingsDefaultsAndKeyOrder)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath("program.ini"));
    TLinkDialogValues v = LoadLinkSettings(ini);
    EXPECT_EQ(v.LinkPosition, lpPage);
    EXPECT_EQ(v.PageNumber, "1");
    EXPECT_EQ(v.TargetPosition, 1);
    EXPECT_EQ(v.URL, ReadMakerInfo().HomePage);
    EXPECT_EQ(v.RolloverText, "Click for more information");
    EXPECT_EQ(std::tuple(v.RolloverOpacity, v.RolloutOpacity), std::tuple(50, 30));
    EXPECT_EQ(std::tuple(v.RolloverColor, v.RolloutColor, v.WindowColor), std::tuple(65535, 65535, 8421504));
    EXPECT_EQ(std::tuple(v.PopupWidthEdit, v.PopupHeightEdit, v.Source.PopupWidth, v.Source.PopupHeight), std::tuple(680, 500, 0, 0));

    v.LinkPosition = lpMessage;
    v.EmailAddress = "a@b.c";
    v.ClickSound = true;
    SaveLinkSettings(ini, v);
    // The web address is remembered only when it is one the dialog accepts
    // (the maker's home page, when the program settings name one); an empty
    // one is not.
    const QString home = ReadMakerInfo().HomePage;
    // If the home page does not start with "http", no URL line is expected between Target and
    // PageNumber.
    const QByteArray url = home.startsWith("http") ? "URL=" + home.toUtf8() + "\r\n" : QByteArray();
    // LinkType holds the list position, written as 6 for lpMessage; the WAV test reads it back the
    // same way as lpAudio.
    EXPECT_EQ(ReadBytesFile(ini.FileName()),
              QByteArray("[LinkSettings]\r\nLinkType=6\r\nTarget=1\r\n" + url +
                         "PageNumber=1\r\nEmailAddress=a@b.c\r\nRolloverOpacity=50\r\nRolloverColor=65535\r\n"
                         "RolloverText=Click for more information\r\nRolloutOpacity=30\r\nRolloutColor=65535\r\n"
                         "WindowColor=8421504\r\nPopupWidth=680\r\nPopupHeight=500\r\nSourceType=0\r\nClickSound=1\r\n"));
    // The saved position is read back, so the round trip through the file holds.
    EXPECT_EQ(LoadLinkSettings(ini).LinkPosition, lpMessage);
}

// The fixture gives each test a fresh temporary folder and ini, a book folder inside it, and the
// real converter. It records every question, notice and error that AcceptLink raises.
class AcceptLinkTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    IniFile ini{dir.filePath("program.ini")};
    QStringList questions, infos, errors;
    QList<bool> answers;  // to the questions; No when empty
    TMediaStepContext context;

    void SetUp() override
    {
        context.ProjectFolder = dir.filePath("book") + "/";
        context.Convert = ConvertToEnd;
        // Each question pops the next queued answer, and an empty queue answers No.
        context.AskYesNo = [this](const QString &q) {
            questions << q;
            return !answers.isEmpty() && answers.takeFirst();
        };
        context.ShowInfo = [this](const QString &t) { infos << t; };
        context.ShowError = [this](const QString &t) { errors << t; };
    }
    // Paths made here lie in the temporary folder but outside the book folder, so AcceptLink has
    // to bring them in.
    QString Outside(const QString &name) const { return dir.filePath(name); }
};

// Accepting a local WAV converts it to content/audios/tone.mp3 in the book, keeps the outside path
// in the record, and saves the settings.
TEST_F(AcceptLinkTest, ALocalWavBecomesAnMp3OfTheBook)
{
    ASSERT_TRUE(MakeWavClip(Outside("tone.wav")));
    TLinkDialogValues v = LoadLinkSettings(ini);
    v.LinkPosition = lpAudio;
    v.Source.FileName = Outside("tone.wav");
    ASSERT_TRUE(AcceptLink(v, context, ini));
    EXPECT_TRUE(QFileInfo(context.ProjectFolder + "content/audios/tone.mp3").isFile());
    TLinkInfo link;
    StoreLinkRecord(v, link);
    EXPECT_EQ(link.LinkType, TLinkType::Audio);
    EXPECT_EQ(link.URL, Outside("tone.wav"));  // the player's documents name tone.mp3 by it
    EXPECT_EQ(ini.ReadInteger("LinkSettings", "LinkType", -1), lpAudio);
}

TEST_F(AcceptLinkTest, AVideoIsConvertedAndMeasuredOnlyWhenTheUserAgrees)
{
    ASSERT_TRUE(MakeVideoClip(Outside("clip.avi"), "176x144"));
    TLinkDialogValues v = LoadLinkSettings(ini);
    v.LinkPosition = lpVideo;
    v.Source.FileName = Outside("clip.avi");

    EXPECT_FALSE(AcceptLink(v, context, ini));  // No: stays open, nothing measured
    EXPECT_EQ(questions, QStringList{ConvertToMp4Question});
    EXPECT_EQ(std::pair(v.Source.PopupWidth, v.Source.PopupHeight), std::pair(0, 0));
    EXPECT_TRUE(ini.SectionExists("LinkSettings"));  // written all the same

    answers = {true};
    EXPECT_TRUE(AcceptLink(v, context, ini));
    EXPECT_TRUE(QFileInfo(context.ProjectFolder + "content/videos/clip.mp4").isFile());
    EXPECT_EQ(std::pair(v.Source.PopupWidth, v.Source.PopupHeight), std::pair(176, 144));
    EXPECT_TRUE(infos.isEmpty());

    // Opened again with the same file: closes without a question.
    v.Source.OpenedFileName = v.Source.FileName.toLower();
    EXPECT_TRUE(AcceptLink(v, context, ini));
    EXPECT_EQ(questions.size(), 2);
}

// A video the player plays as it is (MP4, H.264 picture, AAC sound or none)
// is copied into the book and measured without the conversion question;
// other codecs, or another container, are offered the conversion.
TEST_F(AcceptLinkTest, OnlyAVideoThePlayerCannotPlayIsOfferedTheConversion)
{
    // Each case builds a clip with the given container and codecs. Only MP4 with H.264 and either
    // AAC or no sound is taken as it is, and the upper-case ".MP4" still counts as MP4.
    const struct
    {
        const char *name, *videoCodec, *audioCodec;
        bool asked;
    } cases[] = {
        {"h264-aac.mp4", "libx264", "aac", false},
        {"h264-silent.MP4", "libx264", "", false},
        {"mpeg4-aac.mp4", "mpeg4", "aac", true},
        {"h264-mp3.mp4", "libx264", "libmp3lame", true},
        {"h264-aac.mov", "libx264", "aac", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The question list is cleared for each case; answers stay empty, so every asked case gets
        // No and AcceptLink returns false.
        questions.clear();
        ASSERT_TRUE(MakeMp4Clip(Outside(c.name), c.videoCodec, c.audioCodec));
        TLinkDialogValues v = LoadLinkSettings(ini);
        v.LinkPosition = lpVideo;
        v.Source.FileName = Outside(c.name);
        EXPECT_EQ(AcceptLink(v, context, ini), !c.asked);  // No to the question keeps the dialog open
        EXPECT_EQ(questions, c.asked ? QStringList{ConvertToMp4Question} : QStringList());
        if (c.asked)
            continue;
        // A clip that is taken as it is gets copied byte for byte under its own name; the record
        // still names the outside file, and the size is read from the copy.
        const QString copy = context.ProjectFolder + "content/videos/" + c.name;
        EXPECT_EQ(ReadBytesFile(copy), ReadBytesFile(Outside(c.name)));  // not converted
        EXPECT_EQ(v.Source.FileName, Outside(c.name));
        EXPECT_EQ(std::pair(v.Source.PopupWidth, v.Source.PopupHeight), std::pair(176, 144));
    }
}

// ffprobe points to a path that does not exist, and Convert is replaced by a plain copy so the
// conversion still succeeds. The size that was typed in (300 x 200) stays, and one
// VideoSizeUnreadable notice is shown.
TEST_F(AcceptLinkTest, AVideoThatCannotBeMeasuredKeepsItsSizeAndSaysSo)
{
    ASSERT_TRUE(MakeVideoClip(Outside("clip.avi")));
    context.Tools.ffprobe = dir.filePath("no-ffprobe");
    context.Convert = [](TConversionKind, const QString &source, const QString &target) {
        return QFile::copy(source, target);
    };
    TLinkDialogValues v;
    v.LinkPosition = lpVideo;
    v.Source.FileName = Outside("clip.avi");
    v.Source.PopupWidth = 300;
    v.Source.PopupHeight = 200;
    answers = {true};
    EXPECT_TRUE(AcceptLink(v, context, ini));
    EXPECT_EQ(std::pair(v.Source.PopupWidth, v.Source.PopupHeight), std::pair(300, 200));
    EXPECT_EQ(infos, QStringList{VideoSizeUnreadable});
}

// Two different pictures are both named pic.jpg. The first is copied as pic.jpg and its record
// keeps the outside path. The second becomes pic-1.jpg and its record names that book copy. The
// first file's bytes are left in place.
TEST_F(AcceptLinkTest, AnotherPictureOfTheSameNameGetsAFreeNameInTheRecord)
{
    QDir().mkpath(Outside("a"));
    QDir().mkpath(Outside("b"));
    ASSERT_TRUE(WriteBytesFile(Outside("a/pic.jpg"), "one"));
    ASSERT_TRUE(WriteBytesFile(Outside("b/pic.jpg"), "two"));
    for (const char *file : {"a/pic.jpg", "b/pic.jpg"}) {
        TLinkDialogValues v;
        v.LinkPosition = lpImage;
        v.Source.FileName = Outside(file);
        ASSERT_TRUE(AcceptLink(v, context, ini));
        TLinkInfo link;
        StoreLinkRecord(v, link);
        const QString expected = QString(file) == "a/pic.jpg" ? Outside("a/pic.jpg")
                                                              : context.ProjectFolder + "content/images/pic-1.jpg";
        EXPECT_EQ(link.URL, expected);
    }
    EXPECT_EQ(ReadBytesFile(context.ProjectFolder + "content/images/pic.jpg"), "one");
    EXPECT_TRUE(errors.isEmpty());
}

// A rollover message is stored as HoverMessage. Its text goes into URL unchanged, with line breaks
// and all, unlike the settings file, and its window size comes from the spin edits.
TEST_F(AcceptLinkTest, AMessageTakesItsWindowSizeFromTheSpinEdits)
{
    TLinkDialogValues v;
    v.LinkPosition = lpMessage;
    v.Message = "<b>Hi</b>\r\n[Options]\r\nx=1";
    v.MessageOnRollover = true;
    v.PopupWidthEdit = 400;
    v.PopupHeightEdit = 300;
    ASSERT_TRUE(AcceptLink(v, context, ini));
    TLinkInfo link;
    StoreLinkRecord(v, link);
    EXPECT_EQ(link.LinkType, TLinkType::HoverMessage);
    EXPECT_EQ(link.URL, v.Message);
    EXPECT_EQ(std::pair(link.PopupWidth, link.PopupHeight), std::pair(400, 300));
}

// Editing a link: only a message's window size becomes the next message's
// default; a link without a window (size 0) leaves 680 x 500 in place.
TEST_F(AcceptLinkTest, OnlyAMessageSetsTheNextMessagesWindowSize)
{
    // Each case starts from default settings, loads a record, accepts it, and then reads the
    // settings that the next dialog would get. A page or web link, or a hover message with size 0,
    // leaves 680 x 500. A message with 400 x 300 shows that size and stores it.
    struct Case
    {
        int linkType;
        QString url;
        int width, height;
        std::pair<int, int> shown, stored;
    } cases[] = {
        {0, "3", 0, 0, {680, 500}, {680, 500}},
        {1, "http://example.com/", 0, 0, {680, 500}, {680, 500}},
        {6, "Hello", 400, 300, {400, 300}, {400, 300}},
        {7, "Hello", 0, 0, {680, 500}, {680, 500}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.linkType);
        // The ini is deleted so that one case's stored size cannot become the next case's default.
        QFile::remove(ini.FileName());
        TLinkInfo link;
        link.LinkType = FromStoredCode<TLinkType>(c.linkType);
        link.URL = c.url;
        link.PopupWidth = c.width;
        link.PopupHeight = c.height;
        // The settings are loaded first and the record second, so the record's values overwrite
        // the defaults where it has them.
        TLinkDialogValues v = LoadLinkSettings(ini);
        LoadLinkRecord(v, link);
        EXPECT_EQ(std::pair(v.PopupWidthEdit, v.PopupHeightEdit), c.shown);
        ASSERT_TRUE(AcceptLink(v, context, ini));
        const TLinkDialogValues next = LoadLinkSettings(ini);
        EXPECT_EQ(std::pair(next.PopupWidthEdit, next.PopupHeightEdit), c.stored);
    }
}

} // namespace
