// Local media brought into the book folder: names in the book, copies that
// are already there, conversions by the real converter, frame sizes.
#include "MediaTestSupport.h"
#include "common/SwfWriter.h"
#include "pages/BookMedia.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

using namespace mediatest;

namespace {

// Makes the parent folder, then replaces the file. Returns true only when the file opened and
// every byte was written.
bool WriteBytes(const QString &file, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

class BookMediaTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Counts converter runs, so tests can show when conversion was skipped.
    int converterCalls = 0;
    // Wraps the real converter, ConvertToEnd, with the counter.
    MediaConvertFunction convert = [this](TConversionKind kind, const QString &source, const QString &target) {
        ++converterCalls;
        return ConvertToEnd(kind, source, target);
    };

    // The book path ends in "/", the form the functions under test receive. Outside files live
    // beside the book in the same temporary folder.
    QString Book() const { return dir.filePath("book") + "/"; }
    QString Outside(const QString &name) const { return dir.filePath("outside/" + name); }
};

TEST_F(BookMediaTest, FreeNameKeepsTheNameOnlyForTheSameFileOrTheSameBytes)
{
    const QString folder = Book() + "content/audios/";
    ASSERT_TRUE(WriteBytes(folder + "song.mp3", "first"));
    ASSERT_TRUE(WriteBytes(folder + "song-1.mp3", "second"));
    ASSERT_TRUE(WriteBytes(folder + "notes", "old notes"));
    ASSERT_TRUE(WriteBytes(Outside("a/song.mp3"), "first"));
    ASSERT_TRUE(WriteBytes(Outside("b/song.mp3"), "second"));
    ASSERT_TRUE(WriteBytes(Outside("c/song.mp3"), "third"));
    ASSERT_TRUE(WriteBytes(Outside("notes"), "new notes"));
    ASSERT_TRUE(WriteBytes(Outside("new.mp3"), "new"));
    // A name is kept when the source is that very file or has the same bytes as it. Otherwise the
    // first "-N" name whose file matches, or that is free, is used: "second" matches song-1.mp3,
    // while "third" matches neither, so it gets song-2.mp3. A name without an extension takes the
    // suffix at its end, as in "notes-1".
    struct Case
    {
        QString wanted, source, expected;
    } const cases[] = {
        {"song.mp3", folder + "song.mp3", "song.mp3"},      // picked from inside the book
        {"song.mp3", Outside("a/song.mp3"), "song.mp3"},    // the same bytes again
        {"song.mp3", Outside("b/song.mp3"), "song-1.mp3"},  // equals the second copy
        {"song.mp3", Outside("c/song.mp3"), "song-2.mp3"},
        {"notes", Outside("notes"), "notes-1"},
        {"new.mp3", Outside("new.mp3"), "new.mp3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        EXPECT_EQ(FreeBookMediaName(folder, c.wanted, c.source), c.expected);
    }
}

TEST_F(BookMediaTest, CopyIntoBookNeverCopiesAFileOntoItselfAndRenamesAnother)
{
    const QString images = Book() + "content/images/";
    ASSERT_TRUE(WriteBytes(Outside("one/pic.png"), "picture one"));
    ASSERT_TRUE(WriteBytes(Outside("two/pic.png"), "picture two"));

    // The first copy creates content/images and keeps the name.
    TBookMediaResult first = CopyIntoBook(Book(), TBookMediaKind::Image, Outside("one/pic.png"));
    ASSERT_TRUE(first.Ok) << first.ErrorText.toStdString();
    EXPECT_EQ(first.File, images + "pic.png");
    EXPECT_FALSE(first.Renamed);

    // The book's own file picked again stays whole.
    TBookMediaResult again = CopyIntoBook(Book(), TBookMediaKind::Image, images + "pic.png");
    ASSERT_TRUE(again.Ok);
    EXPECT_EQ(again.File, images + "pic.png");
    EXPECT_EQ(ReadBytes(images + "pic.png"), "picture one");

    // Same name with different bytes gives pic-1.png and sets Renamed. The folder listing shows
    // exactly two files, with no partial copy left behind.
    TBookMediaResult second = CopyIntoBook(Book(), TBookMediaKind::Image, Outside("two/pic.png"));
    ASSERT_TRUE(second.Ok);
    EXPECT_EQ(second.File, images + "pic-1.png");
    EXPECT_TRUE(second.Renamed);
    EXPECT_EQ(ReadBytes(images + "pic.png"), "picture one");
    EXPECT_EQ(ReadBytes(images + "pic-1.png"), "picture two");
    EXPECT_EQ(FolderEntries(images), QStringList({"pic-1.png", "pic.png"}));

    // A missing source fails and returns error text.
    TBookMediaResult missing = CopyIntoBook(Book(), TBookMediaKind::Image, Outside("gone.png"));
    EXPECT_FALSE(missing.Ok);
    EXPECT_FALSE(missing.ErrorText.isEmpty());
}

TEST_F(BookMediaTest, AFolderThatCannotBeMadeIsTold)
{
    // A plain file where content/videos should be blocks the folder. The error quotes the folder
    // path with its trailing slash, and conversion stops before the converter runs.
    ASSERT_TRUE(WriteBytes(Book() + "content/videos", "a file where the folder goes"));
    ASSERT_TRUE(WriteBytes(Outside("clip.swf"), "x"));
    const TBookMediaResult copy = CopyIntoBook(Book(), TBookMediaKind::Video, Outside("clip.swf"));
    EXPECT_FALSE(copy.Ok);
    EXPECT_EQ(copy.ErrorText, "Create directory error!\r\n\r\n\"" + Book() + "content/videos/\"");
    const TBookMediaResult converted = ConvertIntoBook(Book(), TConversionKind::Video, Outside("clip.swf"), convert);
    EXPECT_FALSE(converted.Ok);
    EXPECT_TRUE(converted.ErrorText.startsWith("Create directory error!"));
    EXPECT_EQ(converterCalls, 0);
}

// Real ffmpeg: a WAV becomes content/audios/<name>.mp3, an MP3 is copied as it is.
TEST_F(BookMediaTest, SoundsBecomeMp3InTheBook)
{
    // Outside("") creates the outside folder itself.
    ASSERT_TRUE(QDir().mkpath(Outside("")));
    ASSERT_TRUE(MakeWavClip(Outside("tone.wav")));
    // The WAV converts to an MP3 with the same base name, holding a single mp3 stream, after one
    // converter run.
    const TBookMediaResult wav = BringSoundIntoBook(Book(), Outside("tone.wav"), convert);
    ASSERT_TRUE(wav.Ok);
    EXPECT_EQ(wav.File, Book() + "content/audios/tone.mp3");
    EXPECT_FALSE(wav.Renamed);
    const QList<StreamFacts> streams = ProbeStreams(wav.File);
    ASSERT_EQ(streams.size(), 1);
    EXPECT_EQ(streams[0].codec, "mp3");
    EXPECT_EQ(converterCalls, 1);

    // A file already in MP3 form, even with an upper-case extension, is copied byte for byte under
    // its own name, and the converter count stays at 1.
    ASSERT_TRUE(QFile::copy(wav.File, Outside("Tune.MP3")));
    const TBookMediaResult mp3 = BringSoundIntoBook(Book(), Outside("Tune.MP3"), convert);
    ASSERT_TRUE(mp3.Ok);
    EXPECT_EQ(mp3.File, Book() + "content/audios/Tune.MP3");
    EXPECT_EQ(ReadBytes(mp3.File), ReadBytes(wav.File));
    EXPECT_EQ(converterCalls, 1);

    // Another tone.wav converts beside the first; a failed conversion adds nothing.
    const TBookMediaResult second = BringSoundIntoBook(Book(), Outside("tone.wav"), convert);
    ASSERT_TRUE(second.Ok);
    EXPECT_EQ(second.File, Book() + "content/audios/tone-1.mp3");
    EXPECT_TRUE(second.Renamed);
    // A converter that returns false gives a failed result with empty error text.
    const TBookMediaResult failed =
        BringSoundIntoBook(Book(), Outside("tone.wav"), [](TConversionKind, const QString &, const QString &) { return false; });
    EXPECT_FALSE(failed.Ok);
    EXPECT_TRUE(failed.ErrorText.isEmpty());
}

// Real ffmpeg: an AVI becomes an MP4 whose frame size ffprobe reads back.
TEST_F(BookMediaTest, VideosBecomeMp4AndTellTheirFrameSize)
{
    ASSERT_TRUE(QDir().mkpath(Outside("")));
    ASSERT_TRUE(MakeVideoClip(Outside("clip.avi"), "176x144"));
    // The AVI converts into content/videos with an .mp4 name, and MediaFrameSize reads 176x144
    // from both the source and the result.
    const TBookMediaResult mp4 = ConvertIntoBook(Book(), TConversionKind::Video, Outside("clip.avi"), convert);
    ASSERT_TRUE(mp4.Ok);
    EXPECT_EQ(mp4.File, Book() + "content/videos/clip.mp4");
    EXPECT_EQ(MediaFrameSize(mp4.File), QSize(176, 144));
    EXPECT_EQ(MediaFrameSize(Outside("clip.avi")), QSize(176, 144));

    // The book's own MP4 picked again is not converted onto itself.
    const TBookMediaResult own = ConvertIntoBook(Book(), TConversionKind::Video, mp4.File, convert);
    ASSERT_TRUE(own.Ok);
    EXPECT_EQ(own.File, mp4.File);
    // Still one run in total: picking the book's own MP4 did not call the converter.
    EXPECT_EQ(converterCalls, 1);
}

TEST_F(BookMediaTest, FrameSizeOfSwfMoviesAndNothingForUnreadableFiles)
{
    // An 8x8 JPEG is wrapped in a SWF declared as 320x200. The size read back is the declared one,
    // and the upper-case .SWF is still recognised.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "JPEG"));
    ASSERT_TRUE(QDir().mkpath(Outside("")));
    ASSERT_TRUE(WriteJpegSwf(Outside("movie.SWF"), jpeg, 320, 200));
    EXPECT_EQ(MediaFrameSize(Outside("movie.SWF")), QSize(320, 200));

    // Files that are not video, and missing files, give no size.
    ASSERT_TRUE(WriteBytes(Outside("text.avi"), "no video here"));
    EXPECT_EQ(MediaFrameSize(Outside("text.avi")), std::nullopt);
    EXPECT_EQ(MediaFrameSize(Outside("missing.mp4")), std::nullopt);
    // A ffprobe path that does not exist gives no size even for a valid clip. The default tools
    // read that same clip as 160x120.
    ConverterTools noProbe;
    noProbe.ffprobe = dir.filePath("no-such-ffprobe");
    ASSERT_TRUE(MakeVideoClip(Outside("clip.avi")));
    EXPECT_EQ(MediaFrameSize(Outside("clip.avi"), noProbe), std::nullopt);
    EXPECT_EQ(MediaFrameSize(Outside("clip.avi")), QSize(160, 120));
}

} // namespace
