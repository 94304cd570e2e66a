/*
 * Checks BookDocument's contract through its signals and state. Compile-time concepts prove that
 * BookState and BookDocument expose no writable field or accessor result, and that only the
 * document hands out the page-object lists, through EditObjects. A SignalLog attached after setup
 * counts each signal and snapshots the book inside the opened and closed handlers, so a test sees
 * what observers see at that moment. Table rows pair each setter with the exact signal counts,
 * page count and modified flag it must leave. The other tests drive Open, Close and MoveTo against
 * project files written into a temporary directory.
 */
#include "book/BookDocument.h"

#include "common/Formats.h"
#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <functional>
#include <type_traits>
#include <utility>

namespace {

// Nothing but the document writes the book: its data gives each field only
// to read, and a reader hands out nothing to write through. One line a field.
template <typename T>
concept AnyFieldWritable =
    requires(T book) { book.FPageCount = 1; } ||
    requires(T book) { book.FProjectModified = true; } ||
    requires(T book) { book.FProjectFile = QString(); } || requires(T book) { book.ProjectFile() = QString(); } ||
    requires(T book) { book.FProjectFolder = QString(); } || requires(T book) { book.ProjectFolder() = QString(); } ||
    requires(T book) { book.FPagesFolder = QString(); } || requires(T book) { book.PagesFolder() = QString(); } ||
    requires(T book) { book.FDesignFolder = QString(); } || requires(T book) { book.DesignFolder() = QString(); } ||
    requires(T book) { book.FDataFolder = QString(); } || requires(T book) { book.DataFolder() = QString(); } ||
    requires(T book) { book.FStartPage = QString(); } || requires(T book) { book.StartPage() = QString(); } ||
    requires(T book) { book.FLastSourceFile = QString(); } || requires(T book) { book.LastSourceFile() = QString(); } ||
    requires(T book) { book.FBookName = QString(); } || requires(T book) { book.BookName() = QString(); } ||
    requires(T book) { book.FObjects; } || requires(T book) { book.Objects().FLinkInfos.clear(); } ||
    requires(T book) { book.FAudioInfos.clear(); } || requires(T book) { book.AudioInfos().clear(); } ||
    requires(T book) { book.FLinkInfos.clear(); } || requires(T book) { book.LinkInfos().clear(); } ||
    requires(T book) { book.FVideoInfos.clear(); } || requires(T book) { book.VideoInfos().clear(); } ||
    requires(T book) { book.FButtonInfos.clear(); } || requires(T book) { book.ButtonInfos().clear(); } ||
    requires(T book) { book.FGalleryInfos.clear(); } || requires(T book) { book.GalleryInfos().clear(); };
// Each alternative is its own requires-expression, so the disjunction is true as soon as any
// single assignment or clear compiles. Negating it for both types means no listed field, accessor
// result or object list can be written through.
static_assert(!AnyFieldWritable<BookState> && !AnyFieldWritable<BookDocument>);
// The page-object lists are handed out to change by the document alone.
template <typename T>
concept HandsOutRecords = requires(T book) { book.EditObjects().FLinkInfos.clear(); };
// EditObjects is the only route to a mutable record list. It must compile on the document and must
// not exist on the read-only state, so a holder of a BookState cannot change records.
static_assert(HandsOutRecords<BookDocument> && !HandsOutRecords<BookState>);
// The check itself catches a write: a plain struct with such a field fails it.
struct OpenBook
{
    QString FBookName;
};
struct OpenRecords
{
    RecordList<TLinkInfo> FLinkInfos;
};
// Keeps the negated asserts above meaningful: if every requires-expression failed for some
// unrelated reason, those asserts would pass anyway, so a type that plainly has such a field must
// satisfy the concept.
static_assert(AnyFieldWritable<OpenBook> && AnyFieldWritable<OpenRecords>);
// Pins the read accessors to plain value types, so PageCount and Modified return values, not
// references that could be assigned through.
static_assert(std::is_same_v<decltype(std::declval<const BookState &>().PageCount()), int>);
static_assert(std::is_same_v<decltype(std::declval<const BookState &>().Modified()), bool>);

// Counts every signal of a document, and what the book was when it came.
struct SignalLog
{
    // Each handler below increments exactly one counter, so a test can compare or sum them
    // directly.
    int pages = 0, objects = 0, modified = 0, opened = 0, closed = 0;
    QList<std::pair<ObjectKind, int>> objectChanges;
    QList<bool> marks;
    // Both snapshots start at values the tests never expect, so an expectation on them fails when
    // the signal never arrives.
    int pageCountWhenOpened = -1;
    size_t linksWhenClosed = 99;

    explicit SignalLog(BookDocument &doc)
    {
        QObject::connect(&doc, &BookDocument::pagesChanged, [this] { ++pages; });
        QObject::connect(&doc, &BookDocument::objectsChanged, [this](ObjectKind kind, int id) {
            ++objects;
            objectChanges.append({kind, id});
        });
        QObject::connect(&doc, &BookDocument::modifiedChanged, [this](bool m) {
            ++modified;
            marks.append(m);
        });
        // PageCount is read while opened is being emitted, which is how the open test proves the
        // book was already read when observers were told.
        QObject::connect(&doc, &BookDocument::opened, [this, &doc] {
            ++opened;
            pageCountWhenOpened = doc.PageCount();
        });
        // The link count is taken during emission of closed, so a nonzero value would mean the
        // records still existed when observers were told.
        QObject::connect(&doc, &BookDocument::closed, [this, &doc] {
            ++closed;
            linksWhenClosed = doc.LinkInfos().size();
        });
    }
};

// Builds one web link record on the given page and appends it through EditObjects; the record list
// takes ownership of the unique_ptr. No signal is emitted, because ObjectsEdited is not called.
void addLink(BookDocument &book, int page)
{
    auto link = std::make_unique<TLinkInfo>();
    link->PageNumber = page;
    link->URL = QStringLiteral("https://example.org/");
    link->LinkType = TLinkType::Web;
    book.EditObjects().FLinkInfos.push_back(std::move(link));
}

// One table row: the page count set before logging starts, the action, the expected signal counts,
// and the page count and modified flag afterwards.
struct ChangeCase
{
    const char *name;
    int pagesBefore;
    std::function<void(BookDocument &)> change;
    int pages, objects, modified;  // signals expected
    int pageCountAfter;
    bool modifiedAfter;
};

TEST(BookDocumentTest, EachChangeEmitsItsSignalOnce)
{
    // SetPageCount emits pagesChanged only when the count differs (2 to 2 emits nothing) and never
    // marks the book. PagesEdited and ObjectsEdited mark it. SetModified(false) on an unmarked
    // book emits nothing. The folder, start page, source file and name setters emit no signal at
    // all.
    const ChangeCase cases[] = {
        {"import counts pages in", 0, [](BookDocument &d) { d.SetPageCount(3); }, 1, 0, 0, 3, false},
        {"import takes pages back", 4, [](BookDocument &d) { d.SetPageCount(1); }, 1, 0, 0, 1, false},
        {"the same count is no change", 2, [](BookDocument &d) { d.SetPageCount(2); }, 0, 0, 0, 2, false},
        {"pages deleted", 5, [](BookDocument &d) { d.PagesEdited(4); }, 1, 0, 1, 4, true},
        {"pages reordered", 5, [](BookDocument &d) { d.PagesEdited(5); }, 1, 0, 1, 5, true},
        {"object edited", 2, [](BookDocument &d) { d.ObjectsEdited(ObjectKind::Link, 4); }, 0, 1, 1, 2, true},
        {"marked changed", 2, [](BookDocument &d) { d.SetModified(true); }, 0, 0, 1, 2, true},
        {"unchanged mark again", 2, [](BookDocument &d) { d.SetModified(false); }, 0, 0, 0, 2, false},
        {"working folder set", 2, [](BookDocument &d) { d.SetProjectFolder("/tmp/q/template"); }, 0, 0, 0, 2, false},
        {"start page set", 2, [](BookDocument &d) { d.SetStartPage("2"); }, 0, 0, 0, 2, false},
        {"source file set", 2, [](BookDocument &d) { d.SetLastSourceFile("/a.pdf"); }, 0, 0, 0, 2, false},
        {"book named", 2, [](BookDocument &d) { d.SetBookName("Sales"); }, 0, 0, 0, 2, false},
    };
    for (const ChangeCase &c : cases) {
        SCOPED_TRACE(c.name);
        BookDocument doc;
        doc.SetPageCount(c.pagesBefore);
        // The log is attached after the initial SetPageCount, so the pagesChanged from setup is
        // not counted against the case.
        SignalLog log(doc);
        c.change(doc);
        EXPECT_EQ(log.pages, c.pages);
        EXPECT_EQ(log.objects, c.objects);
        EXPECT_EQ(log.modified, c.modified);
        // No setter may look like an open or a close.
        EXPECT_EQ(log.opened + log.closed, 0);
        EXPECT_EQ(doc.PageCount(), c.pageCountAfter);
        EXPECT_EQ(doc.Modified(), c.modifiedAfter);
    }
}

TEST(BookDocumentTest, EditsMarkTheBookChangedOnceAndNameWhatChanged)
{
    BookDocument doc;
    doc.SetPageCount(6);
    SignalLog log(doc);
    // Three edits give only one modifiedChanged(true), since the flag is announced only on a
    // transition. objectsChanged carries each edit's kind and id in order, and PagesEdited adds
    // its single pagesChanged.
    doc.ObjectsEdited(ObjectKind::Audio, 2);
    doc.PagesEdited(5);
    doc.ObjectsEdited(ObjectKind::Gallery, 0);
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(log.marks, QList<bool>{true});
    EXPECT_EQ(log.pages, 1);
    const QList<std::pair<ObjectKind, int>> expected{{ObjectKind::Audio, 2}, {ObjectKind::Gallery, 0}};
    EXPECT_EQ(log.objectChanges, expected);
    doc.SetModified(false);  // saved
    // Clearing the mark is a transition too, so false is emitted exactly once.
    EXPECT_EQ(log.marks, (QList<bool>{true, false}));
}

// A saved book of three pages with one link record.
QString writeProject(const QTemporaryDir &dir, int pages)
{
    // A throwaway document supplies the one link on page 2 to SaveLinkSections. The caller chooses
    // PageCount, so a book without pages can be written too. Only the PageCount key and the link
    // sections reach the file.
    const QString path = dir.filePath("Sales.qlp");
    BookDocument saved;
    addLink(saved, 2);
    IniFile ini(path);
    EXPECT_TRUE(ini.WriteInteger("Flipbook", "PageCount", pages));
    EXPECT_TRUE(SaveLinkSections(saved, ini));
    return path;
}

TEST(BookDocumentTest, OpenReadsTheBookThenTellsOpened)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = writeProject(dir, 3);
    BookDocument doc;
    // The document starts marked, so the test can see Open clear the mark: marks must then hold
    // exactly one false.
    doc.SetModified(true);
    SignalLog log(doc);
    doc.Open(path, {});
    EXPECT_EQ(log.opened, 1);
    EXPECT_EQ(log.closed, 0);
    EXPECT_EQ(log.pageCountWhenOpened, 3);  // observers find the book read
    EXPECT_EQ(log.marks, QList<bool>{false});
    EXPECT_EQ(doc.ProjectFile(), path);
    // The folders derive from the project path: Sales.qlp gives the folder Sales beside it, with a
    // trailing slash, and data/ below that.
    EXPECT_EQ(doc.ProjectFolder(), dir.filePath("Sales") + "/");
    EXPECT_EQ(doc.DataFolder(), dir.filePath("Sales") + "/data/");
    ASSERT_EQ(doc.LinkInfos().size(), 1u);
    EXPECT_EQ(doc.LinkInfos()[0]->PageNumber, 2);
}

// The name and start page a book opens with are those it was saved with:
// the player's title and the StartPageNumber setting; without them no name
// and page 1.
TEST(BookDocumentTest, OpenTakesTheSavedTitleAndStartPage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = writeProject(dir, 3);
    BookDocument doc;
    doc.Open(path, {});
    // With no bookinfo.xml and no StartPageNumber key, the name is empty and the start page is
    // "1".
    EXPECT_EQ(doc.BookName(), QString());
    EXPECT_EQ(doc.StartPage(), "1");

    // Reopening the same path after adding both sources shows that Open rereads them instead of
    // keeping the earlier values. The title's &amp; entity comes back as a plain ampersand.
    ASSERT_TRUE(IniFile(path).WriteString("Settings", "StartPageNumber", "3"));
    QDir().mkpath(dir.filePath("Sales/data"));
    ASSERT_TRUE(WriteBytesFile(dir.filePath("Sales/data/bookinfo.xml"),
                               "<bookinfo title=\"Spring &amp; Summer\"><leftmenu/></bookinfo>"));
    doc.Open(path, {});
    EXPECT_EQ(doc.BookName(), "Spring & Summer");
    EXPECT_EQ(doc.StartPage(), "3");
}

TEST(BookDocumentTest, OpenOfABookWithoutPagesLoadsNoObjects)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    BookDocument doc;
    SignalLog log(doc);
    // With PageCount 0 the link section for page 2 is not loaded, yet opened is still emitted
    // once.
    doc.Open(writeProject(dir, 0), {});
    EXPECT_EQ(log.opened, 1);
    EXPECT_EQ(doc.PageCount(), 0);
    EXPECT_TRUE(doc.LinkInfos().empty());
}

TEST(BookDocumentTest, CloseEmptiesTheBookBeforeTellingClosed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    BookDocument doc;
    doc.Open(writeProject(dir, 3), {});
    doc.SetLastSourceFile("/somewhere/a.pdf");
    doc.SetBookName("Sales");
    // These changes come before the log is attached, so only Close's own signals are counted.
    // ObjectsEdited leaves the book marked, so Close must emit one false.
    doc.ObjectsEdited(ObjectKind::Link, 0);
    SignalLog log(doc);
    doc.Close();
    EXPECT_EQ(log.closed, 1);
    // Emptying the book on close announces neither pagesChanged nor objectsChanged; only closed
    // and the mark change are emitted.
    EXPECT_EQ(log.opened + log.pages + log.objects, 0);
    EXPECT_EQ(log.linksWhenClosed, 0u);  // the window frees its controls on closed
    EXPECT_EQ(log.marks, QList<bool>{false});
    EXPECT_EQ(doc.PageCount(), 0);
    EXPECT_TRUE(doc.ProjectFile().isEmpty());
    EXPECT_TRUE(doc.LastSourceFile().isEmpty());
    EXPECT_TRUE(doc.BookName().isEmpty());
}

TEST(BookDocumentTest, MoveToTakesTheRecordsAlong)
{
    BookDocument doc;
    doc.SetProjectFolder("/tmp/quillora/template/");
    auto audio = std::make_unique<TAudioInfo>();
    audio->FileName = "/tmp/quillora/template/content/audios/song.mp3";
    doc.EditObjects().FAudioInfos.push_back(std::move(audio));
    SignalLog log(doc);
    // MoveTo rebases record paths that lie under the old project folder. The audio file keeps its
    // relative place, content/audios/song.mp3, under the folder Sales beside the new project file.
    doc.MoveTo("/home/me/Books/Sales.qlp");
    EXPECT_EQ(doc.ProjectFile(), "/home/me/Books/Sales.qlp");
    EXPECT_EQ(doc.PagesFolder(), "/home/me/Books/Sales/content/pages/");
    EXPECT_EQ(doc.AudioInfos()[0]->FileName, "/home/me/Books/Sales/content/audios/song.mp3");
    // A move is neither an edit nor an open: no signal fires, and the modified mark is left as it
    // was.
    EXPECT_EQ(log.pages + log.objects + log.modified + log.opened + log.closed, 0);
}

} // namespace
