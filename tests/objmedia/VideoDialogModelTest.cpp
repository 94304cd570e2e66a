/*
 * Tests drive VideoDialogOk, which decides what the video dialog's OK button does. A fixture stubs
 * the copy and convert services so that each call is recorded as "copy a -> b" or "convert a ->
 * b". A FakePrompter collects the messages shown and holds queued answers. Each case builds a
 * TVideoDialogState, runs it, and checks the result's Close, URL and FocusEdit against the
 * recorded calls and the number of messages. Further tests cover ApplyVideoDialog filling a
 * TVideoInfo record, the dialog defaults round-tripping through an ini file, and MakeVideoPreview
 * fetching an online picture through a download function that the test passes in.
 */
#include "TouchFile.h"
#include "pages/VideoDialogModel.h"

#include "FakePrompter.h"
#include "common/AppPaths.h"
#include "common/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {


// Fixture shared by the OK-button tests: source videos sit in one temporary folder, the book in
// another, and every service call lands in calls.
class VideoDialogOkTest : public ::testing::Test
{
protected:
    // Only the source files are created here. The book's content/videos folder is left for
    // VideoDialogOk to make, and LocalFilesAreConvertedOrCopiedAsAsked checks that it exists
    // afterwards.
    void SetUp() override
    {
        folder = book.path() + "/content/videos/";
        for (const char *name : {"clip.wmv", "anim.swf", "movie.mp4"})
            ASSERT_TRUE(TouchFile(sources.filePath(name)));
        // A default QString is null, so the stub returns the target it was given. Setting
        // copyAnswer or convertAnswer replaces that path. An empty but non-null string such as ""
        // is returned as is, which AFreeNameOrAFailedConversionShowInTheResult uses to stand for a
        // failed conversion.
        services.Copy = [this](const QString &s, const QString &t) {
            calls << "copy " + QFileInfo(s).fileName() + " -> " + QFileInfo(t).fileName();
            return copyAnswer.isNull() ? t : copyAnswer;
        };
        services.Convert = [this](const QString &s, const QString &t) {
            calls << "convert " + QFileInfo(s).fileName() + " -> " + QFileInfo(t).fileName();
            return convertAnswer.isNull() ? t : convertAnswer;
        };
    }

    // Builds an AddFile state for a file in the sources folder. The file need not exist, so
    // "gone.wmv" gives the missing-file case.
    TVideoDialogState State(const QString &name, bool dontConvert = false)
    {
        TVideoDialogState s;
        s.Mode = TVideoDialogMode::AddFile;
        s.FileText = sources.filePath(name);
        s.TargetFolder = folder;
        s.Boxes.DontConvert = dontConvert;
        s.Caption = "Add Video";
        return s;
    }

    // book and sources are separate, so the file names in calls tell a source from its book copy
    // only by folder.
    QTemporaryDir book, sources;
    QString folder;
    TMediaServices services;
    QStringList calls;
    QString copyAnswer, convertAnswer;
    // Each case resets its messages and answers, because the fixture lives through a whole loop of
    // cases.
    FakePrompter fake;
};

} // namespace

// .wmv is converted to .mp4 unless "Don't convert" is ticked. In that case one question is asked:
// Yes copies it unchanged, and No keeps the dialog open with no call. .swf is copied even with the
// box clear, .mp4 with the box ticked is copied without a question, and a missing file gives one
// message and no call.
TEST_F(VideoDialogOkTest, LocalFilesAreConvertedOrCopiedAsAsked)
{
    struct Case {
        const char *what;
        QString file;
        bool dontConvert;
        QList<TMsgResult> answers;
        bool close;
        QString url;
        QStringList calls;
        int questions;
    };
    const Case cases[] = {
        {".wmv converted", "clip.wmv", false, {}, true, "content/videos/clip.mp4", {"convert clip.wmv -> clip.mp4"}, 0},
        {".wmv kept, Yes", "clip.wmv", true, {TMsgResult::Yes}, true, "content/videos/clip.wmv",
         {"copy clip.wmv -> clip.wmv"}, 1},
        {".wmv kept, No", "clip.wmv", true, {TMsgResult::No}, false, "", {}, 1},
        {".swf copied without a question", "anim.swf", false, {}, true, "content/videos/anim.swf",
         {"copy anim.swf -> anim.swf"}, 0},
        {".mp4 kept without a question", "movie.mp4", true, {}, true, "content/videos/movie.mp4",
         {"copy movie.mp4 -> movie.mp4"}, 0},
        {"missing file", "gone.wmv", false, {}, false, "", {}, 1},
    };
    // calls and the prompter are cleared each time round; otherwise each case would see the calls
    // and messages of the ones before it.
    for (const Case &c : cases) {
        calls.clear();
        fake.messages.clear();
        fake.answers = c.answers;
        // The URL expected is relative to the book, as "content/videos/clip.mp4", while the
        // services get full paths.
        const TVideoOkResult r = VideoDialogOk(State(c.file, c.dontConvert), services);
        EXPECT_EQ(r.Close, c.close) << c.what;
        EXPECT_EQ(r.URL, c.url) << c.what;
        EXPECT_EQ(calls, c.calls) << c.what;
        EXPECT_EQ(fake.messages.size(), c.questions) << c.what;
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// A missing file is named; an empty field asks for a file instead.
TEST_F(VideoDialogOkTest, AnEmptyFieldAsksForAFileAndAMissingOneIsNamed)
{
    // The two texts give different messages. The missing-file message adds the path after two
    // CR-LF pairs.
    const struct { QString text; QString message; } cases[] = {
        {"", "Please choose a video file."},
        {sources.filePath("gone.wmv"), "File is not found!\r\n\r\n" + sources.filePath("gone.wmv")},
    };
    for (const auto &c : cases) {
        fake.messages.clear();
        TVideoDialogState s = State("clip.wmv");
        s.FileText = c.text;
        // Both failures keep the dialog open and ask for focus on the file field, and neither
        // reaches a service.
        const TVideoOkResult r = VideoDialogOk(s, services);
        EXPECT_FALSE(r.Close);
        EXPECT_TRUE(r.FocusEdit);
        ASSERT_EQ(fake.messages.size(), 1);
        EXPECT_EQ(fake.messages[0].text, c.message);
        EXPECT_TRUE(calls.isEmpty());
    }
}

TEST_F(VideoDialogOkTest, AFreeNameOrAFailedConversionShowInTheResult)
{
    // The stubbed copy answers with a name other than the target it was asked for, and the test
    // expects the URL to follow the returned name, clip-1.wmv.
    copyAnswer = folder + "clip-1.wmv";
    EXPECT_EQ(VideoDialogOk(State("clip.wmv", true), services).URL, "content/videos/clip-1.wmv");
    convertAnswer = "";
    // convertAnswer is now an empty string, so the conversion reports no file and the dialog must
    // stay open.
    const TVideoOkResult failed = VideoDialogOk(State("clip.wmv"), services);
    EXPECT_FALSE(failed.Close);
}

// EditFile with InitialFile equal to FileText and a CurrentURL naming a file that exists in the
// book counts as unchanged, whatever the DontConvert box says.
TEST_F(VideoDialogOkTest, AnUnchangedEditKeepsTheBookCopyThatExists)
{
    // Kept as .wmv before; "Don't convert" is off now: no conversion, the URL
    // keeps naming the file the book has.
    ASSERT_TRUE(TouchFile(folder + "clip.wmv"));
    TVideoDialogState s = State("clip.wmv");
    s.Mode = TVideoDialogMode::EditFile;
    s.InitialFile = s.FileText;
    s.CurrentURL = "content/videos/clip.wmv";
    TVideoOkResult r = VideoDialogOk(s, services);
    EXPECT_TRUE(r.Close);
    EXPECT_EQ(r.URL, "content/videos/clip.wmv");
    EXPECT_TRUE(calls.isEmpty());
    // "Don't convert" ticked: no second copy either, and no question.
    s.Boxes.DontConvert = true;
    r = VideoDialogOk(s, services);
    EXPECT_TRUE(r.Close);
    EXPECT_EQ(r.URL, "content/videos/clip.wmv");
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(fake.messages.isEmpty());
    s.Boxes.DontConvert = false;

    // The book lost its copy: it is made again.
    s.CurrentURL = "content/videos/lost.mp4";
    r = VideoDialogOk(s, services);
    EXPECT_EQ(r.URL, "content/videos/clip.mp4");
    EXPECT_EQ(calls, QStringList{"convert clip.wmv -> clip.mp4"});

    // Another case of the name is another file here.
    calls.clear();
    s.CurrentURL = "content/videos/clip.wmv";
    // InitialFile differs from FileText only in letter case, and that counts as a changed file, so
    // it is converted again.
    s.InitialFile = sources.filePath("CLIP.wmv");
    VideoDialogOk(s, services);
    EXPECT_EQ(calls, QStringList{"convert clip.wmv -> clip.mp4"});
}

// Accepted ids are exactly 11 characters of letters, digits, '-' and '_'. Ten or twelve
// characters, slashes, '?', '&', spaces and a trailing newline are refused with one message.
TEST_F(VideoDialogOkTest, OnlineIdsMustLookLikeIds)
{
    struct Case { const char *id; bool ok; };
    const Case cases[] = {
        {"dQw4w9WgXcQ", true},
        {"a-b_c-d_e-f", true},
        {"", false},
        {"dQw4w9WgXc", false},          // 10
        {"dQw4w9WgXcQQ", false},        // 12
        {"../../x/aaa", false},
        {"abc?d=e&f=g", false},
        {"aaaaaaaaaa/", false},
        {"aaaaa aaaaa", false},
        {"dQw4w9WgXcQ\n", false},
    };
    for (const Case &c : cases) {
        fake.messages.clear();
        TVideoDialogState s;
        // AddOnline needs no target folder. The id alone is checked, and no service runs for any
        // case.
        s.Mode = TVideoDialogMode::AddOnline;
        s.FileText = c.id;
        EXPECT_EQ(VideoDialogOk(s, services).Close, c.ok) << c.id;
        EXPECT_EQ(fake.messages.size(), c.ok ? 0 : 1) << c.id;
        if (!c.ok) {
            EXPECT_EQ(fake.messages.first().text, "Invalid video ID. Please input a valid 11-character YouTube ID!");
        }
    }
    EXPECT_TRUE(calls.isEmpty());
}

// The boxes read here are AutoPlay, ShowControl, AutoRepeat and PauseWhenFlip, in that order.
TEST(VideoDialogRecord, OkFillsTheFieldsOfItsMode)
{
    TVideoDialogState s;
    s.FileText = "/v/clip.wmv";
    s.Boxes = {true, false, true, true, false};
    TVideoInfo local;
    local.VideoType = 1;
    // A default-constructed state gives a local record. VideoType becomes 0, the URL comes from
    // the OK result and FileName from the field.
    ApplyVideoDialog(local, s, {true, "content/videos/clip.mp4", false});
    EXPECT_EQ(local.VideoType, 0);
    EXPECT_EQ(local.URL, "content/videos/clip.mp4");
    EXPECT_EQ(local.FileName, "/v/clip.wmv");
    EXPECT_TRUE(local.AutoPlay && !local.ShowControl && local.AutoRepeat && local.PauseWhenFlip);

    // In online mode VideoType becomes 1 and the id goes into FileName. A null result URL leaves
    // the record's URL alone, and PauseWhenFlip is not written even though its box is ticked.
    s.Mode = TVideoDialogMode::EditOnline;
    s.FileText = "dQw4w9WgXcQ";
    TVideoInfo online;
    online.URL = "kept";
    online.PauseWhenFlip = false;
    ApplyVideoDialog(online, s, {true, QString(), false});
    EXPECT_EQ(online.VideoType, 1);
    EXPECT_EQ(online.FileName, "dQw4w9WgXcQ");
    EXPECT_EQ(online.URL, "kept");
    EXPECT_FALSE(online.PauseWhenFlip);  // not the online dialog's
    EXPECT_TRUE(online.AutoPlay && online.AutoRepeat);
}

// An ini file that does not exist yet loads TVideoDefaults{}, whose ShowControl is on. Saved
// values are stored as "1" and "0" strings under the VideoSettings section.
TEST(VideoDialogSettings, RoundTripWithDefaults)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("program.ini");
    EXPECT_EQ(LoadVideoDefaults(ini), TVideoDefaults{});
    EXPECT_TRUE(LoadVideoDefaults(ini).ShowControl);
    const TVideoDefaults changed{true, false, true, true, true};
    ASSERT_TRUE(SaveVideoDefaults(ini, changed));
    EXPECT_EQ(LoadVideoDefaults(ini), changed);
    EXPECT_EQ(IniFile(ini).ReadString("VideoSettings", "DontConvert", ""), "1");
    EXPECT_EQ(IniFile(ini).ReadString("VideoSettings", "ShowControl", ""), "0");
}

// The download function is passed in, so the test sees each requested id and whether the target's
// folder already existed when the download was asked for.
TEST(VideoPreview, OnlinePreviewIsDownloadedIntoAssetsMadeFirst)
{
    QTemporaryDir book;
    QStringList asked;
    bool assetsThere = false;
    auto download = [&](const QString &id, const QString &file, QString *) {
        asked << id;
        assetsThere = QFileInfo(QFileInfo(file).path()).isDir();
        return TouchFile(file);
    };
    TVideoInfo video;
    video.VideoType = 1;
    video.FileName = "dQw4w9WgXcQ";
    QString error;
    ASSERT_EQ(MakeVideoPreview(book.path(), video, download, &error), TVideoPreviewResult::Made) << error.toStdString();
    EXPECT_TRUE(assetsThere);
    // ThumbnialFileName is relative to the book: "assets/" plus the id plus ".jpg".
    EXPECT_EQ(video.ThumbnialFileName, "assets/dQw4w9WgXcQ.jpg");
    EXPECT_TRUE(QFileInfo::exists(book.path() + "/assets/dQw4w9WgXcQ.jpg"));

    // A failed download is told, and the record names no picture.
    auto failing = [](const QString &, const QString &, QString *e) { *e = "no network"; return false; };
    // A failed download passes its error text through, returns NoPicture and clears the picture
    // name left by the earlier success.
    EXPECT_EQ(MakeVideoPreview(book.path(), video, failing, &error), TVideoPreviewResult::NoPicture);
    EXPECT_EQ(error, "no network");
    EXPECT_TRUE(video.ThumbnialFileName.isEmpty());

    // An id that is no id never reaches a path or an address.
    asked.clear();
    // A path-like "id" is refused before download is called, so asked stays empty.
    video.FileName = "../../../etc";
    EXPECT_EQ(MakeVideoPreview(book.path(), video, download, &error), TVideoPreviewResult::NoPicture);
    EXPECT_TRUE(asked.isEmpty());
}
