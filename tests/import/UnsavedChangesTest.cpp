// A saved book whose changes are not saved: No at the save question, and a
// program that ended without closing the book, take its folder back to the
// last save byte for byte.
#include "ImportChain.h"
#include "book/BookDocument.h"

#include "FakePrompter.h"
#include "FolderListing.h"
#include "PdfFixtures.h"
#include "TestPaths.h"
#include "book/BookRollback.h"
#include "book/ProjectLifecycle.h"
#include "common/Formats.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace importtest;

namespace {

// The listing as one string, for readable differences.
std::string Listing(const QString &folder)
{
    return FolderListing(folder).join('\n').toStdString();
}

ProjectPaths TestProjectPaths(const QString &root)
{
    QDir().mkpath(root + "/tmp");
    return {root + "/Quillora.ini", testpaths::programFolder() + "template/", root + "/tmp/", root + "/docs/"};
}

// A saved book of five pages from a PDF with its documents, imported and
// saved through the whole chain.
struct SavedBook
{
    FakePrompter prompts;
    ImportChain c;
    ProjectLifecycle life{c.t.book, TestProjectPaths(c.t.dir.path())};
    QString projectFile = c.t.dir.path() + "/book.qlp";
    QString folder = BookDocument::ProjectFolderOf(projectFile);
    std::string lastSaved;  // the book folder at the last save

    SavedBook()
    {
        QObject::connect(&c.completion, &TImportCompletion::bookChanged, [this] { life.SetModified(true); });
        c.importer.ImportPdf(CopyCorpusPdf("006-pdflatex-outline/pdflatex-outline.pdf", c.t.dir.path()));
        finish();
        c.importer.ImportPdf(CopyCorpusPdf("016-libre-office-link/libre-office-link.pdf", c.t.dir.path()));
        finish();
        save();
    }
    void finish() { ASSERT_TRUE(c.finish()); }
    void save()
    {
        QString error;
        const bool first = c.t.book.ProjectFile().isEmpty();
        ASSERT_TRUE(life.SaveProjectTo(projectFile, first ? life.Paths().programIni : QString(), &error))
            << error.toStdString();
        life.SetModified(false);
        lastSaved = Listing(folder);
    }
    QString cairoPdf(const QString &name, int pages)
    {
        const QString path = c.source(name);
        EXPECT_TRUE(pdffixture::MakeCairoPdf(path, std::vector<QSizeF>(size_t(pages), QSizeF(144, 144))));
        return path;
    }
    void addPdf(int pages)
    {
        c.importer.ImportPdf(cairoPdf("add.pdf", pages));
        finish();
    }
    void replacePdf(int pages)
    {
        c.importer.SetClearPending(true);
        c.importer.ReplaceFromPdf(cairoPdf("replace.pdf", pages));
        finish();
    }
};

// Saves the book naming "/saved/source.pdf" as its source PDF, or none; the
// value the project file then has ("none" for none).
QString SaveNamingSource(SavedBook &b, bool named)
{
    IniFile project(b.projectFile);
    if (named)
        project.WriteString("Options", "LastPDFFileName", "/saved/source.pdf");
    else
        project.DeleteKey("Options", "LastPDFFileName");
    b.save();
    return named ? "/saved/source.pdf" : "none";
}

} // namespace

TEST(UnsavedChanges, NoAtCloseTakesTheBookFolderBackToTheLastSave)
{
    struct Case { const char *what; std::function<void(SavedBook &)> change; } cases[] = {
        {"add four pages", [](SavedBook &b) { b.addPdf(4); }},
        {"replace by three pages", [](SavedBook &b) { b.replacePdf(3); }},
        {"add, then replace", [](SavedBook &b) { b.addPdf(4); b.replacePdf(2); }},
        {"add, save, then add again", [](SavedBook &b) { b.addPdf(4); b.save(); b.addPdf(2); }},
        {"add, then save", [](SavedBook &b) { b.addPdf(4); b.save(); }},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        SavedBook b;
        ASSERT_EQ(b.c.t.book.PageCount(), 5);
        ASSERT_EQ(b.c.t.book.ProjectFolder(), b.folder);
        k.change(b);
        if (b.c.t.book.Modified())
            EXPECT_NE(Listing(b.folder), b.lastSaved);
        else
            EXPECT_FALSE(BookRollback(b.c.t.book).Pending()) << "a save leaves nothing to undo";

        b.prompts.answers << TMsgResult::No;
        ASSERT_TRUE(b.life.CloseProject());
        EXPECT_EQ(Listing(b.folder), b.lastSaved);
    }
}

// A Replace that does not complete (a page that cannot be drawn, as a Cancel)
// leaves the saved book as it was saved, with no saved state kept for it;
// after a change it keeps the state that change needs.
TEST(UnsavedChanges, AReplaceThatDoesNotCompleteKeepsNoSavedState)
{
    SavedBook b;
    const QString broken = b.c.source("broken.pdf");
    ASSERT_TRUE(pdffixture::BreakPageContents(b.cairoPdf("whole.pdf", 3), broken, 2));
    b.c.importer.SetClearPending(true);
    b.c.importer.ReplaceFromPdf(broken);
    b.finish();
    EXPECT_EQ(b.c.t.book.PageCount(), 5);
    EXPECT_FALSE(BookRollback(b.c.t.book).Pending());
    EXPECT_EQ(Listing(b.folder), b.lastSaved);

    b.addPdf(2);
    b.c.importer.SetClearPending(true);
    b.c.importer.ReplaceFromPdf(broken);
    b.finish();
    EXPECT_EQ(b.c.t.book.PageCount(), 7);
    EXPECT_TRUE(BookRollback(b.c.t.book).Pending());
    b.prompts.answers << TMsgResult::No;
    ASSERT_TRUE(b.life.CloseProject());
    EXPECT_EQ(Listing(b.folder), b.lastSaved);
}

// The program ended with changes made: the next open asks, Yes restores the
// last save and No keeps the folder as the program left it.
TEST(UnsavedChanges, AnOpenAfterAnEndWithoutCloseOffersTheLastSave)
{
    for (const TMsgResult answer : {TMsgResult::Yes, TMsgResult::No}) {
        SCOPED_TRACE(answer == TMsgResult::Yes ? "Yes" : "No");
        SavedBook b;
        b.replacePdf(3);
        b.addPdf(2);
        ASSERT_TRUE(QFileInfo(b.folder + BookRollback::FolderName()).isDir());
        QStringList left = FolderListing(b.folder).filter(QRegularExpression("^(?!\\.rollback/)"));
        left.removeAll(BookRollback::FolderName() + '/');

        // The next run of the program opens the book.
        BookDocument next;
        ProjectLifecycle life(next, TestProjectPaths(b.c.t.dir.path() + "/next"));
        b.prompts.messages.clear();
        b.prompts.answers << answer;
        life.OpenProject(b.projectFile);

        ASSERT_EQ(b.prompts.messages.size(), 1);
        EXPECT_EQ(b.prompts.messages[0].buttons, TMsgButtons::YesNo);
        EXPECT_EQ(Listing(b.folder), answer == TMsgResult::Yes ? b.lastSaved : left.join('\n').toStdString());
        EXPECT_EQ(next.PageCount(), 5);
    }
}

// A book seeded from the template keeps a document in a sub-folder of data/
// (languages/languages.xml): the first change after a save keeps it too, and
// No at close brings back its saved text.
TEST(UnsavedChanges, DocumentsInDataSubFoldersAreKeptAndComeBack)
{
    SavedBook b;
    const QString languages = b.folder + "data/languages/languages.xml";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(languages).path()));
    ASSERT_TRUE(WriteBytesFile(languages, "<languages saved=\"yes\"/>"));
    b.save();

    b.addPdf(4);
    ASSERT_EQ(b.c.t.book.PageCount(), 9) << "the import into the saved book failed";
    ASSERT_TRUE(WriteBytesFile(languages, "<languages changed=\"yes\"/>"));

    b.prompts.answers << TMsgResult::No;
    ASSERT_TRUE(b.life.CloseProject());
    EXPECT_EQ(Listing(b.folder), b.lastSaved);
    EXPECT_EQ(ReadBytesFile(languages), "<languages saved=\"yes\"/>");
}

// A change may leave a saved folder empty and take it away (a page folder
// swapped out, a media folder cleared): Restore makes it again, empty ones
// included, and takes away what the change added.
TEST(UnsavedChanges, RestoreBringsBackTheSavedFoldersAChangeTookAway)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/book/";
    for (const char *sub : {"data", "content/pages", "content/videos", "content/design/empty"})
        ASSERT_TRUE(QDir().mkpath(folder + sub));
    ASSERT_TRUE(WriteBytesFile(folder + "data/pages.xml", "<pages saved=\"yes\"/>"));
    ASSERT_TRUE(WriteBytesFile(folder + "content/pages/page1.jpg", "one"));
    const std::string saved = Listing(folder);

    BookRollback rollback(folder);
    QString why;
    ASSERT_TRUE(rollback.SetAside(folder + "content/pages/page1.jpg", &why)) << why.toStdString();
    ASSERT_TRUE(QDir(folder + "content/pages").removeRecursively());
    ASSERT_TRUE(QDir(folder + "content/videos").removeRecursively());
    ASSERT_TRUE(QDir(folder + "content/design").removeRecursively());
    ASSERT_TRUE(WriteBytesFile(folder + "content/added.jpg", "new"));
    ASSERT_TRUE(WriteBytesFile(folder + "data/pages.xml", "<pages changed=\"yes\"/>"));
    ASSERT_NE(Listing(folder), saved);

    ASSERT_TRUE(rollback.Restore(&why)) << why.toStdString();
    EXPECT_EQ(Listing(folder), saved);
    EXPECT_FALSE(rollback.Pending());
}

// The book's source PDF (LastPDFFileName of its project file) changes only
// with an import that completes, and goes back with the book to its last
// save at No, or at Yes when the next run offers the last save.
TEST(UnsavedChanges, TheSourcePdfChangesWithCompletedImportsAndGoesBackWithTheBook)
{
    enum End { NoAtClose, RestoredAtNextOpen };
    struct Case
    {
        const char *what;
        bool savedValue;  // the saved project file names a source PDF
        std::function<void(SavedBook &)> change;
        QString changedTo;  // the name the change records; empty: none
        End end;
    } cases[] = {
        {"add", true, [](SavedBook &b) { b.addPdf(4); }, "add.pdf", NoAtClose},
        {"replace", true, [](SavedBook &b) { b.replacePdf(3); }, "replace.pdf", NoAtClose},
        {"add, then replace", true, [](SavedBook &b) { b.addPdf(4); b.replacePdf(2); }, "replace.pdf", NoAtClose},
        {"add into a book that named none", false, [](SavedBook &b) { b.addPdf(2); }, "add.pdf", NoAtClose},
        {"add, program ended", true, [](SavedBook &b) { b.addPdf(2); }, "add.pdf", RestoredAtNextOpen},
        {"replace failing on a page", true,
         [](SavedBook &b) {
             ASSERT_TRUE(pdffixture::BreakPageContents(b.cairoPdf("whole.pdf", 3), b.c.source("broken.pdf"), 2));
             b.c.importer.SetClearPending(true);
             b.c.importer.ReplaceFromPdf(b.c.source("broken.pdf"));
             b.finish();
         },
         "", NoAtClose},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        SavedBook b;
        const QString saved = SaveNamingSource(b, k.savedValue);
        b.c.importer.RecordsSourcePdf = true;
        k.change(b);
        const IniFile project(b.projectFile);
        EXPECT_EQ(project.ReadString("Options", "LastPDFFileName", "none"),
                  k.changedTo.isEmpty() ? saved : b.c.source(k.changedTo));

        if (k.end == NoAtClose) {
            b.prompts.answers << TMsgResult::No;
            ASSERT_TRUE(b.life.CloseProject());
        } else {
            BookDocument next;
            ProjectLifecycle life(next, TestProjectPaths(b.c.t.dir.path() + "/next"));
            b.prompts.answers << TMsgResult::Yes;
            life.OpenProject(b.projectFile);
        }
        EXPECT_EQ(IniFile(b.projectFile).ReadString("Options", "LastPDFFileName", "none"), saved);
        EXPECT_EQ(Listing(b.folder), b.lastSaved);
    }

    // A save keeps the new source PDF.
    SavedBook b;
    b.c.importer.RecordsSourcePdf = true;
    b.addPdf(2);
    b.save();
    b.prompts.answers << TMsgResult::No;
    ASSERT_TRUE(b.life.CloseProject());
    EXPECT_EQ(IniFile(b.projectFile).ReadString("Options", "LastPDFFileName", ""), b.c.source("add.pdf"));
}

// A book folder that came with a link where an import stages its pages, or
// where the book keeps them: the import never empties, moves from or writes
// into the folder the link points to, and No still brings back the save.
TEST(UnsavedChanges, AnImportNeverReachesThroughALinkedFolder)
{
    struct Case
    {
        const char *linked;
        bool replace;
    } const cases[] = {
        {".staging", false},
        {"content/thumbs", false},
        {"content/pages", true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.linked);
        SavedBook b;
        QTemporaryDir elsewhere;
        ASSERT_TRUE(WriteBytesFile(elsewhere.filePath("thumb6.jpg"), "the user's"));
        ASSERT_TRUE(WriteBytesFile(elsewhere.filePath("page1.jpg"), "the user's too"));
        const std::string theirs = Listing(elsewhere.path());
        const QString link = b.folder + k.linked;
        QDir(link).removeRecursively();  // the test's own folder, before it is a link
        ASSERT_TRUE(QFile::link(elsewhere.path(), link));
        b.save();

        if (k.replace) {
            b.c.importer.SetClearPending(true);
            b.c.importer.ReplaceFromPdf(b.cairoPdf("replace.pdf", 1));
        } else {
            b.c.importer.ImportPdf(b.cairoPdf("add.pdf", 1));
        }
        b.c.finish();
        EXPECT_EQ(Listing(elsewhere.path()), theirs);

        b.prompts.answers << TMsgResult::No;
        ASSERT_TRUE(b.life.CloseProject());
        EXPECT_EQ(Listing(elsewhere.path()), theirs);
    }
}
