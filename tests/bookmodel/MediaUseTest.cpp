// A media file leaves the book folder only when no page object names it and
// it lies in the book's media folders.
#include "book/BookDocument.h"
#include "book/MediaUse.h"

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
        EXPECT_EQ(RemoveUnusedBookFile(doc, c.file), c.removed);
        EXPECT_EQ(QFileInfo::exists(path), !c.removed);
    }
    // A link in the book is never followed to what it points at.
    ASSERT_TRUE(Touch(book + "outside/keep.mp4"));
    ASSERT_TRUE(QFile::link(book + "outside/keep.mp4", book + "content/videos/link.mp4"));
    EXPECT_FALSE(RemoveUnusedBookFile(doc, "content/videos/link.mp4"));
    EXPECT_TRUE(QFileInfo::exists(book + "outside/keep.mp4"));
    EXPECT_FALSE(RemoveUnusedBookFile(doc, QString()));
}

} // namespace
