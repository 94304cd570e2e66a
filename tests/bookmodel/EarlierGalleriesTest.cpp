// A book saved by an earlier version names its gallery pictures where they
// were copied from, and holds the copies that version's saves made in
// content/images/. Opened, it changes nothing and shows those copies; a save
// names them instead of the originals, copies in once a picture the book has
// no copy of, and reads no original again.
#include "book/BookDocument.h"
#include "book/PageObjectXml.h"
#include "book/ProjectLifecycle.h"
#include "book/XmlDocumentFile.h"

#include "FakePrompter.h"
#include "FolderListing.h"
#include "TestPaths.h"
#include "common/Formats.h"
#include "common/IniFile.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

bool PutEarlier(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    return WriteBytesFile(path, bytes);
}

QStringList EarlierSlideshowUrls(const QString &file)
{
    tinyxml2::XMLDocument doc;
    if (!LoadXmlDocument(doc, file) || !doc.RootElement())
        return {"<unreadable>"};
    QStringList urls;
    for (auto *show = doc.RootElement()->FirstChildElement("slideshow"); show; show = show->NextSiblingElement())
        for (auto *pic = show->FirstChildElement("pic"); pic; pic = pic->NextSiblingElement())
            urls << XmlAttribute(pic, "url");
    return urls;
}

TEST(EarlierGalleries, OpenChangesNothingAndASaveNamesTheBooksCopies)
{
    QTemporaryDir root;
    const auto at = [&](const QString &relative) { return root.filePath(relative); };
    const QString folder = at("Book/");
    // a.jpg and other/a.jpg share the copy the earlier saves left (the last
    // one written); a.jpg changed outside since. b.jpg has no copy (it was
    // missing at the last save), gone.jpg neither, nor a file.
    ASSERT_TRUE(PutEarlier(at("pics/a.jpg"), "A changed since"));
    ASSERT_TRUE(PutEarlier(at("pics/other/a.jpg"), "other A"));
    ASSERT_TRUE(PutEarlier(at("pics/b.jpg"), "B"));
    ASSERT_TRUE(PutEarlier(folder + "content/images/a.jpg", "A as saved"));
    ASSERT_TRUE(PutEarlier(folder + "content/images/gallerythumb-1.jpg", "collage"));
    const QByteArray earlierSlideshow =
        "<slideshows><slideshow page=\"1\"><pic url=\"content/images/a.jpg\" href=\"\"/></slideshow></slideshows>";
    ASSERT_TRUE(PutEarlier(folder + "data/slideshow.xml", earlierSlideshow));
    const QString project = at("Book.qlp");
    ASSERT_TRUE(WriteBytesFile(project, ("[Flipbook]\r\nPageCount=1\r\n[GalleryInfo]\r\nCount=1\r\n[GalleryInfo0]\r\n"
                                         "PageNumber=1\r\nImageCount=4\r\nImageFileName0=" + at("pics/a.jpg") +
                                         "\r\nImageURL0=\r\nImageFileName1=" + at("pics/b.jpg") +
                                         "\r\nImageURL1=\r\nImageFileName2=" + at("pics/gone.jpg") +
                                         "\r\nImageURL2=\r\nImageFileName3=" + at("pics/other/a.jpg") +
                                         "\r\nImageURL3=\r\nThumbnialFileName=content/images/gallerythumb-1.jpg\r\n")
                                            .toUtf8()));

    BookDocument book;
    FakePrompter prompts;
    QDir().mkpath(at("tmp"));
    ProjectLifecycle life(book, {at("Quillora.ini"), testpaths::programFolder() + "template/", at("tmp") + "/",
                                 at("docs") + "/"});
    life.hooks.WriteDataDocuments = [&book] {
        EXPECT_TRUE(WritePageObjectDocuments(book, book.DataFolder(), 800, nullptr));
        return QString();
    };
    const QStringList saved = FolderListing(folder);
    life.OpenProject(project);
    ASSERT_EQ(book.GalleryInfos().size(), 1u);
    const QStringList opened = {folder + "content/images/a.jpg", at("pics/b.jpg"), at("pics/gone.jpg"),
                                folder + "content/images/a.jpg"};
    EXPECT_EQ(book.GalleryInfos()[0]->ImageFileName, opened);
    EXPECT_EQ(FolderListing(folder), saved);
    EXPECT_EQ(ReadBytesFile(folder + "data/slideshow.xml"), earlierSlideshow);

    life.SetModified(true);
    ASSERT_TRUE(life.SaveProject());
    const IniFile ini(project);
    EXPECT_EQ(ini.ReadString("GalleryInfo0", "ImageFileName0", ""), "content/images/a.jpg");
    EXPECT_EQ(ini.ReadString("GalleryInfo0", "ImageFileName1", ""), "content/images/b.jpg");
    EXPECT_EQ(ini.ReadString("GalleryInfo0", "ImageFileName2", ""), at("pics/gone.jpg"));
    EXPECT_EQ(ini.ReadString("GalleryInfo0", "ImageFileName3", ""), "content/images/a.jpg");
    EXPECT_EQ(ReadBytesFile(folder + "content/images/a.jpg"), "A as saved");
    EXPECT_EQ(ReadBytesFile(folder + "content/images/b.jpg"), "B");
    EXPECT_EQ(EarlierSlideshowUrls(folder + "data/slideshow.xml"),
              QStringList({"content/images/a.jpg", "content/images/b.jpg", "content/images/a.jpg"}));
    EXPECT_FALSE(QFileInfo::exists(folder + ".rollback"));

    // Changed outside after the save: the book keeps what it brought in.
    ASSERT_TRUE(WriteBytesFile(at("pics/b.jpg"), "B changed since"));
    life.SetModified(true);
    ASSERT_TRUE(life.SaveProject());
    EXPECT_EQ(ReadBytesFile(folder + "content/images/b.jpg"), "B");
    EXPECT_TRUE(prompts.messages.isEmpty());
}

} // namespace
