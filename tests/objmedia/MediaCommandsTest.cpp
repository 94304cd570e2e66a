// The media commands and double clicks on the main window, with the real
// converter (ffmpeg) on clips made from its test sources and a fake
// preview download (no network here).
#include "../mediaconv/MediaTestSupport.h"
#include "../objecteditor/ObjectEditorFixture.h"
#include "FolderListing.h"
#include "ModalAnswer.h"

#include "book/PageObjectXml.h"
#include "book/XmlDocumentFile.h"
#include "common/AppPaths.h"
#include "common/Formats.h"
#include "common/IniFile.h"
#include "ui/GalleryFrm.h"
#include "ui/ObjectDialogs.h"
#include "ui/VideoPropertyFrm.h"
#include "ui/WhichPageFrm.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <tinyxml2.h>

namespace {

// Adds a scratch folder to the object-editor fixture. Each test makes the files it chooses there,
// outside the book, so every command has to bring its file into the book's folder.
class MediaCommandsTest : public ObjectEditorTest
{
protected:
    // A fresh temporary folder for each test, removed along with the fixture.
    QTemporaryDir outside;

    QString Outside(const QString &name) const { return outside.filePath(name); }

    // Returns the page numbers of the audio records from index from onward, in book order.
    // Example: with 5 records before a command that adds two, AudioPages(5) returns just those two
    // pages, so order is checked without the book's own audio.
    std::vector<int> AudioPages(size_t from) const
    {
        std::vector<int> pages;
        for (size_t i = from; i < form->Book.AudioInfos().size(); ++i)
            pages.push_back(form->Book.AudioInfos()[i]->PageNumber);
        return pages;
    }
};

} // namespace

TEST_F(MediaCommandsTest, AddAudioIsOffWithoutPages)
{
    // The form is built without opening a book, so there are no pages to put audio on.
    form = std::make_unique<TMainForm>();
    EXPECT_FALSE(form->mniAddAudio->isEnabled());
    EXPECT_FALSE(form->mniAddAudio->toolTip().isEmpty());
    // The handler is called directly, because other callers bypass the disabled menu item. It must
    // add no record and show no message.
    form->btnAddAudioClick();  // the tool box may still call it: nothing happens
    EXPECT_TRUE(form->Book.AudioInfos().empty());
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(MediaCommandsTest, AddAudioOnBothPagesConvertsAWavOnceAndCopiesAnMp3UnderItsDocumentName)
{
    Open();
    // The MP3 must not exist beforehand, or a leftover file could satisfy the checks below.
    ASSERT_FALSE(QFileInfo::exists(Folder() + "content/audios/tone.mp3"));
    ASSERT_TRUE(mediatest::MakeWavClip(Outside("tone.wav")));
    const size_t before = form->Book.AudioInfos().size();
    // One queued answer per file dialog. Each answer is a list of the files chosen.
    prompts.openAnswers = {{Outside("tone.wav")}};
    WhenShown<TWhichPageForm>([](TWhichPageForm *f) {
        EXPECT_EQ(f->windowTitle(), "Which Page");
        // "Left and right page" puts the clip on both pages of the spread.
        f->rtbLeftRightPage->setChecked(true);
        f->btnOK->click();
    });
    form->btnAddAudioClick();
    // One conversion produces two records: the converted WAV lists the left page 2 before the
    // right page 3.
    EXPECT_EQ(AudioPages(before), (std::vector<int>{2, 3}));  // converted: the left page first
    const QString mp3 = Folder() + "content/audios/tone.mp3";
    ASSERT_TRUE(QFileInfo(mp3).isFile());
    EXPECT_EQ(mediatest::ProbeStreams(mp3).value(0).codec, "mp3");
    EXPECT_EQ(form->Book.AudioInfos().back()->FileName, mp3);
    // The chosen file's folder, with a trailing slash, is remembered in the program ini.
    EXPECT_EQ(IniFile(ProgramIniPath()).ReadString("Options", "LastAudioPath", ""), outside.path() + "/");

    // An MP3 in capitals keeps its name, the one the sounds document gives it.
    QFile song(Outside("Song.MP3"));
    // Three bytes are enough, because the test expects this file to be copied as it is rather than
    // converted.
    ASSERT_TRUE(song.open(QIODevice::WriteOnly) && song.write("ID3") == 3);
    song.close();
    const size_t second = form->Book.AudioInfos().size();
    prompts.openAnswers = {{song.fileName()}};
    WhenShown<TWhichPageForm>([](TWhichPageForm *f) {
        f->rtbLeftRightPage->setChecked(true);
        f->btnOK->click();
    });
    form->btnAddAudioClick();
    // For an MP3, the order of the two records is reversed: right page 3 first, then left page 2.
    EXPECT_EQ(AudioPages(second), (std::vector<int>{3, 2}));  // an MP3: the right page first
    const QString stored = form->Book.AudioInfos().back()->FileName;
    // The stored name is turned back into a book-relative path by BookAudioUrl, and that path must
    // be a real file in the book.
    EXPECT_TRUE(QFileInfo(Folder() + BookAudioUrl(stored)).isFile()) << stored.toStdString();
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(MediaCommandsTest, AddVideoConvertsAndMakesThePreviewPicture)
{
    Open();
    ASSERT_TRUE(mediatest::MakeVideoClip(Outside("clip.avi")));
    prompts.openAnswers = {{Outside("clip.avi")}};
    WhenShown<TVideoPropertyForm>([](TVideoPropertyForm *f) {
        EXPECT_EQ(f->windowTitle(), "Add Video");
        // The box is unticked so the clip goes through the real converter.
        f->cbxDontConvert->setChecked(false);
        // The "..." button opens the file dialog, which takes the queued answer.
        f->btnSelectVideo->click();
        f->btnOK->click();
    });
    const size_t before = form->Book.VideoInfos().size();
    form->btnAddVideoClick();
    ASSERT_EQ(form->Book.VideoInfos().size(), before + 1);
    const TVideoInfo &video = *form->Book.VideoInfos().back();
    // The URL is relative to the book and takes the .mp4 extension of the converted file.
    EXPECT_EQ(video.URL, "content/videos/clip.mp4");
    // Type 0 is a file video. The YouTube test below expects 1.
    EXPECT_EQ(video.VideoType, 0);
    EXPECT_EQ(mediatest::ProbeStreams(Folder() + video.URL).value(0).codec, "h264");
    // The preview picture is named after the clip, lives under assets, and must load as an image.
    EXPECT_EQ(video.ThumbnialFileName, "assets/clip.jpg");
    EXPECT_FALSE(QImage(Folder() + "assets/clip.jpg").isNull());
    // The new record also gets a control on its page.
    EXPECT_TRUE(Control(ObjectKind::Video, video.Id));

    // Opened again without changing the file: nothing is converted.
    int conversions = 0;
    // The converter is replaced by one that counts calls and always fails, so any attempt to
    // convert would be visible.
    form->ConvertMedia = [&](TConversionKind, const QString &, const QString &) { return ++conversions, false; };
    WhenShown<TVideoPropertyForm>([](TVideoPropertyForm *f) { f->btnOK->click(); });
    TObjectDialogs dialogs(*form);
    // The edit works on a copy, so the book's record stays as it was.
    TVideoInfo edited = video;
    EXPECT_TRUE(dialogs.EditVideo(edited));
    EXPECT_EQ(conversions, 0);
    EXPECT_EQ(edited.URL, "content/videos/clip.mp4");
}

// A playable video inserted beside another book video of its name gets a
// name of its own; its properties show that book copy, and OK without a
// change brings nothing in again, "Don't convert" ticked or not. Replaced by
// another file, its copy and preview leave the book; the file another video
// plays stays.
TEST_F(MediaCommandsTest, TheBookKeepsOnlyTheVideosItsObjectsPlay)
{
    Open();
    const QString videos = Folder() + "content/videos/";
    ASSERT_TRUE(QDir().mkpath(videos));
    // A clip in the book's own videos folder, played by video 1, takes the name clip.mp4.
    ASSERT_TRUE(mediatest::MakeVideoClip(videos + "clip.mp4", "80x60"));
    FindVideoInfo(form->Book, 1)->URL = "content/videos/clip.mp4";
    ASSERT_TRUE(mediatest::MakeVideoClip(Outside("clip.mp4")));
    // The converter keeps a playable file as it is.
    int conversions = 0;
    // The converter is replaced by a plain copy that counts its calls, so a playable source stays
    // byte for byte the same.
    form->ConvertMedia = [&](TConversionKind, const QString &source, const QString &target) {
        ++conversions;
        return QFile::copy(source, target);
    };
    const auto chooseAndOk = [](TVideoPropertyForm *f) {
        f->cbxDontConvert->setChecked(false);
        f->btnSelectVideo->click();
        f->btnOK->click();
    };
    prompts.openAnswers = {{Outside("clip.mp4")}};
    WhenShown<TVideoPropertyForm>(chooseAndOk);
    form->btnAddVideoClick();
    ASSERT_EQ(conversions, 1);
    TVideoInfo *added = FindVideoInfo(form->Book, form->Book.VideoInfos().back()->Id);
    // clip.mp4 is already taken by video 1, so the new copy gets the free name clip-1.mp4.
    ASSERT_EQ(added->URL, "content/videos/clip-1.mp4");
    // The book's video files, sorted by name, for checking that nothing extra comes in or stays
    // behind.
    const auto listing = [&] { return QDir(videos).entryList(QDir::Files, QDir::Name); };
    EXPECT_EQ(listing(), (QStringList{"clip-1.mp4", "clip.mp4"}));

    TObjectDialogs dialogs(*form);
    // OK without choosing another file must neither convert nor copy again, with "Don't convert"
    // off or on.
    for (const bool dontConvert : {false, true}) {
        SCOPED_TRACE(dontConvert ? "don't convert" : "convert");
        QString shown;
        WhenShown<TVideoPropertyForm>([&](TVideoPropertyForm *f) {
            shown = f->edtFileName->text();
            f->cbxDontConvert->setChecked(dontConvert);
            f->btnOK->click();
        });
        ASSERT_TRUE(dialogs.EditVideo(*added));
        // The dialog shows the full path of the book's copy, not of the original source.
        EXPECT_EQ(shown, videos + "clip-1.mp4");
        EXPECT_EQ(added->URL, "content/videos/clip-1.mp4");
        EXPECT_EQ(listing(), (QStringList{"clip-1.mp4", "clip.mp4"}));
    }
    // Still only the one conversion from adding.
    EXPECT_EQ(conversions, 1);

    // The old preview's path is kept so the test can check that the replacement removes it.
    const QString oldPreview = Folder() + added->ThumbnialFileName;
    ASSERT_TRUE(QFileInfo(oldPreview).isFile());
    ASSERT_TRUE(mediatest::MakeVideoClip(Outside("other.mp4")));
    prompts.openAnswers = {{Outside("other.mp4")}};
    WhenShown<TVideoPropertyForm>(chooseAndOk);
    ASSERT_TRUE(dialogs.EditVideo(*added));
    EXPECT_EQ(added->URL, "content/videos/other.mp4");
    // clip-1.mp4 is no longer played by any object and leaves the book. clip.mp4 stays because
    // video 1 still plays it.
    EXPECT_EQ(listing(), (QStringList{"clip.mp4", "other.mp4"}));
    EXPECT_FALSE(QFileInfo::exists(oldPreview));
    // The replacement gets a preview picture of its own.
    EXPECT_TRUE(QFileInfo(Folder() + added->ThumbnialFileName).isFile());
}

TEST_F(MediaCommandsTest, AddYouTubeVideoDownloadsItsPreviewOrSaysWhyNot)
{
    Open();
    QStringList asked;
    // The download is replaced by one that records the id it was asked for and saves a 120x90 red
    // JPEG to the requested file, returning whether the save worked.
    form->DownloadVideoPreview = [&](const QString &id, const QString &file, QString *) {
        asked << id;
        QImage still(120, 90, QImage::Format_RGB32);
        still.fill(Qt::red);
        return still.save(file, "JPEG");
    };
    WhenShown<TVideoPropertyForm>([](TVideoPropertyForm *f) {
        f->edtFileName->setText("dQw4w9WgXcQ");
        f->btnOK->click();
    });
    form->dmnAddYouTubeVideoClick();
    const TVideoInfo &video = *form->Book.VideoInfos().back();
    EXPECT_EQ(video.VideoType, 1);
    // The preview is named after the id, under assets.
    EXPECT_EQ(video.ThumbnialFileName, "assets/dQw4w9WgXcQ.jpg");
    EXPECT_TRUE(QFileInfo(Folder() + video.ThumbnialFileName).isFile());
    EXPECT_EQ(asked, QStringList{"dQw4w9WgXcQ"});

    // A second download that sets the error text to "offline" and fails. The comma expression
    // returns false.
    form->DownloadVideoPreview = [](const QString &, const QString &, QString *e) { return *e = "offline", false; };
    WhenShown<TVideoPropertyForm>([](TVideoPropertyForm *f) {
        f->edtFileName->setText("abcdefghijk");
        f->btnOK->click();
    });
    const size_t before = form->Book.VideoInfos().size();
    form->dmnAddYouTubeVideoClick();
    // A failed preview download does not stop the video from being added.
    ASSERT_EQ(form->Book.VideoInfos().size(), before + 1);  // added, with the stock picture
    EXPECT_TRUE(form->Book.VideoInfos().back()->ThumbnialFileName.isEmpty());
    ASSERT_EQ(prompts.messages.size(), 1);
    // The one message ends with the error text the download gave.
    EXPECT_TRUE(prompts.messages[0].text.endsWith("offline"));
}

TEST_F(MediaCommandsTest, AddPictureTakesOnlyPictures)
{
    Open();
    const size_t before = form->Book.ButtonInfos().size();
    // An empty file whose name does not end in a picture extension.
    QFile text(Outside("x.s"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.close();
    prompts.openAnswers = {{text.fileName()}};
    form->btnAddPictureClick();
    EXPECT_EQ(form->Book.ButtonInfos().size(), before);
    ASSERT_EQ(prompts.messages.size(), 1);
    // The message is the fixed text, two CRLF pairs, then the full path of the rejected file.
    EXPECT_EQ(prompts.messages[0].text, "This File must be an image file!\r\n\r\n" + text.fileName());

    QImage picture(90, 60, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    ASSERT_TRUE(picture.save(Outside("photo.png")));
    prompts.openAnswers = {{Outside("photo.png")}};
    form->btnAddPictureClick();
    ASSERT_EQ(form->Book.ButtonInfos().size(), before + 1);
    const TButtonInfo &added = *form->Book.ButtonInfos().back();
    EXPECT_EQ(added.ButtonType, TButtonType::Picture);
    // The picture is copied into content/images under its own name, and the record keeps the
    // absolute path of the copy.
    EXPECT_EQ(added.IconFileName, Folder() + "content/images/photo.png");
    EXPECT_EQ(added.PageNumber, 2);
    EXPECT_TRUE(Control(ObjectKind::Button, added.Id));
}

TEST_F(MediaCommandsTest, GalleriesKeepABookCopyOfTheirCollage)
{
    Open();
    // The source is 300x200. The collage checked below is 480x360 regardless of that size.
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    ASSERT_TRUE(picture.save(Outside("a.png")));
    prompts.openAnswers = {{Outside("a.png")}};
    WhenShown<TGalleryForm>([](TGalleryForm *f) {
        f->btnAddClick();
        f->btnOK->click();
    });
    // Lists the temporary gallerythumb collages in the program's temp assets folder.
    auto collages = [] { return QDir(GetTempFolder() + "assets").entryList({"gallerythumb-*"}, QDir::Files); };
    // A snapshot taken before adding. After OK the temporary collage must be gone again, leaving
    // the same list.
    const QStringList temporary = collages();
    const size_t before = form->Book.GalleryInfos().size();
    form->mniAddGalleryClick();
    ASSERT_EQ(form->Book.GalleryInfos().size(), before + 1);
    TGalleryInfo &gallery = *form->Book.GalleryInfos().back();
    const QString copy = gallery.ThumbnialFileName;
    // The gallery keeps a copy of the collage inside the book's content/images folder, not the
    // temporary one.
    EXPECT_TRUE(copy.startsWith(Folder() + "content/images/gallerythumb-")) << copy.toStdString();
    EXPECT_EQ(QImage(copy).size(), QSize(480, 360));
    EXPECT_EQ(collages(), temporary);

    // Edited: a new copy of its own; the temporary collage goes again.
    TObjectDialogs dialogs(*form);
    WhenShown<TGalleryForm>([](TGalleryForm *f) { f->btnOK->click(); });
    ASSERT_TRUE(dialogs.EditGallery(gallery));
    EXPECT_TRUE(gallery.ThumbnialFileName.startsWith(Folder() + "content/images/gallerythumb-"));
    EXPECT_TRUE(QFileInfo(gallery.ThumbnialFileName).isFile());
    EXPECT_EQ(collages(), temporary);

    // Its first picture no longer reads: the gallery keeps the book's copy.
    QFile spoiled(gallery.ImageFileName.value(0));
    ASSERT_TRUE(spoiled.open(QIODevice::WriteOnly | QIODevice::Truncate) && spoiled.write("not a picture") > 0);
    spoiled.close();
    const QString kept = gallery.ThumbnialFileName;
    WhenShown<TGalleryForm>([](TGalleryForm *f) { f->btnOK->click(); });
    // The edit is still accepted. The thumbnail stays the book's earlier copy, and one error
    // message is shown.
    EXPECT_TRUE(dialogs.EditGallery(gallery));
    EXPECT_EQ(gallery.ThumbnialFileName, kept);
    EXPECT_TRUE(QFileInfo(kept).isFile());
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].icon, TMsgIcon::Error);
}

namespace {

// The pictures a slide show lists, in order.
QStringList SlideshowPictures(const QString &bookFolder)
{
    tinyxml2::XMLDocument doc;
    // A missing or rootless file gives a single marker entry, so it never equals an expected list
    // by chance and the failure shows why.
    if (!LoadXmlDocument(doc, bookFolder + "data/slideshow.xml") || !doc.RootElement())
        return {"<unreadable>"};
    QStringList urls;
    // Every pic of every slideshow element under the root, in document order.
    for (auto *show = doc.RootElement()->FirstChildElement("slideshow"); show; show = show->NextSiblingElement("slideshow"))
        for (auto *pic = show->FirstChildElement("pic"); pic; pic = pic->NextSiblingElement("pic"))
            urls << XmlAttribute(pic, "url");
    return urls;
}

} // namespace

// A gallery's pictures come into the saved book once, on OK, each under a
// free name when the book has a file of its name (here the picture object's
// g.png, and two pictures named g.png from two folders): the picture
// object keeps its picture, No takes them away again with the gallery, a
// save keeps them, and a later save writes the book's copies, not the
// originals changed meanwhile.
TEST_F(MediaCommandsTest, GalleryPicturesComeInOnceUnderFreeNames)
{
    Open();
    // The picture object's icon takes the name g.png in the book, so gallery pictures of that name
    // must be renamed.
    form->Book.EditObjects().FButtonInfos[0]->IconFileName = Folder() + "content/images/g.png";
    const QString project = Outside("saved/Book.qlp");
    // The save-as answer places the project in a saved folder outside the book.
    prompts.saveAnswers << project;
    form->btnSaveClick();
    ASSERT_EQ(form->Book.ProjectFile(), project);
    const QString book = form->Book.ProjectFolder();
    // The picture object's bytes, used later to prove no gallery copy overwrote them.
    const QByteArray pictureObject = ReadBytesFile(book + "content/images/g.png");
    // The saved book's files, used to check that answering No removes everything the gallery
    // brought in.
    const QStringList saved = FolderListing(book);

    // Saves a 300x200 picture of one colour at name inside the scratch folder, creating any
    // subfolder, and returns its path.
    const auto picture = [&](const QString &name, QColor colour) {
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(colour);
        QDir().mkpath(QFileInfo(Outside(name)).path());
        EXPECT_TRUE(image.save(Outside(name)));
        return Outside(name);
    };
    const QStringList chosen = {picture("one/g.png", Qt::magenta), picture("two/g.png", Qt::blue),
                                picture("b.png", Qt::cyan)};
    // Adds a gallery of all three chosen pictures through the menu command and asserts that
    // exactly one gallery was added.
    const auto addGallery = [&] {
        prompts.openAnswers = {chosen};
        WhenShown<TGalleryForm>([](TGalleryForm *f) {
            f->btnAddClick();
            f->btnOK->click();
        });
        const size_t before = form->Book.GalleryInfos().size();
        form->mniAddGalleryClick();
        ASSERT_EQ(form->Book.GalleryInfos().size(), before + 1);
    };
    // g.png is taken, so the two g.png files become g-1.png and g-2.png in order. b.png is free
    // and keeps its name.
    const QStringList copies = {book + "content/images/g-1.png", book + "content/images/g-2.png",
                                book + "content/images/b.png"};

    addGallery();
    EXPECT_EQ(form->Book.GalleryInfos().back()->ImageFileName, copies);
    for (int i = 0; i < copies.size(); ++i)
        EXPECT_EQ(ReadBytesFile(copies[i]), ReadBytesFile(chosen[i])) << i;
    EXPECT_EQ(ReadBytesFile(book + "content/images/g.png"), pictureObject);

    // The answer No to the close question discards the unsaved gallery.
    prompts.answers << TMsgResult::No;
    form->mniCloseProjectClick();
    // The book's folder is back to what the save left, so the copies went away with the gallery.
    EXPECT_EQ(FolderListing(book), saved);

    form->OpenProject(project);
    addGallery();
    form->btnSaveClick();
    // Saving clears the modified flag.
    ASSERT_FALSE(form->Book.Modified());
    // The slide show lists the copies by book-relative path.
    EXPECT_EQ(SlideshowPictures(book), QStringList({"content/images/g-1.png", "content/images/g-2.png",
                                                    "content/images/b.png"}));
    EXPECT_EQ(ReadBytesFile(book + "content/images/g.png"), pictureObject);

    const QByteArray broughtIn = ReadBytesFile(copies[0]);
    // The original one/g.png is repainted black after it was brought in.
    picture("one/g.png", Qt::black);
    // The book is marked modified so that the save really writes.
    form->SetModified(true);
    form->btnSaveClick();
    // The save writes the book's own copy and ignores the changed original.
    EXPECT_EQ(ReadBytesFile(copies[0]), broughtIn);
    form->mniCloseProjectClick();
    form->OpenProject(project);
    ASSERT_FALSE(form->Book.GalleryInfos().empty());
    TGalleryInfo &reopened = *form->Book.GalleryInfos().back();
    // Reopened, the gallery still names the same absolute copy paths.
    EXPECT_EQ(reopened.ImageFileName, copies);

    // Edited: a picture put in a row's place comes in, the one it replaced leaves.
    prompts.openAnswers = {{picture("c.png", Qt::gray)}};
    WhenShown<TGalleryForm>([](TGalleryForm *f) {
        f->ReplaceRowFile();  // the first row is focused
        f->btnOK->click();
    });
    TObjectDialogs dialogs(*form);
    ASSERT_TRUE(dialogs.EditGallery(reopened));
    // The replacing picture comes in under its own free name, c.png, while the other rows are
    // unchanged.
    EXPECT_EQ(reopened.ImageFileName, QStringList({book + "content/images/c.png", copies[1], copies[2]}));
    EXPECT_TRUE(QFileInfo::exists(book + "content/images/c.png"));
    // g-1.png, which no row uses any more, leaves the book.
    EXPECT_FALSE(QFileInfo::exists(copies[0]));
}
