// Page order and page deletion on a small fake book: the four page folders,
// search.xml, contents.xml, bookmarks.xml and the records follow one remap,
// and a failure leaves the book as it was.
#include "FolderListing.h"
#include "QtPrinters.h"
#include "book/BookRollback.h"
#include "book/BookDocument.h"
#include "book/BookmarksXml.h"
#include "book/ContentsXml.h"
#include "book/PageStructure.h"
#include "book/SearchXml.h"
#include "common/CopyFileOver.h"
#include "common/Folders.h"
#include "common/Formats.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

namespace {

// A book whose page files say what they are ("design 3"), with a text, a
// bookmark and records on chosen pages.
struct FakeBook
{
    QTemporaryDir dir;
    BookDocument book;

    // Every page gets one file in each of the four page folders, and each file's bytes name its
    // folder kind and page number, so reading a file later shows which original page it came from.
    // swfPages gives those pages an .swf source instead of .jpg, and missingThumbs leaves their
    // thumbnails out.
    FakeBook(int pages, const QSet<int> &swfPages = {}, const QSet<int> &missingThumbs = {})
    {
        book.SetProjectFolder(dir.path());
        for (const char *folder : {"content/pages", "content/design", "content/thumbs", "content/vector", "data"})
            QDir().mkpath(book.ProjectFolder() + folder);
        QStringList texts;
        for (int p = 1; p <= pages; ++p) {
            const QString n = QString::number(p);
            // The source file's extension follows swfPages, so a page's kind can be checked after
            // its number changes.
            write("content/pages/page" + n + (swfPages.contains(p) ? ".swf" : ".jpg"), "source " + n);
            write("content/design/page" + n + ".jpg", "design " + n);
            write("content/vector/page" + n + ".swf", "vector " + n);
            if (!missingThumbs.contains(p))
                write("content/thumbs/thumb" + n + ".jpg", "thumb " + n);
            texts << "text " + n;
        }
        // A non-page file in the pages folder, which every page change must leave in place.
        write("content/pages/notes.txt", "kept");
        // search.xml holds one text per page, in page order, so a remap shows up as a change in
        // that order.
        write("data/search.xml", SearchXmlBytes(texts));
        book.SetPageCount(pages);
    }

    // The ASSERT here returns only from this helper, not from the calling test, so a failed open
    // leaves the test running without that file.
    void write(const QString &rel, const QByteArray &bytes) const
    {
        QFile f(book.ProjectFolder() + rel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The QString and const char* overloads pass through to the byte version; a bare literal would
    // otherwise be ambiguous between QString and QByteArray.
    void write(const QString &rel, const QString &text) const { write(rel, text.toUtf8()); }
    void write(const QString &rel, const char *text) const { write(rel, QByteArray(text)); }
    QByteArray read(const QString &rel) const
    {
        QFile f(book.ProjectFolder() + rel);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    // The file of page n in each of the four folders, "<none>" for a missing one.
    QList<QByteArray> pageFiles(int n, const char *sourceExt = "jpg") const
    {
        const QString s = QString::number(n);
        // The order is source, design, vector, thumbnail, matching filesSaying.
        return {read("content/pages/page" + s + "." + sourceExt), read("content/design/page" + s + ".jpg"),
                read("content/vector/page" + s + ".swf"), read("content/thumbs/thumb" + s + ".jpg")};
    }
    template <typename T>
    void addRecord(RecordList<T> &list, int id, int page)
    {
        // The list takes ownership of each record through its unique_ptr.
        auto r = std::make_unique<T>();
        r->Id = id;
        r->PageNumber = page;
        list.push_back(std::move(r));
    }
    std::vector<ContentsEntry> contents() const
    {
        std::vector<ContentsEntry> entries;
        // EXPECT rather than ASSERT, since this helper returns a value; a failed read still
        // returns whatever entries were filled in.
        EXPECT_TRUE(ReadContentsTree(ContentsXmlFile(book), entries));
        return entries;
    }
    std::vector<BookmarkRow> bookmarks() const
    {
        std::vector<BookmarkRow> rows;
        EXPECT_TRUE(ReadBookmarkRows(BookmarksXmlFile(book), rows, nullptr));
        return rows;
    }
    QStringList listing() const
    {
        // Entries under the rollback folder are left out, so listings taken before and after a
        // change compare only the book's own files.
        QStringList all = FolderListing(book.ProjectFolder()), out;
        for (const QString &e : all)
            if (!e.startsWith(BookRollback::FolderName()))
                out << e;
        return out;
    }
};

// Flattens records into (Id, PageNumber) pairs in list order, for exact comparisons.
template <typename T>
std::vector<std::pair<int, int>> idsAndPages(const RecordList<T> &list)
{
    std::vector<std::pair<int, int>> out;
    for (const auto &r : list)
        out.push_back({r->Id, r->PageNumber});
    return out;
}

// The bytes FakeBook wrote for page n in the four folders, in pageFiles order; the source word can
// be changed.
QList<QByteArray> filesSaying(int n, const char *source = "source")
{
    const QByteArray s = QByteArray::number(n);
    return {QByteArray(source) + " " + s, "design " + s, "vector " + s, "thumb " + s};
}

} // namespace

TEST(PageOrderRemap, PageThreeMovedToTheTopTakesEverythingWithIt)
{
    FakeBook f(3);
    // A contents entry on page 3 with a nested web-link child, plus bookmarks on pages 3 and 1,
    // all of which must follow the remap.
    f.write("data/contents.xml", ContentsXmlBytes({{"Three", "3", {{"Web", "http://a.example/3", {}}}},
                                                   {"One", "1", {}}}));
    f.write("data/bookmarks.xml", BookmarksXmlBytes({{"3", "C", "#FF0000"}, {"1", "A", "#00FF00"}}));
    f.addRecord(f.book.EditObjects().FLinkInfos, 1, 3);
    f.addRecord(f.book.EditObjects().FGalleryInfos, 2, 3);
    f.addRecord(f.book.EditObjects().FAudioInfos, 3, 1);
    f.addRecord(f.book.EditObjects().FVideoInfos, 4, 2);
    f.addRecord(f.book.EditObjects().FButtonInfos, 5, 3);
    // Not page files: a page number has no leading zero.
    f.write("content/pages/page01.jpg", "zero one");
    f.write("content/thumbs/thumb03.jpg", "zero three");

    QString why;
    // The list gives the old page for each new position: new page 1 is old page 3, new page 2 is
    // old page 1, and new page 3 is old page 2. true also moves the records, so the link on old
    // page 3 lands on page 1 and the video on old page 2 lands on page 3.
    ASSERT_TRUE(RemapBookPages(f.book, {3, 1, 2}, true, &why)) << why.toStdString();

    EXPECT_EQ(f.pageFiles(1), filesSaying(3));
    EXPECT_EQ(f.pageFiles(2), filesSaying(1));
    EXPECT_EQ(f.pageFiles(3), filesSaying(2));
    // The non-page files, including the zero-padded names, are neither moved nor removed.
    EXPECT_EQ(f.read("content/pages/notes.txt"), "kept");
    EXPECT_EQ(f.read("content/pages/page01.jpg"), "zero one");
    EXPECT_EQ(f.read("content/thumbs/thumb03.jpg"), "zero three");
    EXPECT_EQ(f.read("data/search.xml"), SearchXmlBytes({"text 3", "text 1", "text 2"}));
    // Only page numbers change; the web child keeps its URL.
    EXPECT_EQ(f.contents(), (std::vector<ContentsEntry>{{"Three", "1", {{"Web", "http://a.example/3", {}}}},
                                                        {"One", "2", {}}}));
    EXPECT_EQ(f.bookmarks(), (std::vector<BookmarkRow>{{"1", "C", "#FF0000"}, {"2", "A", "#00FF00"}}));
    EXPECT_EQ(idsAndPages(f.book.LinkInfos()), (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(idsAndPages(f.book.GalleryInfos()), (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_EQ(idsAndPages(f.book.AudioInfos()), (std::vector<std::pair<int, int>>{{3, 2}}));
    EXPECT_EQ(idsAndPages(f.book.VideoInfos()), (std::vector<std::pair<int, int>>{{4, 3}}));
    EXPECT_EQ(idsAndPages(f.book.ButtonInfos()), (std::vector<std::pair<int, int>>{{5, 1}}));
    EXPECT_EQ(f.book.PageCount(), 3);
    // Neither of these work folders is left behind after a successful remap.
    for (const char *work : {"content/pages.renumbered", "content/pages.previous"})
        EXPECT_FALSE(QFileInfo::exists(f.book.ProjectFolder() + work)) << work;

    // Without Move Objects the records stay where they were.
    ASSERT_TRUE(RemapBookPages(f.book, {2, 3, 1}, false, &why));
    // With false, new page 1 is old page 2 (originally page 1), so the files come back while the
    // link stays on page 1.
    EXPECT_EQ(idsAndPages(f.book.LinkInfos()), (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(f.pageFiles(1), filesSaying(1));
}

TEST(PageOrderRemap, MixedSourceKindsKeepTheirKindAtTheirNewNumber)
{
    FakeBook f(3, {1});
    QString why;
    // Old page 1 is an SWF page and becomes page 3: the result must be page3.swf, with no stale
    // page3.jpg or page1.swf.
    ASSERT_TRUE(RemapBookPages(f.book, {2, 3, 1}, true, &why)) << why.toStdString();
    EXPECT_EQ(f.read("content/pages/page3.swf"), "source 1");
    EXPECT_EQ(f.read("content/pages/page1.jpg"), "source 2");
    EXPECT_EQ(f.read("content/pages/page2.jpg"), "source 3");
    EXPECT_EQ(f.read("content/pages/page1.swf"), "<none>");
    EXPECT_EQ(f.read("content/pages/page3.jpg"), "<none>");
}

TEST(PageDeletion, MiddlePageOfFiveThenTheLastPage)
{
    // Page 4 is an SWF page and page 3 has no thumbnail.
    FakeBook f(5, {4}, {3});
    f.write("data/contents.xml", ContentsXmlBytes({{"Three", "3", {}}, {"Five", "5", {}}, {"Web", "www.a.example", {}}}));
    f.write("data/bookmarks.xml", BookmarksXmlBytes({{"3", "C", "#FF0000"}, {"5", "E", "#00FF00"}}));
    f.addRecord(f.book.EditObjects().FAudioInfos, 1, 3);
    f.addRecord(f.book.EditObjects().FVideoInfos, 2, 3);
    f.addRecord(f.book.EditObjects().FLinkInfos, 3, 3);
    f.addRecord(f.book.EditObjects().FLinkInfos, 4, 4);
    f.addRecord(f.book.EditObjects().FButtonInfos, 5, 3);
    f.addRecord(f.book.EditObjects().FGalleryInfos, 6, 5);
    f.addRecord(f.book.EditObjects().FGalleryInfos, 7, 3);

    QString why;
    // Deleting page 3 of five moves old pages 4 and 5 down to 3 and 4. Records on page 3 are
    // removed and later ones shift down by one: the link on 4 goes to 3 and gallery 6 goes from 5
    // to 4. The bookmark on page 3 is removed, but the contents entry for page 3 keeps "3", and
    // the URL entry is untouched.
    ASSERT_TRUE(DeleteBookPage(f.book, 3, &why)) << why.toStdString();
    EXPECT_EQ(f.book.PageCount(), 4);
    EXPECT_EQ(f.pageFiles(2), filesSaying(2));
    EXPECT_EQ(f.pageFiles(3, "swf"), filesSaying(4));   // the SWF page keeps its kind
    EXPECT_EQ(f.pageFiles(4), filesSaying(5));          // the missing thumbnail stopped nothing
    // The old last position is now empty in all four folders.
    EXPECT_EQ(f.pageFiles(5), (QList<QByteArray>{"<none>", "<none>", "<none>", "<none>"}));
    EXPECT_EQ(f.read("data/search.xml"), SearchXmlBytes({"text 1", "text 2", "text 4", "text 5"}));
    EXPECT_EQ(f.contents(), (std::vector<ContentsEntry>{{"Three", "3", {}}, {"Five", "4", {}},
                                                        {"Web", "www.a.example", {}}}));
    EXPECT_EQ(f.bookmarks(), (std::vector<BookmarkRow>{{"4", "E", "#00FF00"}}));
    EXPECT_TRUE(f.book.AudioInfos().empty());
    EXPECT_TRUE(f.book.VideoInfos().empty());
    EXPECT_TRUE(f.book.ButtonInfos().empty());
    EXPECT_EQ(idsAndPages(f.book.LinkInfos()), (std::vector<std::pair<int, int>>{{4, 3}}));
    EXPECT_EQ(idsAndPages(f.book.GalleryInfos()), (std::vector<std::pair<int, int>>{{6, 4}}));

    // Deleting the last page: the contents entry on it moves to the new last page, while the
    // bookmark and the gallery record on it are removed.
    ASSERT_TRUE(DeleteBookPage(f.book, 4, &why)) << why.toStdString();
    EXPECT_EQ(f.book.PageCount(), 3);
    EXPECT_EQ(f.pageFiles(4), (QList<QByteArray>{"<none>", "<none>", "<none>", "<none>"}));
    EXPECT_EQ(f.contents()[1].Page, "3");  // the entry of the last page now points to the new last page
    EXPECT_TRUE(f.bookmarks().empty());
    EXPECT_TRUE(f.book.GalleryInfos().empty());

    // With three pages left, page 4 no longer exists and the call fails.
    EXPECT_FALSE(DeleteBookPage(f.book, 4, &why));  // no such page
}

TEST(PageDeletion, FailuresLeaveTheBookAsItWas)
{
    FakeBook f(5);
    f.write("data/contents.xml", ContentsXmlBytes({{"Five", "5", {}}}));
    f.addRecord(f.book.EditObjects().FLinkInfos, 1, 3);
    // The baseline listing that each failed change below must leave as it was.
    const QStringList before = f.listing();

    // A copy that fails in the middle of the third folder.
    int copies = 0;
    // The injected copier fails on its twelfth call and really copies on every other call, so the
    // deletion fails partway after some files have already been written.
    const FileCopier failing = [&](const QString &from, const QString &to, QString *error) {
        return ++copies != 12 && CopyFileOver(from, to, error);
    };
    QString why;
    EXPECT_FALSE(DeleteBookPage(f.book, 2, &why, failing));
    EXPECT_FALSE(why.isEmpty());
    // Shows that the failure was actually reached, so the unchanged listing, page count and record
    // below test the undoing of partial work.
    EXPECT_GE(copies, 12);
    EXPECT_EQ(f.listing(), before);
    EXPECT_EQ(f.book.PageCount(), 5);
    EXPECT_EQ(idsAndPages(f.book.LinkInfos()), (std::vector<std::pair<int, int>>{{1, 3}}));

    // A copy that comes out short is caught by the check.
    const FileCopier shortCopy = [&](const QString &from, const QString &to, QString *error) {
        if (!CopyFileOver(from, to, error))
            return false;
        if (to.endsWith("thumb4.jpg"))
            (void)WriteBytesFile(to, "t");
        return true;
    };
    EXPECT_FALSE(DeleteBookPage(f.book, 1, &why, shortCopy));
    EXPECT_TRUE(why.contains("incomplete")) << why.toStdString();
    EXPECT_EQ(f.listing(), before);

    // A contents document that cannot be read stops the change before any file moves.
    f.write("data/contents.xml", "<contents><content title=\"A\" page=\"1\"></contents>");
    // Taken after the broken file is written, so that file is part of what must stay unchanged.
    const QStringList withBrokenContents = f.listing();
    EXPECT_FALSE(RemapBookPages(f.book, {5, 4, 3, 2, 1}, true, &why));
    EXPECT_TRUE(why.contains("table of contents")) << why.toStdString();
    EXPECT_EQ(f.listing(), withBrokenContents);
    EXPECT_EQ(idsAndPages(f.book.LinkInfos()), (std::vector<std::pair<int, int>>{{1, 3}}));
}

TEST(PageDeletion, ASavedBookComesBackAsSavedAfterNo)
{
    FakeBook f(4, {2});
    const QString folder = f.book.ProjectFolder();
    // MoveTo gives the book a project file inside its own folder, and SetProjectFolder then sets
    // that folder again; the written book.qfb makes the project file exist.
    f.book.MoveTo(folder + "book.qfb");
    f.book.SetProjectFolder(folder);  // its project file lies inside its folder
    f.write("book.qfb", "[Settings]\r\n");
    f.write("data/bookmarks.xml", BookmarksXmlBytes({{"2", "B", "#FF0000"}}));
    const QStringList saved = f.listing();

    QString why;
    ASSERT_TRUE(DeleteBookPage(f.book, 1, &why)) << why.toStdString();
    ASSERT_TRUE(RemapBookPages(f.book, {3, 1, 2}, true, &why)) << why.toStdString();
    EXPECT_NE(f.listing(), saved);

    // A single Restore after two changes must bring back the listing saved before both of them.
    ASSERT_TRUE(BookRollback(f.book).Restore(&why)) << why.toStdString();
    EXPECT_EQ(f.listing(), saved);
}

// The folders a page change makes beside the page folders, and the page
// folders themselves, may be links that came with the book folder: the
// change never empties, moves from or deletes in the folder they point to.
TEST(PageDeletion, NothingIsRemovedOrMovedThroughALinkedFolder)
{
    struct Case
    {
        const char *linked;  // below the book folder, a link to "elsewhere"
        bool deleted;        // the page deletion goes ahead
    } const cases[] = {
        {"content/pages.renumbered", true},
        {"content/design.previous", true},
        {"content/thumbs", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.linked);
        FakeBook f(3);
        const QString folder = f.book.ProjectFolder();
        f.book.MoveTo(folder + "book.qfb");
        f.book.SetProjectFolder(folder);  // saved, so that replaced files go aside
        f.write("book.qfb", "[Settings]\r\n");
        QTemporaryDir elsewhere;
        // The file takes a page thumbnail's name, so any removal or move through the link would
        // reach it.
        QFile keep(elsewhere.filePath("thumb1.jpg"));
        ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
        keep.write("the user's");
        keep.close();
        const QString link = folder + c.linked;
        // Whatever stands at that path is removed first, so the link can take its place.
        RemoveEntry(link);
        ASSERT_TRUE(QFile::link(elsewhere.path(), link));
        const QStringList before = f.listing();
        const QStringList theirs = FolderListing(elsewhere.path());

        QString why;
        EXPECT_EQ(DeleteBookPage(f.book, 1, &why), c.deleted) << why.toStdString();
        // In every case, the folder the link points to keeps exactly its files.
        EXPECT_EQ(FolderListing(elsewhere.path()), theirs);
        if (c.deleted) {
            // When the deletion goes ahead, the path is no longer a link afterwards.
            EXPECT_FALSE(QFileInfo(link).isSymLink());
            EXPECT_EQ(f.book.PageCount(), 2);
        } else {
            // A linked thumbs folder makes the deletion refuse with a message about the link,
            // leaving the book's listing as before.
            EXPECT_TRUE(why.contains("link")) << why.toStdString();
            EXPECT_EQ(f.listing(), before);
        }
    }
}
