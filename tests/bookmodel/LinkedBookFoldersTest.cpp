// A book folder can come from anyone (an archive, a shared drive), with a
// link where the program keeps a folder of its own: the rollback area, the
// import staging folder, the player's chunk scripts. Opening, saving and
// discarding such a book never empties, moves from or writes into the folder
// the link points to; the link goes as the link or stays as it is.
#include "book/BookDocument.h"
#include "book/BookRollback.h"
#include "book/PlayerDocumentsScript.h"
#include "book/ProjectLifecycle.h"

#include "FakePrompter.h"
#include "FolderListing.h"
#include "TestPaths.h"
#include "common/Folders.h"
#include "common/Formats.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

void putLinkedBookFile(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(WriteBytesFile(path, bytes));
}

// A saved book of one page whose saves write the player's documents (and
// with them data/links/ and data/pagetext/), and a folder outside it that a
// link in the book will point to.
class LinkedBookFolders : public ::testing::Test
{
protected:
    QTemporaryDir root;
    BookDocument book;
    FakePrompter prompts;
    std::unique_ptr<ProjectLifecycle> life;

    QString at(const QString &relative) const { return root.filePath(relative); }
    QString victim() const { return at("victim"); }
    QStringList victimListing() const { return FolderListing(victim()); }

    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        putLinkedBookFile(at("config/Quillora.ini"), "[Main]\r\n");
        QDir().mkpath(at("tmp"));
        life = std::make_unique<ProjectLifecycle>(
            book, ProjectPaths{at("config/Quillora.ini"), testpaths::programFolder() + "template/", at("tmp") + "/",
                               at("docs") + "/"});
        life->hooks.WriteDataDocuments = [this] {
            QString error;
            EXPECT_TRUE(WritePlayerDocumentsScript(book.ProjectFolder(), &error)) << error.toStdString();
            return QString();
        };
        QString error;
        ASSERT_TRUE(life->PrepareWorkingFolder(&error)) << error.toStdString();
        putLinkedBookFile(book.PagesFolder() + "page1.jpg", "page one");
        book.SetPageCount(1);
        life->SetModified(true);
        prompts.saveAnswers << at("x/Tour.qlp");
        ASSERT_TRUE(life->SaveProject());
    }

    // The folder a link will point to, made anew; shaped like a rollback
    // area, so that a walk into it would find something to move into the book.
    void makeVictim()
    {
        QDir(victim()).removeRecursively();
        putLinkedBookFile(victim() + "/keep.txt", "the user's");
        putLinkedBookFile(victim() + "/files/content/pages/page9.jpg", "not the book's");
        putLinkedBookFile(victim() + "/saved.lst", "content/\ncontent/pages/\n");
    }

    void plantLink(const QString &name)
    {
        const QString place = book.ProjectFolder() + name;
        ASSERT_TRUE(RemoveEntry(place));
        ASSERT_TRUE(QFile::link(victim(), place));
    }
};

TEST_F(LinkedBookFolders, OpenSaveAndDiscardNeverReachThroughALink)
{
    for (const char *name : {".rollback", ".staging", "data/links", "data/pagetext"}) {
        SCOPED_TRACE(name);
        const QString place = book.ProjectFolder() + name;
        makeVictim();
        const QStringList untouched = victimListing();

        // Opened as it came (an area there would be offered for a restore).
        plantLink(name);
        prompts.answers << TMsgResult::Yes;
        life->OpenProject(at("x/Tour.qlp"));
        prompts.answers.clear();  // no area was found: nothing was asked
        EXPECT_EQ(victimListing(), untouched);
        EXPECT_FALSE(QFileInfo::exists(book.PagesFolder() + "page9.jpg"));

        // Saved: the folders the save makes anew replace the link, not its target.
        plantLink(name);
        life->SetModified(true);
        ASSERT_TRUE(life->SaveProject());
        EXPECT_EQ(victimListing(), untouched);
        EXPECT_FALSE(QFileInfo(place).isSymLink() && QString(name).startsWith("data/"));

        // A change, then "No": the book goes back to its save around the link.
        plantLink(name);
        QString error;
        ASSERT_TRUE(BookRollback(book).SetAside(book.PagesFolder() + "page1.jpg", &error)) << error.toStdString();
        life->SetModified(true);
        prompts.answers << TMsgResult::No;
        EXPECT_TRUE(life->CloseProject());
        EXPECT_EQ(victimListing(), untouched);
        EXPECT_EQ(ReadBytesFile(at("x/Tour/content/pages/page1.jpg")), "page one");
        EXPECT_FALSE(QFileInfo::exists(at("x/Tour/content/pages/page9.jpg")));
        EXPECT_FALSE(QFileInfo(at("x/Tour/.rollback")).isDir() && !QFileInfo(at("x/Tour/.rollback")).isSymLink());
        life->OpenProject(at("x/Tour.qlp"));
    }
}

// A file behind a linked folder of the book is the user's: setting it aside
// neither deletes it nor moves it into the area, whether the change names it
// where it stands (a page folder that is a link) or where it lies after a
// change moved its folder away (the renumbering's "<folder>.previous").
TEST_F(LinkedBookFolders, NothingIsSetAsideFromBehindALink)
{
    struct Case
    {
        const char *linked;  // below the book folder
        const char *file;    // where the file lies now
        const char *stoodAt; // where it stood in the book
    } const cases[] = {
        {"content/pages", "content/pages/page1.jpg", "content/pages/page1.jpg"},
        {"content/pages.previous", "content/pages.previous/page1.jpg", "content/pages/page1.jpg"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.linked);
        BookRollback(book).Forget();
        RemoveEntry(book.PagesFolder());
        putLinkedBookFile(book.PagesFolder() + "page1.jpg", "page one");
        makeVictim();
        putLinkedBookFile(victim() + "/page1.jpg", "the user's");
        plantLink(c.linked);
        const QStringList untouched = victimListing();

        QString error;
        EXPECT_FALSE(BookRollback(book).SetAsideFrom(book.ProjectFolder() + c.file, book.ProjectFolder() + c.stoodAt,
                                                     &error));
        EXPECT_TRUE(error.contains("behind a link")) << error.toStdString();
        EXPECT_EQ(victimListing(), untouched);
    }
}

// A restore makes the saved folders that a change emptied away, but never
// behind a link: an area that came with the folder may list any folder.
TEST_F(LinkedBookFolders, ARestoreMakesNoFolderBehindALink)
{
    makeVictim();
    plantLink("content");
    const QStringList untouched = victimListing();
    putLinkedBookFile(book.ProjectFolder() + ".rollback/saved.lst", "content\ncontent/made/\n");
    QString error;
    EXPECT_TRUE(BookRollback(book).Restore(&error)) << error.toStdString();
    EXPECT_EQ(victimListing(), untouched);
}

// The area names the project file whose saved values a restore writes back:
// one that came with the folder names another file, which stays as it is.
TEST_F(LinkedBookFolders, ARestoreWritesOnlyTheBooksOwnProjectFile)
{
    putLinkedBookFile(at("other.ini"), "[Flipbook]\r\nPageCount=7\r\n");
    const QByteArray other = ReadBytesFile(at("other.ini"));
    putLinkedBookFile(book.ProjectFolder() + ".rollback/saved.lst", "content/\n");
    putLinkedBookFile(book.ProjectFolder() + ".rollback/project.ini",
                      "[Project]\r\nFile=" + at("other.ini").toUtf8() + "\r\n[Flipbook]\r\nPageCount=1\r\n");
    QString error;
    EXPECT_TRUE(BookRollback(book).Restore(&error)) << error.toStdString();
    EXPECT_EQ(ReadBytesFile(at("other.ini")), other);
    EXPECT_FALSE(QFileInfo::exists(book.ProjectFolder() + ".rollback"));
}

} // namespace
