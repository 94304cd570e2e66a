#include "book/ProjectLifecycle.h"
#include "book/BookDocument.h"

#include "FakePrompter.h"
#include "TestPaths.h"
#include "common/Formats.h"
#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

void writeFile(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(WriteBytesFile(path, bytes));
}

// A program settings file with FTP accounts, the shipped template, a private
// temporary folder, and an untitled book of two pages with a sound.
class LifecycleTest : public ::testing::Test
{
protected:
    QTemporaryDir root;
    BookDocument book;
    FakePrompter prompts;
    std::unique_ptr<ProjectLifecycle> life;
    QStringList captions;

    QString at(const QString &relative) const { return root.filePath(relative); }

    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        writeFile(at("config/Quillora.ini"), "[Main]\r\nWidth=820\r\n[FTPAccount]\r\nCount=1\r\nPassword=secret\r\n"
                                             "[FTPAccount0]\r\nUserName=me\r\n[Settings]\r\nTheme=2\r\n");
        QDir().mkpath(at("tmp"));
        const ProjectPaths paths{at("config/Quillora.ini"), testpaths::programFolder() + "template/",
                                 at("tmp") + "/", at("docs") + "/"};
        life = std::make_unique<ProjectLifecycle>(book, paths);
        life->hooks.CaptionChanged = [this](const QString &c) { captions << c; };
        QString error;
        ASSERT_TRUE(life->PrepareWorkingFolder(&error)) << error.toStdString();
    }

    // Two pages and one sound in the working folder, marked changed.
    void makeBook()
    {
        writeFile(book.PagesFolder() + "page1.jpg");
        writeFile(book.DesignFolder() + "page2.jpg");
        writeFile(book.ProjectFolder() + "content/audios/song.mp3");
        book.SetPageCount(2);
        auto audio = std::make_unique<TAudioInfo>();
        audio->FileName = book.ProjectFolder() + "content/audios/song.mp3";
        audio->PageNumber = 2;
        book.EditObjects().FAudioInfos.push_back(std::move(audio));
        auto link = std::make_unique<TLinkInfo>();
        link->LinkType = TLinkType::Message;
        link->URL = "two\r\nlines";
        book.EditObjects().FLinkInfos.push_back(std::move(link));
        life->SetModified(true);
    }

    bool saveAs(const QString &path)
    {
        prompts.saveAnswers << path;
        return book.ProjectFile().isEmpty() ? life->SaveProject() : life->SaveProjectAs();
    }
};

TEST_F(LifecycleTest, WorkingFolderIsSeededFromTheTemplate)
{
    const QString untitled = at("tmp/quillora/template/");
    EXPECT_EQ(book.ProjectFolder(), untitled);
    EXPECT_EQ(book.PagesFolder(), untitled + "content/pages/");
    for (const char *sub : {"content/pages", "content/design", "content/thumbs", "content/vector", "content/audios",
                            "content/videos", "content/images", "assets", "data"})
        EXPECT_TRUE(QFileInfo(untitled + sub).isDir()) << sub;

    writeFile(at("blocked"));
    ProjectLifecycle blocked(book, {at("config/Quillora.ini"), {}, at("blocked") + "/", {}});
    QString error;
    EXPECT_FALSE(blocked.PrepareWorkingFolder(&error));
    EXPECT_EQ(error, "Create directory error!\r\n\r\n\"" + at("blocked") + "/quillora/template/\"");
}

TEST_F(LifecycleTest, CaptionCarriesTheNameAndTheChangedMark)
{
    struct Case
    {
        QString file;
        bool modified;
        QString caption;
    } cases[] = {
        {"", false, "Quillora - Untitled Project"},
        {"", true, "Quillora - Untitled Project *"},
        {"/b/Tour.qlp", true, "Quillora - Tour.qlp *"},
        {"/b/Star*", true, "Quillora - Star*"},
    };
    for (const Case &c : cases) {
        if (c.file.isEmpty())
            book.Close();
        else
            book.MoveTo(c.file);
        life->SetModified(c.modified);
        EXPECT_EQ(captions.last(), c.caption);
    }
}

// An edit reported to the document marks the caption; a close the user
// cancels leaves the book open, and a close and an open are each told once.
TEST_F(LifecycleTest, TheBooksEventsReachTheCaptionAndTheObservers)
{
    makeBook();
    ASSERT_TRUE(saveAs(at("x/Tour.qlp")));
    EXPECT_EQ(captions.last(), "Quillora - Tour.qlp");
    int opened = 0, closed = 0;
    QObject::connect(&book, &BookDocument::opened, [&] { ++opened; });
    QObject::connect(&book, &BookDocument::closed, [&] { ++closed; });

    book.ObjectsEdited(ObjectKind::Link, 0);
    EXPECT_EQ(captions.last(), "Quillora - Tour.qlp *");

    prompts.answers << TMsgResult::Cancel;
    EXPECT_FALSE(life->CloseProject());
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(book.PageCount(), 2);

    life->OpenProject(at("x/Tour.qlp"));  // opening drops the unsaved edit without asking
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(book.LinkInfos().size(), 1u);  // as saved: read once, not twice
    EXPECT_EQ(captions.last(), "Quillora - Tour.qlp");
}

// First save of an untitled book (no extension typed), close, open again.
TEST_F(LifecycleTest, SavedBookOpensAgainWithItsRecordsPagesAndFolder)
{
    makeBook();
    const QString untitled = book.ProjectFolder();
    ASSERT_TRUE(saveAs(at("x/Book")));
    const QString file = at("x/Book.qlp");
    const QString folder = at("x/Book/");
    EXPECT_EQ(book.ProjectFile(), file);
    EXPECT_EQ(book.ProjectFolder(), folder);
    EXPECT_FALSE(book.Modified());
    EXPECT_EQ(captions.last(), "Quillora - Book.qlp");
    EXPECT_TRUE(QFileInfo::exists(folder + "content/pages/page1.jpg"));
    EXPECT_TRUE(QFileInfo::exists(folder + "content/design/page2.jpg"));
    EXPECT_EQ(book.AudioInfos()[0]->FileName, folder + "content/audios/song.mp3");
    EXPECT_EQ(IniFile(at("config/Quillora.ini")).ReadString("Main", "LastProjectPath", ""), at("x") + "/");

    // The project file: the program settings without the FTP accounts, and the book.
    IniFile project(file);
    EXPECT_EQ(project.ReadString("Settings", "Theme", ""), "2");
    EXPECT_EQ(project.ReadInteger("Main", "Width", 0), 820);
    EXPECT_FALSE(project.SectionExists("FTPAccount"));
    EXPECT_FALSE(project.SectionExists("FTPAccount0"));
    EXPECT_FALSE(ReadBytesFile(file).contains("secret"));
    EXPECT_EQ(project.ReadInteger("Flipbook", "PageCount", 0), 2);
    EXPECT_EQ(project.ReadString("AudioInfo0", "FileName", ""), "content/audios/song.mp3");

    ASSERT_TRUE(life->CloseProject());
    EXPECT_TRUE(book.ProjectFile().isEmpty());
    EXPECT_EQ(book.ProjectFolder(), untitled);
    EXPECT_EQ(book.PageCount(), 0);
    EXPECT_TRUE(book.AudioInfos().empty());
    EXPECT_FALSE(QFileInfo::exists(untitled + "content/pages/page1.jpg"));
    EXPECT_EQ(life->Recent().Entries(), QStringList({file}));

    life->OpenProject(file);
    EXPECT_EQ(book.ProjectFile(), file);
    EXPECT_EQ(book.ProjectFolder(), folder);
    EXPECT_EQ(book.PageCount(), 2);
    ASSERT_EQ(book.AudioInfos().size(), 1u);
    EXPECT_EQ(book.AudioInfos()[0]->FileName, folder + "content/audios/song.mp3");
    EXPECT_EQ(book.AudioInfos()[0]->PageNumber, 2);
    ASSERT_EQ(book.LinkInfos().size(), 1u);
    EXPECT_EQ(book.LinkInfos()[0]->URL, "two\r\nlines");
    EXPECT_FALSE(book.Modified());
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// Named by a path relative to the current folder (a program argument, a
// recent entry, a dialog's answer), a project opens as by its absolute
// path: its files are found, a save writes what the absolute open's save
// writes, and the recent list holds it once.
TEST_F(LifecycleTest, ARelativePathOpensTheProjectByItsAbsolutePath)
{
    makeBook();
    ASSERT_TRUE(saveAs(at("proj/Book.qlp")));
    const QString file = at("proj/Book.qlp");
    ASSERT_TRUE(life->CloseProject());
    life->OpenProject(file);
    ASSERT_TRUE(life->SaveProject());
    const QByteArray savedByAbsoluteOpen = ReadBytesFile(file);
    ASSERT_TRUE(savedByAbsoluteOpen.contains("FileName=content/audios/song.mp3\r\n"));

    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root.path()));
    struct BackToFolder
    {
        QString folder;
        ~BackToFolder() { QDir::setCurrent(folder); }
    } back{before};

    const std::pair<const char *, std::function<void()>> ways[] = {
        {"program argument", [&] { life->OpenProjectFromCommandLine({" proj/Book.qlp "}); }},
        {"recent entry", [&] { life->OpenRecentProject("proj/./Book.qlp"); }},
        {"open dialog",
         [&] {
             prompts.openAnswers << QStringList{"proj/Book.qlp"};
             life->OpenProjectDialog();
         }},
    };
    for (const auto &[way, open] : ways) {
        ASSERT_TRUE(life->CloseProject()) << way;
        open();
        EXPECT_EQ(book.ProjectFile(), file) << way;
        EXPECT_EQ(book.ProjectFolder(), at("proj/Book/")) << way;
        ASSERT_EQ(book.AudioInfos().size(), 1u) << way;
        EXPECT_EQ(book.AudioInfos()[0]->FileName, at("proj/Book/content/audios/song.mp3")) << way;
        ASSERT_TRUE(life->SaveProject()) << way;
        EXPECT_EQ(ReadBytesFile(file), savedByAbsoluteOpen) << way;
        life->SaveRecentProjects();
        life->LoadRecentProjects();
        EXPECT_EQ(life->Recent().Entries(), QStringList({file})) << way;
    }
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// The saved project and its folder moved elsewhere (another machine) still find their sound.
TEST_F(LifecycleTest, MovedProjectFindsItsFiles)
{
    makeBook();
    ASSERT_TRUE(saveAs(at("x/Book.qlp")));
    ASSERT_TRUE(life->CloseProject());
    QDir().mkpath(at("other"));
    ASSERT_TRUE(QDir().rename(at("x/Book"), at("other/Book")));
    ASSERT_TRUE(QFile::rename(at("x/Book.qlp"), at("other/Book.qlp")));

    life->OpenProject(at("other/Book.qlp"));
    ASSERT_EQ(book.AudioInfos().size(), 1u);
    EXPECT_EQ(book.AudioInfos()[0]->FileName, at("other/Book/content/audios/song.mp3"));
}

TEST_F(LifecycleTest, SaveAsStartsFromTheBooksOwnSettingsAndLeavesTheOldBook)
{
    makeBook();
    ASSERT_TRUE(saveAs(at("x/Tour.qlp")));
    IniFile(at("x/Tour.qlp")).WriteString("Settings", "Theme", "7"); // the book's own setting
    const QByteArray oldBytes = ReadBytesFile(at("x/Tour.qlp"));
    book.SetPageCount(3);
    life->SetModified(true);

    ASSERT_TRUE(saveAs(at("y/Trip.qlp")));
    EXPECT_EQ(IniFile(at("y/Trip.qlp")).ReadString("Settings", "Theme", ""), "7");
    EXPECT_EQ(IniFile(at("y/Trip.qlp")).ReadInteger("Flipbook", "PageCount", 0), 3);
    EXPECT_TRUE(QFileInfo::exists(at("y/Trip/content/pages/page1.jpg")));
    EXPECT_EQ(ReadBytesFile(at("x/Tour.qlp")), oldBytes);
    EXPECT_TRUE(QFileInfo::exists(at("x/Tour/content/pages/page1.jpg")));
    EXPECT_EQ(book.AudioInfos()[0]->FileName, at("y/Trip/content/audios/song.mp3"));
    EXPECT_EQ(life->Recent().Entries(), QStringList({at("y/Trip.qlp"), at("x/Tour.qlp")}));
    EXPECT_EQ(captions.last(), "Quillora - Trip.qlp");

    // A second save under the same name copies nothing and rewrites the sections.
    book.SetPageCount(4);
    ASSERT_TRUE(life->SaveProject());
    EXPECT_EQ(IniFile(at("y/Trip.qlp")).ReadInteger("Flipbook", "PageCount", 0), 4);
}

// The password last typed into the program settings does not lock a new
// book; a book that has its own keeps it through Save As.
TEST_F(LifecycleTest, ANewBookDoesNotTakeTheProgramsBookPassword)
{
    IniFile programIni(at("config/Quillora.ini"));
    programIni.WriteString("Settings", "PasswordProtection", "1");
    programIni.WriteString("Settings", "Password", "hunter2");
    programIni.WriteString("Options", "Password", "kept");  // another section's key stays
    makeBook();
    ASSERT_TRUE(saveAs(at("x/Tour.qlp")));
    IniFile tour(at("x/Tour.qlp"));
    EXPECT_FALSE(tour.ValueExists("Settings", "PasswordProtection"));
    EXPECT_FALSE(tour.ValueExists("Settings", "Password"));
    EXPECT_EQ(tour.ReadString("Settings", "Theme", ""), "2");
    EXPECT_EQ(tour.ReadString("Options", "Password", ""), "kept");

    tour.WriteString("Settings", "PasswordProtection", "1");
    tour.WriteString("Settings", "Password", "own");
    ASSERT_TRUE(saveAs(at("y/Trip.qlp")));
    EXPECT_EQ(IniFile(at("y/Trip.qlp")).ReadString("Settings", "Password", ""), "own");
    EXPECT_EQ(IniFile(at("y/Trip.qlp")).ReadString("Settings", "PasswordProtection", ""), "1");
}

// A copy that fails is reported; the book stays where it was, marked changed.
TEST_F(LifecycleTest, FailedCopiesAreReportedAndKeepTheBookChanged)
{
    makeBook();
    const QString untitled = book.ProjectFolder();
    writeFile(untitled + "main.html");
    QDir().mkpath(at("x/Book/main.html")); // a folder where the file must go
    QDir().mkpath(at("z/Book.qlp"));        // a folder where the project file must go

    struct Case
    {
        QString path;
        QString message;
    } cases[] = {
        {at("x/Book.qlp"), "The book could not be saved: \"" + untitled + "main.html\" could not be copied into \"" +
                               at("x/Book/") + "\"."},
        {at("z/Book.qlp"), "The project file \"" + at("z/Book.qlp") + "\" could not be written."},
        {at("config/Quillora.ini/Book.qlp"), "Create directory error!\r\n\r\n\"" + at("config/Quillora.ini/Book/") + "\""},
    };
    for (const Case &c : cases) {
        prompts.messages.clear();
        EXPECT_FALSE(saveAs(c.path));
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_EQ(prompts.messages[0].text, c.message);
        EXPECT_EQ(prompts.messages[0].icon, TMsgIcon::Error);
        EXPECT_TRUE(book.ProjectFile().isEmpty());
        EXPECT_EQ(book.ProjectFolder(), untitled);
        EXPECT_TRUE(book.Modified());
        EXPECT_EQ(captions.last(), "Quillora - Untitled Project *");
    }
    EXPECT_FALSE(QFileInfo::exists(at("z/Book"))); // made by the failed save, removed again
}

// The save question's three answers, at Close Project and at the window's close.
TEST_F(LifecycleTest, SaveQuestionAnswers)
{
    makeBook();
    prompts.answers << TMsgResult::Cancel;
    EXPECT_FALSE(life->CloseProject());
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, "The project Untitled Project has changed.\r\n\r\nDo you want to save the changes?");
    EXPECT_EQ(prompts.messages[0].caption, "Quillora - Untitled Project *");
    EXPECT_EQ(prompts.messages[0].buttons, TMsgButtons::YesNoCancel);
    EXPECT_EQ(prompts.messages[0].icon, TMsgIcon::Warning);
    EXPECT_EQ(book.PageCount(), 2);
    EXPECT_TRUE(book.Modified());

    // Yes, then the file dialog cancelled: nothing saved, the book stays open.
    prompts.answers << TMsgResult::Yes;
    EXPECT_FALSE(life->CanClose());
    EXPECT_FALSE(life->CloseProject());
    EXPECT_EQ(book.PageCount(), 2);
    EXPECT_TRUE(book.Modified());
    EXPECT_TRUE(book.ProjectFile().isEmpty());

    // Yes with a file name: saved, then closed.
    prompts.answers << TMsgResult::Yes;
    prompts.saveAnswers << at("x/Book.qlp");
    EXPECT_TRUE(life->CloseProject());
    EXPECT_TRUE(QFileInfo::exists(at("x/Book/content/pages/page1.jpg")));
    EXPECT_EQ(book.PageCount(), 0);

    // No: closed without saving.
    life->OpenProject(at("x/Book.qlp"));
    book.SetPageCount(9);
    life->SetModified(true);
    prompts.answers << TMsgResult::No;
    EXPECT_TRUE(life->CanClose());
    EXPECT_EQ(prompts.messages.last().text, "The project Book.qlp has changed.\r\n\r\nDo you want to save the changes?");
    EXPECT_EQ(IniFile(at("x/Book.qlp")).ReadInteger("Flipbook", "PageCount", 0), 2);
}

// Saving under a new name lists the book at once; a failed save does not.
TEST_F(LifecycleTest, SavedBookHeadsTheRecentListAtOnce)
{
    QList<QStringList> shown;
    life->hooks.RecentListChanged = [&] { shown << life->Recent().Entries(); };
    makeBook();

    ASSERT_TRUE(saveAs(at("x/Tour.qlp")));  // the first save of an untitled book
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last(), QStringList({at("x/Tour.qlp")}));

    ASSERT_TRUE(saveAs(at("y/Trip.qlp")));  // Save As of a saved book
    EXPECT_EQ(shown.last(), QStringList({at("y/Trip.qlp"), at("x/Tour.qlp")}));

    QDir().mkpath(at("z/Gone.qlp"));  // a folder where the project file must go
    EXPECT_FALSE(saveAs(at("z/Gone.qlp")));
    EXPECT_EQ(life->Recent().Entries(), QStringList({at("y/Trip.qlp"), at("x/Tour.qlp")}));
    EXPECT_EQ(prompts.messages.size(), 1);
}

// The save dialog opens in the last project folder, else the documents
// folder, and offers the book's name; never where the pages came from.
TEST_F(LifecycleTest, SaveDialogStartsInTheProjectFolderWithTheBooksName)
{
    QDir().mkpath(at("projects"));
    IniFile ini(at("config/Quillora.ini"));
    ini.WriteString("Options", "LastPDFPath", at("samples") + "/");
    const QString docs = at("docs") + "/";
    const struct
    {
        const char *name;
        QString lastProjectPath;
        QString projectFile;
        QString bookName;
        QString start;
    } cases[] = {
        {"nothing known", "", "", "", docs},
        {"an imported book", "", "", "Annual Report", docs + "Annual Report.qlp"},
        {"the last project folder", at("projects") + "/", "", "Guide", at("projects") + "/Guide.qlp"},
        {"without its slash", at("projects"), "", "Guide", at("projects") + "/Guide.qlp"},
        {"a removed project folder", at("gone") + "/", "", "Guide", docs + "Guide.qlp"},
        {"a saved book's own name", at("projects") + "/", at("x/Tour.qlp"), "Guide", at("projects") + "/Tour.qlp"},
        {"a title no file may be named", "", "", " Sales 2023/24: \"Q1\"? ", docs + "Sales 2023_24_ _Q1__.qlp"},
        {"a title of dots", "", "", "..", docs},
    };
    for (const auto &c : cases) {
        ini.WriteString("Main", "LastProjectPath", c.lastProjectPath);
        if (c.projectFile.isEmpty())
            book.Close();
        else
            book.MoveTo(c.projectFile);
        book.SetBookName(c.bookName);
        book.SetLastSourceFile(at("samples/Guide.pdf"));
        EXPECT_EQ(life->SaveDialogStartPath(), c.start) << c.name;
    }

    // Both dialogs ask there: Save of an untitled book and Save As.
    ini.WriteString("Main", "LastProjectPath", "");
    book.Close();
    book.SetBookName("Guide");
    book.SetLastSourceFile(at("samples/Guide.pdf"));
    EXPECT_FALSE(life->SaveProject());
    EXPECT_FALSE(life->SaveProjectAs());
    EXPECT_EQ(prompts.saveStartPaths, QStringList({docs + "Guide.qlp", docs + "Guide.qlp"}));
}

TEST_F(LifecycleTest, CloseProjectForgetsTheImportedName)
{
    book.SetBookName("Guide");
    ASSERT_TRUE(life->CloseProject());
    EXPECT_TRUE(book.BookName().isEmpty());
    EXPECT_TRUE(life->BookName().isEmpty());
}

TEST_F(LifecycleTest, RecentProjectsOpenAndReportMissingFiles)
{
    writeFile(at("p/A.qlp"), "[Flipbook]\r\nPageCount=0\r\n");
    life->OpenRecentProject(at("p/A.qlp"));
    EXPECT_EQ(book.ProjectFile(), at("p/A.qlp"));

    life->OpenRecentProject(at("p/./A.qlp")); // the open project: nothing happens
    EXPECT_TRUE(prompts.messages.isEmpty());

    life->OpenRecentProject(at("p/Gone.qlp"));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, "File is not found!\r\n\r\n" + at("p/Gone.qlp"));
    EXPECT_EQ(book.ProjectFile(), at("p/A.qlp"));
}

// With Book.qlp open, book.qlp beside it is another book: the open dialog
// and the recent list open it, and each keeps its own recent entry.
TEST_F(LifecycleTest, AProjectNamedInAnotherCaseIsAnotherBook)
{
    writeFile(at("p/Book.qlp"), "[Flipbook]\r\nPageCount=0\r\n");
    writeFile(at("p/book.qlp"), "[Flipbook]\r\nPageCount=0\r\n");
    life->OpenProject(at("p/Book.qlp"));
    prompts.openAnswers << QStringList{at("p/book.qlp")};
    life->OpenProjectDialog();
    EXPECT_EQ(book.ProjectFile(), at("p/book.qlp"));
    life->OpenRecentProject(at("p/Book.qlp"));
    EXPECT_EQ(book.ProjectFile(), at("p/Book.qlp"));
    life->SaveRecentProjects();
    life->LoadRecentProjects();
    EXPECT_EQ(life->Recent().Entries(), QStringList({at("p/book.qlp"), at("p/Book.qlp")}));
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// ---- the recent list ------------------------------------------------------

class RecentListTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString ini() const { return dir.filePath("Quillora.ini"); }
    QString project(int i) const
    {
        const QString p = dir.filePath(QString("P%1.qlp").arg(i));
        if (!QFileInfo::exists(p)) {
            EXPECT_TRUE(WriteBytesFile(p, ""));
        }
        return p;
    }
    void store(const QStringList &paths)
    {
        IniFile f(ini());
        f.EraseSection("RecentProject");
        for (int i = 0; i < paths.size(); ++i)
            f.WriteString("RecentProject", QString::number(i), paths[i]);
    }
    QStringList stored() const
    {
        QStringList result;
        for (const QString &line : IniFile(ini()).ReadSectionValues("RecentProject"))
            result << line;
        return result;
    }
};

TEST_F(RecentListTest, NewestFirstTenAtMostListedKeepTheirPlace)
{
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten << project(i);
    store(ten);
    RecentProjects recent;
    recent.Load(IniFile(ini()));
    ASSERT_EQ(recent.Entries(), ten);

    IniFile f(ini());
    ASSERT_TRUE(recent.Save(f, project(10))); // an eleventh: the oldest drops off
    QStringList expected{"0=" + project(10)};
    for (int i = 0; i < 9; ++i)
        expected << QString("%1=%2").arg(i + 1).arg(ten[i]);
    EXPECT_EQ(stored(), expected);

    recent.Load(IniFile(ini()));
    ASSERT_TRUE(recent.Save(f, dir.path() + "/./P5.qlp")); // listed: nothing changes
    EXPECT_EQ(stored(), expected);
    ASSERT_TRUE(recent.Save(f, QString()));
    EXPECT_EQ(stored(), expected);
}

TEST_F(RecentListTest, LoadSkipsMissingEmptyAndRepeatedPaths)
{
    RecentProjects recent;
    store({project(0), project(1), project(2), project(3)});
    recent.Load(IniFile(ini()));
    ASSERT_EQ(recent.Entries().size(), 4);

    const QString gone = project(0);
    store({gone, "", project(1), project(1), project(2), project(3)});
    QFile::remove(gone);
    recent.Load(IniFile(ini()));
    // No entry twice, none left over from the longer list before.
    EXPECT_EQ(recent.Entries(), QStringList({project(1), project(2), project(3)}));

    IniFile f(ini());
    ASSERT_TRUE(recent.Save(f, project(7)));
    EXPECT_EQ(stored(), QStringList({"0=" + project(7), "1=" + project(1), "2=" + project(2), "3=" + project(3)}));
}

// Entries an older run wrote relative to its current folder name no one
// file; an entry named twice is listed once.
TEST_F(RecentListTest, EntriesAreAbsolutePathsListedOnce)
{
    const QString one = project(1), two = project(2);
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    store({"P1.qlp", one, dir.path() + "/./P2.qlp", two});
    RecentProjects recent;
    recent.Load(IniFile(ini()));
    EXPECT_EQ(recent.Entries(), QStringList({one, dir.path() + "/./P2.qlp"}));

    IniFile f(ini());
    ASSERT_TRUE(recent.Save(f, "P3.qlp"));  // kept absolute
    EXPECT_EQ(stored().first(), "0=" + dir.path() + "/P3.qlp");
    recent.Load(IniFile(ini()));
    ASSERT_TRUE(recent.Save(f, "./P1.qlp"));  // listed: nothing changes
    EXPECT_EQ(stored().size(), 3);
    QDir::setCurrent(before);
}

// Project files are named as the file system names them: another case is
// another file, a path relative to the current folder or through a linked
// folder is the file it leads to, also when the file is gone (a stale entry).
TEST_F(RecentListTest, PathsAreTheFilesTheyLeadTo)
{
    const QString book = dir.filePath("Book.qlp"), lower = dir.filePath("book.qlp");
    ASSERT_TRUE(WriteBytesFile(book, "B") && WriteBytesFile(lower, "b"));
    QDir().mkpath(dir.filePath("real"));
    ASSERT_TRUE(WriteBytesFile(dir.filePath("real/Tour.qlp"), "T"));
    ASSERT_TRUE(QFile::link(dir.filePath("real"), dir.filePath("linked")));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    struct Case
    {
        QString a, b;
        bool same;
    } const cases[] = {
        {"Book.qlp", book, true},
        {book, "./Book.qlp", true},
        {"Gone.qlp", dir.filePath("Gone.qlp"), true},
        {dir.filePath("Gone.qlp"), "real/../Gone.qlp", true},
        {dir.filePath("linked/Tour.qlp"), dir.filePath("real/Tour.qlp"), true},
        {book, lower, false},
        {book, dir.filePath("BOOK.qlp"), false},
        {dir.filePath("Gone.qlp"), dir.filePath("gone.qlp"), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SameProjectPath(c.a, c.b), c.same) << c.a.toStdString() << " ~ " << c.b.toStdString();

    store({book, dir.filePath("linked/Tour.qlp"), dir.filePath("real/Tour.qlp"), lower});
    RecentProjects recent;
    recent.Load(IniFile(ini()));
    EXPECT_EQ(recent.Entries(), QStringList({book, dir.filePath("linked/Tour.qlp"), lower}));
    EXPECT_FALSE(recent.IsNotInRecentList("Book.qlp"));
    EXPECT_FALSE(recent.IsNotInRecentList("real/Tour.qlp"));
    EXPECT_TRUE(recent.IsNotInRecentList("BOOK.qlp"));
    QDir::setCurrent(before);
}

TEST(ShortenPathForLabel, CutsToTheLabelWidth)
{
    const auto width = [](const QString &t) { return static_cast<int>(t.size()) * 7; }; // 41 characters fit
    EXPECT_EQ(ShortenPathForLabel("/home/me/Tour.qlp", width), "/home/me/Tour.qlp");
    // Too wide: first 19 characters, "...", last 30 (52), then leading folders go.
    const QString path = "/home/someone/books/" + QString(35, 'a') + "/2024/spring/edition/Tour.qlp";
    ASSERT_EQ(path.size(), 84);
    EXPECT_EQ(ShortenPathForLabel(path, width), "books...a/2024/spring/edition/Tour.qlp");
    // No folder left to drop: the last words go.
    EXPECT_EQ(ShortenPathForLabel("My very long book title that goes on and on.qlp", width),
              "My very long book t... title that.qlp");
}

} // namespace
