/*
 * Saves page-object records of the five kinds to the project's ini sections and reads them back,
 * and checks how loading handles missing keys, encoded messages, missing media files and a moved
 * book folder. The Kind table gives each kind's book list and sample records, so one typed test
 * can save with SavePageObjectSections and load with LoadPageObjectSections into a fresh
 * BookDocument that shares the project folder. Other tests write the file content by hand with the
 * fixture's put, load it, then compare the fields and the prompts the fixture collected. The last
 * tests cover the identifier helpers and the rules for storing file paths relative to the book
 * folder.
 */
#include "book/PageObjectSections.h"

#include "BookFixture.h"
#include "FakePrompter.h"
#include "common/Formats.h"
#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRect>
#include <QTemporaryDir>

namespace {

// ---- one table over the five kinds ------------------------------------------

template <typename T> struct Kind;

// Top is negative, so a signed value must survive. b copies a, then moves to another page and
// flips ShowControl and AutoRepeat.
template <> struct Kind<TAudioInfo>
{
    static RecordList<TAudioInfo> &list(BookDocument &b) { return b.EditObjects().FAudioInfos; }
    static std::vector<TAudioInfo> samples(const QString &folder)
    {
        TAudioInfo a;
        a.FileName = folder + "content/audios/song.mp3";
        a.PageNumber = 4;
        a.Left = 13;
        a.Top = -2;
        a.AutoRepeat = true;
        TAudioInfo b = a;
        b.PageNumber = 5;
        b.ShowControl = true;
        b.AutoRepeat = false;
        return {a, b};
    }
};

// Four links share one base. The base keeps the default LinkType with URL "12". The message
// carries CRLF, '=' and non-ASCII text to exercise the encoding. The audio link's book file is
// stored relative. The web URL carries '?' and '='.
template <> struct Kind<TLinkInfo>
{
    static RecordList<TLinkInfo> &list(BookDocument &b) { return b.EditObjects().FLinkInfos; }
    static std::vector<TLinkInfo> samples(const QString &folder)
    {
        TLinkInfo page;
        page.URL = "12";
        page.PageNumber = 3;
        page.RolloverText = "Go to the index";
        page.Target = "_blank";
        page.RolloverOpacity = 55;
        page.RolloutOpacity = 0;
        page.Left = 1;
        page.Top = 2;
        page.Width = 30;
        page.Height = 40;
        page.WindowColor = 4539717;
        page.RolloverColor = 255;
        page.RolloutColor = 16711680;
        TLinkInfo message = page;
        message.LinkType = TLinkType::HoverMessage;
        message.URL = QString::fromUtf8("First line\r\nSecond line = ünïcode");
        message.PopupWidth = 300;
        message.PopupHeight = 200;
        TLinkInfo audio = page;
        audio.LinkType = TLinkType::Audio;
        audio.SourceType = TSourceType::BookFile;
        audio.URL = folder + "content/audios/song.mp3";
        TLinkInfo web = page;
        web.LinkType = TLinkType::Web;
        web.URL = "https://example.org/a?b=c";
        return {page, message, audio, web};
    }
};

// The file video names one file in two forms, a relative URL and an absolute FileName. The online
// copy uses VideoType 1 and an identifier in FileName.
template <> struct Kind<TVideoInfo>
{
    static RecordList<TVideoInfo> &list(BookDocument &b) { return b.EditObjects().FVideoInfos; }
    static std::vector<TVideoInfo> samples(const QString &folder)
    {
        TVideoInfo file;
        file.URL = "content/videos/clip.mp4";
        file.FileName = folder + "content/videos/clip.mp4";
        file.ThumbnialFileName = "assets/clip.jpg";
        file.PageNumber = 2;
        file.Width = 320;
        file.Height = 240;
        file.AutoPlay = false;
        file.PauseWhenFlip = true;
        TVideoInfo online = file;
        online.VideoType = 1;
        online.FileName = "dQw4w9WgXcQ";
        online.ShowControl = false;
        online.AutoRepeat = true;
        return {file, online};
    }
};

// The viewer has a custom icon. The message copy holds two lines and WindowColor 0. The link copy
// uses the Mail source with an address in FileName.
template <> struct Kind<TButtonInfo>
{
    static RecordList<TButtonInfo> &list(BookDocument &b) { return b.EditObjects().FButtonInfos; }
    static std::vector<TButtonInfo> samples(const QString &folder)
    {
        TButtonInfo viewer;
        viewer.FileName = folder + "content/images/a.jpg";
        viewer.IconFileName = folder + "content/images/icon.png";
        viewer.CustomIcon = true;
        viewer.WhenRollover = 2;
        viewer.PageNumber = 9;
        viewer.RolloverText = "Open";
        TButtonInfo message = viewer;
        message.ButtonType = TButtonType::HoverMessage;
        message.FileName = "Line one\nLine two";
        message.PopupWidth = 680;
        message.PopupHeight = 500;
        message.WindowColor = 0;
        TButtonInfo link = viewer;
        link.ButtonType = TButtonType::Link;
        link.SourceType = StoredLinkSource(TButtonLinkSource::Mail);
        link.FileName = "someone@example.org";
        link.Target = "_blank";
        return {viewer, message, link};
    }
};

// The second picture's URL is empty, so an empty numbered value must read back as empty; the
// gallery with no pictures checks that ImageCount 0 round-trips.
template <> struct Kind<TGalleryInfo>
{
    static RecordList<TGalleryInfo> &list(BookDocument &b) { return b.EditObjects().FGalleryInfos; }
    static std::vector<TGalleryInfo> samples(const QString &folder)
    {
        TGalleryInfo g;
        g.ImageFileName = {folder + "content/images/a.jpg", folder + "content/images/b.jpg"};
        g.ImageURL = {"https://example.org", ""};
        g.ThumbnialFileName = folder + "content/images/gallerythumb-1.jpg";
        g.PageNumber = 1;
        g.Duration = 7;
        g.BackgroundColor = 123456;
        g.ShowBackground = true;
        g.ShowControlBar = false;
        TGalleryInfo empty;
        empty.PageNumber = 2;
        return {g, empty};
    }
};

template <typename T>
class RecordRoundTrip : public BookFixture
{
};
using Kinds = ::testing::Types<TAudioInfo, TLinkInfo, TVideoInfo, TButtonInfo, TGalleryInfo>;
TYPED_TEST_SUITE(RecordRoundTrip, Kinds);

// Saved and read back, every field survives (ClickSound is not stored) and
// the records are numbered 0, 1, 2, ...
TYPED_TEST(RecordRoundTrip, SavedRecordsReadBackEqual)
{
    std::vector<TypeParam> samples = Kind<TypeParam>::samples(this->book.ProjectFolder());
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i].Id = static_cast<int>(i) + 10; // identifiers are not stored
        Kind<TypeParam>::list(this->book).push_back(std::make_unique<TypeParam>(samples[i]));
    }
    IniFile ini(this->book.ProjectFile());
    QString error;
    ASSERT_TRUE(SavePageObjectSections(this->book, ini, &error)) << error.toStdString();

    BookDocument loaded;
    loaded.SetProjectFolder(this->book.ProjectFolder());
    LoadPageObjectSections(loaded, ini, {});
    auto &list = Kind<TypeParam>::list(loaded);
    ASSERT_EQ(list.size(), samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i].Id = static_cast<int>(i);
        EXPECT_TRUE(*list[i] == samples[i]) << "record " << i;
    }
    // Every sample file exists, so loading raises no prompt.
    EXPECT_TRUE(this->prompts.messages.isEmpty());
}

// ---- the file as written -------------------------------------------------

TEST_F(BookFixture, SectionLayoutIsExact)
{
    // Unset fields keep their defaults, giving the written Top=50, Left=120 and the colour and
    // opacity values below.
    auto link = std::make_unique<TLinkInfo>();
    link->LinkType = TLinkType::Message;
    link->URL = "a\r\nb";
    link->PageNumber = 2;
    link->Width = 200;  // sizes that tell the width from the height
    link->Height = 100;
    book.EditObjects().FLinkInfos.push_back(std::move(link));
    auto button = std::make_unique<TButtonInfo>();
    button->ButtonType = TButtonType::Message;
    button->FileName = "Hi";
    button->IconFileName = book.ProjectFolder() + "content/images/icon.png";
    // The button keeps its default 500 by 500 size, which shows in the expected layout.
    book.EditObjects().FButtonInfos.push_back(std::move(button));
    auto gallery = std::make_unique<TGalleryInfo>();
    // A path outside the book folder, so it is written absolute.
    gallery->ImageFileName = {"/elsewhere/p.jpg"};
    gallery->ImageURL = {"u"};
    book.EditObjects().FGalleryInfos.push_back(std::move(gallery));
    // An existing section must stay first and unchanged. Kinds with no records are still written,
    // as sections with Count=0.
    put("[Flipbook]\r\nPageCount=2\r\n");

    IniFile ini(book.ProjectFile());
    ASSERT_TRUE(SavePageObjectSections(book, ini));
    // Message text is written encoded and followed by URLDecoded=1, while a button writes
    // FileNameDecoded=1 before its FileName. The key order differs by kind.
    EXPECT_EQ(bytes().toStdString(),
              "[Flipbook]\r\nPageCount=2\r\n"
              "[AudioInfo]\r\nCount=0\r\n"
              "[LinkInfo]\r\nCount=1\r\n"
              "[LinkInfo0]\r\nTop=50\r\nLeft=120\r\nWidth=200\r\nHeight=100\r\nPageNumber=2\r\nLinkType=6\r\n"
              "Target=_self\r\nSourceType=0\r\nURL=YQ0KYg==\r\nURLDecoded=1\r\nWindowColor=8421504\r\n"
              "RolloutColor=65535\r\nRolloutOpacity=10\r\nRolloverOpacity=30\r\nRolloverText=\r\n"
              "RolloverColor=65535\r\nPopupWidth=0\r\nPopupHeight=0\r\n"
              "[VideoInfo]\r\nCount=0\r\n"
              "[ButtonInfo]\r\nCount=1\r\n"
              "[ButtonInfo0]\r\nTop=50\r\nLeft=120\r\nWidth=500\r\nHeight=500\r\nPageNumber=0\r\n"
              "IconFileName=content/images/icon.png\r\nButtonType=4\r\nWhenRollover=0\r\nSourceType=0\r\n"
              "FileNameDecoded=1\r\nFileName=SGk=\r\nCustomIcon=0\r\nRolloverText=\r\nTarget=\r\n"
              "PopupWidth=0\r\nPopupHeight=0\r\nWindowColor=8421504\r\n"
              "[GalleryInfo]\r\nCount=1\r\n"
              "[GalleryInfo0]\r\nTop=50\r\nLeft=120\r\nWidth=500\r\nHeight=500\r\nPageNumber=0\r\n"
              "ImageCount=1\r\nImageFileName0=/elsewhere/p.jpg\r\nImageURL0=u\r\nThumbnialFileName=\r\n"
              "Duration=3\r\nBackgroundColor=0\r\nShowControlBar=1\r\nShowBackground=0\r\n");
}

TEST_F(BookFixture, FewerRecordsEraseTheSurplusSections)
{
    // Five sections are written first, then the list is cut to three and saved again. Count must
    // drop to 3, and LinkInfo3 and LinkInfo4 must be erased, not left behind stale.
    for (int i = 0; i < 5; ++i)
        book.EditObjects().FLinkInfos.push_back(std::make_unique<TLinkInfo>());
    IniFile ini(book.ProjectFile());
    ASSERT_TRUE(SaveLinkSections(book, ini));
    book.EditObjects().FLinkInfos.resize(3);
    ASSERT_TRUE(SaveLinkSections(book, ini));
    EXPECT_EQ(ini.ReadInteger("LinkInfo", "Count", -1), 3);
    EXPECT_TRUE(ini.SectionExists("LinkInfo2"));
    EXPECT_FALSE(ini.SectionExists("LinkInfo3"));
    EXPECT_FALSE(ini.SectionExists("LinkInfo4"));
}

// ---- reading --------------------------------------------------------------

TEST_F(BookFixture, MissingKeysTakeTheirDefaults)
{
    // Audio has only FileName, so its position comes from audioIconOrigin plus 5 on each axis:
    // (100,40) becomes (105,45). Left=abc is not a number, so the whole link equals a default
    // link. The absolute .avi path outside the folder gives the URL content/videos/intro.flv. The
    // gallery claims two pictures but holds only the first.
    put("[AudioInfo]\r\nCount=1\r\n[AudioInfo0]\r\nFileName=content/audios/song.mp3\r\n"
        "[LinkInfo]\r\nCount=1\r\n[LinkInfo0]\r\nLeft=abc\r\n"
        "[VideoInfo]\r\nCount=1\r\n[VideoInfo0]\r\nFileName=/some/where/intro.avi\r\n"
        "[GalleryInfo]\r\nCount=1\r\n[GalleryInfo0]\r\nImageCount=2\r\nImageFileName0=x.jpg\r\nImageURL0=u0\r\n");
    PageObjectLoadContext context;
    context.audioIconOrigin = QPoint(100, 40);
    LoadPageObjectSections(book, IniFile(book.ProjectFile()), context);

    ASSERT_EQ(book.AudioInfos().size(), 1u);
    EXPECT_EQ(book.AudioInfos()[0]->Left, 105);
    EXPECT_EQ(book.AudioInfos()[0]->Top, 45);
    EXPECT_EQ(book.AudioInfos()[0]->FileName, book.ProjectFolder() + "content/audios/song.mp3");
    ASSERT_EQ(book.LinkInfos().size(), 1u);
    EXPECT_TRUE(*book.LinkInfos()[0] == TLinkInfo()); // "abc" is no number: the default
    ASSERT_EQ(book.VideoInfos().size(), 1u);
    // The URL is built from the base name of FileName, under content/videos and with the flv
    // extension.
    EXPECT_EQ(book.VideoInfos()[0]->URL, "content/videos/intro.flv");
    EXPECT_TRUE(book.VideoInfos()[0]->AutoPlay);
    EXPECT_EQ(QRect(book.VideoInfos()[0]->Left, book.VideoInfos()[0]->Top, book.VideoInfos()[0]->Width,
                    book.VideoInfos()[0]->Height),
              QRect(120, 50, 500, 500));
    ASSERT_EQ(book.GalleryInfos().size(), 1u);
    EXPECT_EQ(QRect(book.GalleryInfos()[0]->Left, book.GalleryInfos()[0]->Top, book.GalleryInfos()[0]->Width,
                    book.GalleryInfos()[0]->Height),
              QRect(120, 50, 500, 500));
    // The missing second picture reads as empty strings, so both lists keep ImageCount entries.
    EXPECT_EQ(book.GalleryInfos()[0]->ImageURL, QStringList({"u0", ""}));
    EXPECT_EQ(book.GalleryInfos()[0]->ImageFileName, QStringList({"x.jpg", ""}));
    EXPECT_EQ(book.GalleryInfos()[0]->Duration, 3);
}

// A hand-written section: each placement key lands in its own field.
TEST_F(BookFixture, PlacementKeysAreReadIntoTheirOwnFields)
{
    // Every placement value is distinct, so swapping any two keys, such as Left and Top, shows up
    // in the rectangle (22, 11, 333, 44).
    const QByteArray place = "Top=11\r\nLeft=22\r\nWidth=333\r\nHeight=44\r\nPageNumber=5\r\n";
    put("[LinkInfo]\r\nCount=1\r\n[LinkInfo0]\r\n" + place + "LinkType=0\r\nURL=1\r\n"
        "[VideoInfo]\r\nCount=1\r\n[VideoInfo0]\r\n" + place + "FileName=content/videos/clip.mp4\r\n"
        "[ButtonInfo]\r\nCount=1\r\n[ButtonInfo0]\r\n" + place + "IconFileName=content/images/icon.png\r\n"
        "[GalleryInfo]\r\nCount=1\r\n[GalleryInfo0]\r\n" + place + "ImageCount=1\r\nImageFileName0=content/images/a.jpg\r\n");
    LoadPageObjectSections(book, IniFile(book.ProjectFile()), {});
    // An empty list gives (QRect(), -1), so the comparison still fails and reports the kind.
    const auto placement = [](const auto &records) {
        EXPECT_EQ(records.size(), 1u);
        if (records.empty())
            return std::pair{QRect(), -1};
        const auto &r = *records[0];
        return std::pair{QRect(r.Left, r.Top, r.Width, r.Height), r.PageNumber};
    };
    const std::pair expected{QRect(22, 11, 333, 44), 5};
    EXPECT_EQ(placement(book.LinkInfos()), expected) << "link";
    EXPECT_EQ(placement(book.VideoInfos()), expected) << "video";
    EXPECT_EQ(placement(book.ButtonInfos()), expected) << "button";
    EXPECT_EQ(placement(book.GalleryInfos()), expected) << "gallery";
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(BookFixture, MessagesDecodeOnlyWithTheirFlag)
{
    // LinkInfo0 carries URLDecoded=1 and is decoded. LinkInfo1 holds the same value without the
    // flag and keeps it as raw text. The button is decoded through FileNameDecoded=1.
    put("[LinkInfo]\r\nCount=2\r\n[LinkInfo0]\r\nLinkType=6\r\nURL=YQ0KYg==\r\nURLDecoded=1\r\n"
        "[LinkInfo1]\r\nLinkType=6\r\nURL=YQ0KYg==\r\n"
        "[ButtonInfo]\r\nCount=1\r\n[ButtonInfo0]\r\nIconFileName=content/images/icon.png\r\nButtonType=4\r\n"
        "FileName=SGk=\r\nFileNameDecoded=1\r\n");
    LoadPageObjectSections(book, IniFile(book.ProjectFile()), {});
    ASSERT_EQ(book.LinkInfos().size(), 2u);
    EXPECT_EQ(book.LinkInfos()[0]->URL, "a\r\nb");
    EXPECT_EQ(book.LinkInfos()[1]->URL, "YQ0KYg==");
    ASSERT_EQ(book.ButtonInfos().size(), 1u);
    EXPECT_EQ(book.ButtonInfos()[0]->FileName, "Hi");
}

TEST_F(BookFixture, LinksComeFromHotlinksXmlOnlyWhenTheFileHasNone)
{
    // A file with no LinkInfo section and one with Count=0 both fall back to the hotlinks
    // callback; a section holding a record does not.
    struct Case
    {
        QByteArray file;
        bool fromXml;
    } cases[] = {
        {"", true},
        {"[LinkInfo]\r\nCount=0\r\n", true},
        {"[LinkInfo]\r\nCount=1\r\n[LinkInfo0]\r\nPageNumber=3\r\n", false},
    };
    for (const Case &c : cases) {
        put(c.file);
        BookDocument loaded;
        loaded.SetProjectFolder(book.ProjectFolder());
        int calls = 0;
        PageObjectLoadContext context;
        // The callback adds one empty link, so every case ends with exactly one link, whether it
        // came from the callback or from the file.
        context.readHotlinksXml = [&](BookDocument &b) {
            ++calls;
            b.EditObjects().FLinkInfos.push_back(std::make_unique<TLinkInfo>());
        };
        LoadLinkSections(loaded, IniFile(book.ProjectFile()), context);
        EXPECT_EQ(calls, c.fromXml ? 1 : 0) << c.file.constData();
        EXPECT_EQ(loaded.LinkInfos().size(), 1u);
    }
}

TEST_F(BookFixture, MissingMediaFallBackToTheBookCopiesOrDrop)
{
    // Every stored path points outside the book. Each missing file is looked up by name among the
    // book's own copies, or its record is dropped.
    put("[AudioInfo]\r\nCount=3\r\n"
        "[AudioInfo0]\r\nFileName=/gone/Music/song.wav\r\n"    // the book holds song.mp3
        "[AudioInfo1]\r\nFileName=/gone/Music/other.mp3\r\n"   // no copy: dropped silently
        "[AudioInfo2]\r\nFileName=C:\\Users\\me\\song.mp3\r\n" // made on Windows
        "[ButtonInfo]\r\nCount=2\r\n"
        "[ButtonInfo0]\r\nIconFileName=/gone/pics/icon.png\r\n"
        "[ButtonInfo1]\r\nIconFileName=/gone/pics/lost.png\r\n"
        "[GalleryInfo]\r\nCount=1\r\n[GalleryInfo0]\r\nImageCount=1\r\nImageFileName0=/gone/a.jpg\r\n");
    // The caption given in the context becomes the caption of every warning prompt.
    LoadPageObjectSections(book, IniFile(book.ProjectFile()), {QPoint(), "Quillora - Book.qlp", {}});

    const QString song = book.ProjectFolder() + "content/audios/song.mp3";
    ASSERT_EQ(book.AudioInfos().size(), 2u);
    // The .wav path falls back to the book's song.mp3 of the same base name; the Windows path with
    // backslashes resolves to the same copy.
    EXPECT_EQ(book.AudioInfos()[0]->FileName, song);
    EXPECT_EQ(book.AudioInfos()[0]->Id, 0);
    EXPECT_EQ(book.AudioInfos()[1]->FileName, song);
    // Ids keep their section numbers, 0 and 2, rather than their list positions, because the
    // dropped audio record leaves a gap.
    EXPECT_EQ(book.AudioInfos()[1]->Id, 2);

    ASSERT_EQ(book.ButtonInfos().size(), 1u);
    EXPECT_EQ(book.ButtonInfos()[0]->IconFileName, book.ProjectFolder() + "content/images/icon.png");
    // Dropping a button raises one warning prompt, but dropping an audio record raises none.
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, "The following file is not found:\r\n\r\n/gone/pics/lost.png\r\n\r\n"
                                        "The button using this file was removed from this project.");
    EXPECT_EQ(prompts.messages[0].caption, "Quillora - Book.qlp");
    EXPECT_EQ(prompts.messages[0].icon, TMsgIcon::Warning);

    ASSERT_EQ(book.GalleryInfos().size(), 1u);
    // The gallery picture is found among the book's images by name.
    EXPECT_EQ(book.GalleryInfos()[0]->ImageFileName[0], book.ProjectFolder() + "content/images/a.jpg");
}

// A book folder moved elsewhere (another machine) still finds its files.
TEST_F(BookFixture, MovedBookFindsItsFiles)
{
    auto audio = std::make_unique<TAudioInfo>();
    audio->FileName = book.ProjectFolder() + "content/audios/song.mp3";
    book.EditObjects().FAudioInfos.push_back(std::move(audio));
    auto button = std::make_unique<TButtonInfo>();
    button->IconFileName = book.ProjectFolder() + "content/images/icon.png";
    book.EditObjects().FButtonInfos.push_back(std::move(button));
    IniFile ini(book.ProjectFile());
    // The paths are saved relative because both files lie inside the book folder.
    ASSERT_TRUE(SavePageObjectSections(book, ini));

    // After the rename, the load must build the paths from the new folder, not the old one.
    ASSERT_TRUE(QDir().rename(dir.filePath("Book"), dir.filePath("Moved")));
    BookDocument moved;
    moved.SetProjectFolder(dir.filePath("Moved"));
    LoadPageObjectSections(moved, ini, {});
    ASSERT_EQ(moved.AudioInfos().size(), 1u);
    EXPECT_EQ(moved.AudioInfos()[0]->FileName, moved.ProjectFolder() + "content/audios/song.mp3");
    ASSERT_EQ(moved.ButtonInfos().size(), 1u);
    EXPECT_EQ(moved.ButtonInfos()[0]->IconFileName, moved.ProjectFolder() + "content/images/icon.png");
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// ---- identifiers ----------------------------------------------------------

TEST(PageObjectIds, MaxAndFindFromTheEnd)
{
    BookDocument book;
    // An empty book gives a max Id of 0, and searching it finds nothing.
    EXPECT_EQ(MaxLinkId(book), 0);
    EXPECT_EQ(FindLinkInfo(book, 0), nullptr);
    // Id 4 appears twice, so finding 4 returns the later record, at index 3, which shows the
    // search runs from the end.
    for (int id : {0, 4, 2, 4}) {
        book.EditObjects().FLinkInfos.push_back(std::make_unique<TLinkInfo>());
        book.LinkInfos().back()->Id = id;
    }
    EXPECT_EQ(MaxLinkId(book), 4);
    EXPECT_EQ(FindLinkInfo(book, 4), book.LinkInfos()[3].get());
    EXPECT_EQ(FindLinkInfo(book, 3), nullptr);

    // One gallery is added so that clearing must empty every kind, not just links.
    book.EditObjects().FGalleryInfos.push_back(std::make_unique<TGalleryInfo>());
    ClearPageObjectRecords(book.EditObjects());
    EXPECT_TRUE(book.LinkInfos().empty());
    EXPECT_TRUE(book.GalleryInfos().empty());
}

TEST(PageObjectPaths, StoredRelativeOnlyInsideTheBookFolder)
{
    // A path is made relative only when it lies under the folder. A sibling folder whose name
    // starts the same stays absolute, and so does a path with "..", which is compared
    // unnormalised. A web address is left as it is.
    EXPECT_EQ(StoredBookPath("/b/Tour/content/a.mp3", "/b/Tour/"), "content/a.mp3");
    EXPECT_EQ(StoredBookPath("/b/Tour2/a.mp3", "/b/Tour/"), "/b/Tour2/a.mp3");
    EXPECT_EQ(StoredBookPath("/b/Tour/../x.mp3", "/b/Tour/"), "/b/Tour/../x.mp3");
    EXPECT_EQ(StoredBookPath("https://x.org/a", "/b/Tour/"), "https://x.org/a");
    // A relative path whose file does not exist is returned unchanged.
    EXPECT_EQ(ResolvedBookPath("content/none.mp3", "/b/Tour/"), "content/none.mp3");
}

} // namespace
