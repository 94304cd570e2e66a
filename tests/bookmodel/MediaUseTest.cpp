// A media file leaves the book folder only when no page object names it and
// it lies in the book's media folders; in a saved book it leaves as the rest
// of an unsaved edit does: for good with the save, back again with "No".
#include "book/BookDocument.h"
#include "book/BookRollback.h"
#include "book/MediaUse.h"
#include "book/PageObjectXml.h"
#include "book/ProjectLifecycle.h"

#include "FakePrompter.h"
#include "FolderListing.h"
#include "TestPaths.h"
#include "common/Formats.h"
#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>


namespace {

bool Touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
}

TEST(MediaUse, OnlyFilesNoObjectNamesLeaveTheMediaFolders)
{
    QTemporaryDir dir;
    const QString book = dir.path() + "/";
    BookDocument doc;
    doc.SetProjectFolder(dir.path());
    auto video = std::make_unique<TVideoInfo>();
    video->URL = "content/videos/played.mp4";
    video->ThumbnialFileName = "assets/played.jpg";
    doc.EditObjects().FVideoInfos.push_back(std::move(video));
    auto gallery = std::make_unique<TGalleryInfo>();
    gallery->ImageFileName = {book + "content/images/shown.jpg"};  // a full path
    doc.EditObjects().FGalleryInfos.push_back(std::move(gallery));
    auto audio = std::make_unique<TAudioInfo>();
    audio->FileName = book + "content/audios/../audios/song.mp3";
    doc.EditObjects().FAudioInfos.push_back(std::move(audio));

    struct Case
    {
        const char *file;  // relative to the book folder
        bool used, removed;
    } const cases[] = {
        {"content/videos/played.mp4", true, false},
        {"assets/played.jpg", true, false},
        {"content/images/shown.jpg", true, false},
        {"content/audios/song.mp3", true, false},
        {"content/videos/replaced.mp4", false, true},
        {"assets/replaced.jpg", false, true},
        {"data/hotlinks.xml", false, false},  // not a media folder
        {"content/../data/other.xml", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = QDir::cleanPath(book + c.file);
        ASSERT_TRUE(Touch(path));
        EXPECT_EQ(BookUsesFile(doc, c.file), c.used);
        EXPECT_EQ(SetAsideUnusedBookFile(doc, c.file), c.removed);
        EXPECT_EQ(QFileInfo::exists(path), !c.removed);
    }
    // A link in the book is never followed to what it points at.
    ASSERT_TRUE(Touch(book + "outside/keep.mp4"));
    ASSERT_TRUE(QFile::link(book + "outside/keep.mp4", book + "content/videos/link.mp4"));
    EXPECT_FALSE(SetAsideUnusedBookFile(doc, "content/videos/link.mp4"));
    EXPECT_TRUE(QFileInfo::exists(book + "outside/keep.mp4"));
    EXPECT_FALSE(SetAsideUnusedBookFile(doc, QString()));
}

// A media folder of the book that is a link to a folder elsewhere (or a
// content/ folder that is one) leads out of the book: nothing there goes.
TEST(MediaUse, NothingGoesThroughALinkedFolder)
{
    struct Case
    {
        const char *linked;  // the book's folder that is a link to "elsewhere"
        const char *file;    // the file asked to go, relative to the book folder
    } const cases[] = {
        {"content/videos", "content/videos/thesis.docx"},
        {"content", "content/videos/thesis.docx"},
        {"assets", "assets/thesis.docx"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.linked);
        QTemporaryDir dir;
        const QString book = dir.filePath("Book/");
        const QString elsewhere = dir.filePath("elsewhere/");
        const QString target = elsewhere + QString(c.file).mid(QString(c.linked).size() + 1);
        ASSERT_TRUE(Touch(target));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(book + c.linked).path()));
        ASSERT_TRUE(QFile::link(elsewhere, book + c.linked));
        ASSERT_TRUE(QFileInfo(book + c.file).isFile());
        BookDocument doc;
        doc.SetProjectFolder(book);
        EXPECT_FALSE(SetAsideUnusedBookFile(doc, c.file));
        EXPECT_TRUE(QFileInfo::exists(target));
    }
}

// A folder beside the book whose name begins with the book folder's
// ("Tour-content", "Tour-assets" beside "Tour") is outside the book: nothing
// there goes, named by its full path or by a path that climbs out of it.
TEST(MediaUse, AFolderBesideTheBookWithItsNameAsPrefixIsOutside)
{
    QTemporaryDir dir;
    const QString beside = dir.filePath("Tour-content/videos/old.mp4");
    const QString besideAssets = dir.filePath("Tour-assets/old.jpg");
    ASSERT_TRUE(Touch(beside));
    ASSERT_TRUE(Touch(besideAssets));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("Tour/content/videos")));
    BookDocument doc;
    doc.SetProjectFolder(dir.filePath("Tour/"));
    for (const QString &file : {beside, QStringLiteral("../Tour-content/videos/old.mp4"), besideAssets}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_FALSE(SetAsideUnusedBookFile(doc, file));
    }
    EXPECT_TRUE(QFileInfo::exists(beside));
    EXPECT_TRUE(QFileInfo::exists(besideAssets));
}

// The book folder itself reached through a link is still the book.
TEST(MediaUse, ABookFolderReachedThroughALinkKeepsItsRule)
{
    QTemporaryDir dir;
    ASSERT_TRUE(Touch(dir.filePath("real/Book/content/videos/old.mp4")));
    ASSERT_TRUE(QFile::link(dir.filePath("real"), dir.filePath("linked")));
    BookDocument doc;
    doc.SetProjectFolder(dir.filePath("linked/Book/"));
    EXPECT_TRUE(SetAsideUnusedBookFile(doc, "content/videos/old.mp4"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("real/Book/content/videos/old.mp4")));
}

// A saved book with a video and a gallery whose pictures lie outside the
// book; the save writes the data documents, which copy the pictures in.
struct SavedMediaBook
{
    QTemporaryDir root;
    BookDocument book;
    FakePrompter prompts;
    std::unique_ptr<ProjectLifecycle> life;
    QString projectFile, folder;
    QStringList lastSaved;

    QString at(const QString &relative) const { return root.filePath(relative); }

    std::unique_ptr<ProjectLifecycle> Lifecycle(BookDocument &doc)
    {
        auto made = std::make_unique<ProjectLifecycle>(
            doc, ProjectPaths{at("Quillora.ini"), testpaths::programFolder() + "template/", at("tmp") + "/",
                              at("docs") + "/"});
        made->hooks.WriteDataDocuments = [&doc] {
            QDir().mkpath(doc.DataFolder());
            EXPECT_TRUE(WritePageObjectDocuments(doc, doc.DataFolder(), 800, nullptr));
            return QString();
        };
        return made;
    }

    void Make()
    {
        ASSERT_TRUE(root.isValid());
        QDir().mkpath(at("tmp"));
        life = Lifecycle(book);
        QString error;
        ASSERT_TRUE(life->PrepareWorkingFolder(&error)) << error.toStdString();
        const QString untitled = book.ProjectFolder();
        for (const char *f : {"content/videos/old.mp4", "assets/old.jpg", "content/images/gallerythumb-1.jpg"})
            ASSERT_TRUE(Put(untitled + f, f));
        for (const char *f : {"a.jpg", "b.jpg", "new.mp4", "new.jpg", "collage.jpg"})
            ASSERT_TRUE(Put(at(QString("pictures/") + f), f));
        book.SetPageCount(1);
        auto video = std::make_unique<TVideoInfo>();
        video->URL = "content/videos/old.mp4";
        video->ThumbnialFileName = "assets/old.jpg";
        book.EditObjects().FVideoInfos.push_back(std::move(video));
        auto gallery = std::make_unique<TGalleryInfo>();
        gallery->ImageFileName = {at("pictures/a.jpg"), at("pictures/b.jpg")};
        gallery->ImageURL = {QString(), QString()};
        gallery->ThumbnialFileName = untitled + "content/images/gallerythumb-1.jpg";
        book.EditObjects().FGalleryInfos.push_back(std::move(gallery));
        projectFile = at("x/Book.qlp");
        prompts.saveAnswers << projectFile;
        life->SetModified(true);
        ASSERT_TRUE(life->SaveProject());
        folder = book.ProjectFolder();
        ASSERT_EQ(folder, at("x/Book/"));
        lastSaved = FolderListing(folder);
        ASSERT_TRUE(lastSaved.contains("content/images/b.jpg " + Sha1("b.jpg")));
    }

    static QString Sha1(const QByteArray &bytes)
    {
        return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
    }
    static bool Put(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        return WriteBytesFile(path, bytes);
    }
    // What the media dialogs do on OK: bring the new file in, change the
    // record, let go of what the record named before.
    template <typename Record>
    void Edit(Record &record, const std::function<void()> &change)
    {
        const Record before = record;
        QString error;
        EXPECT_TRUE(EditBookMedia(book, [&] {
            change();
            EXPECT_TRUE(SetAsideUnusedBookFiles(book, RecordFiles(before)));
            return true;
        }, &error)) << error.toStdString();
        life->SetModified(true);
    }
    bool InFolder(const QString &relative) const { return QFileInfo::exists(folder + relative); }
    // The book opened again finds every file its project file names.
    static void ExpectFilesFound(const BookDocument &doc)
    {
        ASSERT_EQ(doc.VideoInfos().size(), 1u);
        EXPECT_TRUE(QFileInfo::exists(doc.ProjectFolder() + doc.VideoInfos()[0]->URL));
        EXPECT_TRUE(QFileInfo::exists(doc.ProjectFolder() + doc.VideoInfos()[0]->ThumbnialFileName));
        ASSERT_EQ(doc.GalleryInfos().size(), 1u);
        EXPECT_TRUE(QFileInfo::exists(doc.GalleryInfos()[0]->ThumbnialFileName));
    }
};

TEST(MediaUse, ReplacedMediaLeavesWithTheSaveAndComesBackWithNoOrAfterACrash)
{
    struct Case
    {
        const char *what;
        std::function<void(SavedMediaBook &)> edit;
        QStringList gone, brought;  // relative to the book folder
    };
    const Case cases[] = {
        {"another video",
         [](SavedMediaBook &t) {
             TVideoInfo &video = *t.book.EditObjects().FVideoInfos[0];
             t.Edit(video, [&] {
                 ASSERT_TRUE(QFile::copy(t.at("pictures/new.mp4"), t.folder + "content/videos/new.mp4"));
                 ASSERT_TRUE(QFile::copy(t.at("pictures/new.jpg"), t.folder + "assets/new.jpg"));
                 video.URL = "content/videos/new.mp4";
                 video.ThumbnialFileName = "assets/new.jpg";
             });
         },
         {"content/videos/old.mp4", "assets/old.jpg"},
         {"content/videos/new.mp4", "assets/new.jpg"}},
        {"a gallery's new collage and a picture taken out",
         [](SavedMediaBook &t) {
             TGalleryInfo &gallery = *t.book.EditObjects().FGalleryInfos[0];
             t.Edit(gallery, [&] {
                 const QString collage = t.folder + "content/images/gallerythumb-2.jpg";
                 ASSERT_TRUE(QFile::copy(t.at("pictures/collage.jpg"), collage));
                 gallery.ThumbnialFileName = collage;
                 gallery.ImageFileName = {t.at("pictures/a.jpg")};
                 gallery.ImageURL = {QString()};
             });
         },
         {"content/images/gallerythumb-1.jpg", "content/images/b.jpg"},
         {"content/images/gallerythumb-2.jpg", "content/images/a.jpg"}},
    };
    enum class Then { Save, No, Crash };
    for (const Case &c : cases) {
        for (const Then then : {Then::Save, Then::No, Then::Crash}) {
            SCOPED_TRACE(std::string(c.what) + ", then " +
                         (then == Then::Save ? "saved" : then == Then::No ? "No" : "a crash"));
            SavedMediaBook t;
            ASSERT_NO_FATAL_FAILURE(t.Make());
            c.edit(t);
            // The folder, and so a publication, holds only what the objects name.
            for (const QString &f : c.gone)
                EXPECT_FALSE(t.InFolder(f)) << f.toStdString();
            for (const QString &f : c.brought)
                EXPECT_TRUE(t.InFolder(f)) << f.toStdString();
            switch (then) {
            case Then::Save:
                ASSERT_TRUE(t.life->SaveProject());
                EXPECT_FALSE(BookRollback(t.book).Pending());
                for (const QString &f : c.gone)
                    EXPECT_FALSE(t.InFolder(f)) << f.toStdString();
                for (const QString &f : c.brought)
                    EXPECT_TRUE(t.InFolder(f)) << f.toStdString();
                break;
            case Then::No:
                t.prompts.answers << TMsgResult::No;
                ASSERT_TRUE(t.life->CloseProject());
                EXPECT_EQ(FolderListing(t.folder), t.lastSaved);
                t.life->OpenProject(t.projectFile);
                SavedMediaBook::ExpectFilesFound(t.book);
                break;
            case Then::Crash: {
                // Another run opens the book the first one never closed.
                BookDocument again;
                const auto life = t.Lifecycle(again);
                t.prompts.answers << TMsgResult::Yes;
                life->OpenProject(t.projectFile);
                EXPECT_EQ(FolderListing(t.folder), t.lastSaved);
                SavedMediaBook::ExpectFilesFound(again);
                break;
            }
            }
        }
    }
}

// A dialog cancelled after it brought a file in (a conversion made before
// a failed OK) leaves the saved book as it was, with no saved state kept.
TEST(MediaUse, ACancelledMediaEditLeavesTheSavedBookAsItWas)
{
    SavedMediaBook t;
    ASSERT_NO_FATAL_FAILURE(t.Make());
    QString error;
    EXPECT_FALSE(EditBookMedia(t.book, [&] {
        return !QFile::copy(t.at("pictures/new.mp4"), t.folder + "content/videos/new.mp4");
    }, &error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(FolderListing(t.folder), t.lastSaved);
    EXPECT_FALSE(BookRollback(t.book).Pending());
}

} // namespace
