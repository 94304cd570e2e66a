// A saved book opened in the main window, offscreen, as a user opens it: by
// a path relative to the current folder, and clicked on without moving
// anything. Its pages are shown at a scale that loses pixels on the way from
// the record to the screen and back.
#include "FakePrompter.h"
#include "book/PageObjectSections.h"
#include "book/ProjectLifecycle.h"
#include "common/AppPaths.h"
#include "common/Formats.h"
#include "ui/MainFrm.h"
#include "ui/ObjectControls.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A picture of that size and colour at path.
void SavedBookPicture(const QString &path, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    ASSERT_TRUE(image.save(path, "JPG"));
}

class SavedBookObjects : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    FakePrompter prompts;
    std::unique_ptr<TMainForm> form;
    QString previousFolder = QDir::currentPath();

    QString File() const { return dir.filePath("proj/Book.qlp"); }

    // proj/Book.qlp and proj/Book/: three pages 1275 x 1650 and, on page 1
    // (shown alone on the first spread), a video, a picture and a gallery
    // whose files are named relative to the book folder.
    void SetUp() override
    {
        QFile::remove(ProgramIniPath());
        const QString book = dir.filePath("proj/Book/");
        ASSERT_TRUE(QDir().mkpath(book + "data"));
        for (int page = 1; page <= 3; ++page)
            for (const char *sub : {"content/pages/", "content/design/"})
                SavedBookPicture(book + sub + QStringLiteral("page%1.jpg").arg(page), QSize(1275, 1650), Qt::white);
        SavedBookPicture(book + "assets/clip.jpg", QSize(64, 48), Qt::yellow);
        SavedBookPicture(book + "content/images/pic.jpg", QSize(40, 30), Qt::red);
        SavedBookPicture(book + "content/images/gallerythumb-1.jpg", QSize(60, 40), Qt::green);
        ASSERT_TRUE(WriteBytesFile(File(),
                                   "[Flipbook]\r\nPageCount=3\r\n"
                                   "[VideoInfo]\r\nCount=1\r\n[VideoInfo0]\r\nTop=101\r\nLeft=103\r\nWidth=641\r\n"
                                   "Height=481\r\nPageNumber=1\r\nFileName=http://example.invalid/v.mp4\r\n"
                                   "ThumbnialFileName=assets/clip.jpg\r\nVideoType=2\r\n"
                                   "[ButtonInfo]\r\nCount=1\r\n[ButtonInfo0]\r\nTop=707\r\nLeft=105\r\nWidth=425\r\n"
                                   "Height=319\r\nPageNumber=1\r\nIconFileName=content/images/pic.jpg\r\nButtonType=5\r\n"
                                   "[GalleryInfo]\r\nCount=1\r\n[GalleryInfo0]\r\nTop=1103\r\nLeft=507\r\n"
                                   "Width=597\r\nHeight=331\r\nPageNumber=1\r\nImageCount=1\r\n"
                                   "ImageFileName0=content/images/pic.jpg\r\nImageURL0=\r\n"
                                   "ThumbnialFileName=content/images/gallerythumb-1.jpg\r\n"));
        form = std::make_unique<TMainForm>();
        form->FFormShown = true;  // no start-up work of the shell (placement, command line)
        form->resize(1000, 700);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    void TearDown() override
    {
        form->Book.SetModified(false);  // no question at the end
        form.reset();
        QDir::setCurrent(previousFolder);
    }

    TObjectControl *Control(ObjectKind kind)
    {
        const QList<QWidget *> &controls = form->ObjectControls(kind);
        return controls.size() == 1 ? qobject_cast<TObjectControl *>(controls.first()) : nullptr;
    }

    // The project file as a save of the book opened by its absolute path writes it.
    QByteArray SavedByAbsoluteOpen()
    {
        form->OpenProject(File());
        form->btnSaveClick();
        const QByteArray saved = ReadBytesFile(File());
        form->mniCloseProjectClick();
        return saved;
    }
};

TEST_F(SavedBookObjects, ABookOpenedByARelativePathShowsItsObjectsAndSavesAsByItsAbsolutePath)
{
    const QByteArray expected = SavedByAbsoluteOpen();
    ASSERT_TRUE(expected.contains("IconFileName=content/images/pic.jpg\r\n"));

    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    form->Lifecycle().OpenProjectFromCommandLine({"proj/Book.qlp"});
    EXPECT_EQ(form->Book.ProjectFile(), File());
    TObjectControl *picture = Control(ObjectKind::Button);
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(static_cast<TObjectIcon *>(picture)->Picture().isNull()) << "the picture, not the placeholder";
    EXPECT_NE(Control(ObjectKind::Gallery), nullptr);
    EXPECT_NE(Control(ObjectKind::Video), nullptr);

    form->btnSaveClick();
    EXPECT_EQ(ReadBytesFile(File()), expected);
    form->mniCloseProjectClick();
    EXPECT_TRUE(form->mniOpenRecent[0]->isVisible());
    EXPECT_EQ(form->mniOpenRecent[0]->text(), File());
    EXPECT_FALSE(form->mniOpenRecent[1]->isVisible()) << form->mniOpenRecent[1]->text().toStdString();
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// A click selects; only a move or a resize changes the record and the
// caption's changed mark.
TEST_F(SavedBookObjects, AClickThatMovesNothingChangesNothing)
{
    const QByteArray saved = SavedByAbsoluteOpen();
    form->OpenProject(File());
    ASSERT_EQ(form->windowTitle(), "Quillora - Book.qlp");
    for (const ObjectKind kind : {ObjectKind::Video, ObjectKind::Gallery, ObjectKind::Button}) {
        TObjectControl *control = Control(kind);
        ASSERT_NE(control, nullptr) << int(kind);
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
        QCoreApplication::processEvents();
        EXPECT_EQ(form->windowTitle(), "Quillora - Book.qlp") << int(kind);
    }
    EXPECT_FALSE(form->Book.Modified());
    form->btnSaveClick();
    EXPECT_EQ(ReadBytesFile(File()), saved);

    // Dragged, the picture takes its new place and keeps its size.
    TObjectControl *picture = Control(ObjectKind::Button);
    ASSERT_NE(picture, nullptr);
    const QPoint grip = picture->rect().center();
    QTest::mousePress(picture, Qt::LeftButton, {}, grip);
    QTest::mouseMove(picture, grip + QPoint(10, 6));
    QTest::mouseRelease(picture, Qt::LeftButton, {}, grip + QPoint(10, 6));
    QCoreApplication::processEvents();
    EXPECT_EQ(form->windowTitle(), "Quillora - Book.qlp *");
    const TButtonInfo &button = *FindButtonInfo(form->Book, 0);
    EXPECT_GT(button.Left, 105);
    EXPECT_GT(button.Top, 707);
    EXPECT_EQ(QSize(button.Width, button.Height), QSize(425, 319));
}

// The tool box floats at its own place on the screen: a window moved under
// it (as a desktop moves a window it maximises) lays the pages and their
// objects out as a turn of the page would.
TEST_F(SavedBookObjects, AWindowMovedUnderTheToolBoxIsLaidOutAsAfterAPageTurn)
{
    form->OpenProject(File());
    ASSERT_TRUE(form->mniShowToolBox->isChecked());
    form->move(form->x() + 300, form->y());
    QCoreApplication::processEvents();
    const auto shown = [this] {
        return QList<QRect>{form->imgRightPage->geometry(), Control(ObjectKind::Video)->geometry(),
                            Control(ObjectKind::Button)->geometry(), Control(ObjectKind::Gallery)->geometry()};
    };
    const QList<QRect> afterMove = shown();
    form->GoToPage(2);
    form->GoToPage(1);
    EXPECT_EQ(afterMove, shown());
}

} // namespace
