// The on-page object editor in the main window, offscreen, over a small
// book of plain pictures: controls per record, dragging, deleting, the keys
// of the page-number box and the look of a link area.
#include "ObjectEditorFixture.h"
#include "ui/Selection.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

TEST_F(ObjectEditorTest, EachShownRecordGetsOneControlAndShowingAgainAddsNone)
{
    Open();
    EXPECT_EQ(form->FAudioIcons.size(), 1);
    EXPECT_EQ(form->FLinkPanels.size(), 2);  // page 5 is not shown
    EXPECT_EQ(form->FVideoIcons.size(), 1);
    EXPECT_EQ(form->FButtonIcons.size(), 2);  // the unreadable picture too
    EXPECT_EQ(form->FGalleryIcons.size(), 1);
    EXPECT_TRUE(static_cast<TObjectIcon *>(Control(ObjectKind::Button, 1))->Picture().isNull());
    EXPECT_EQ(Control(ObjectKind::Link, 1)->toolTip(), "on two");

    for (ObjectKind kind : {ObjectKind::Audio, ObjectKind::Link, ObjectKind::Video, ObjectKind::Button,
                            ObjectKind::Gallery})
        form->ShowObjectControls(kind);
    EXPECT_EQ(form->FAudioIcons.size(), 1);
    EXPECT_EQ(form->FLinkPanels.size(), 2);
    EXPECT_EQ(form->FButtonIcons.size(), 2);
    EXPECT_FALSE(form->Book.Modified());

    // A link on the right page sits over the right picture, scaled like it.
    const QRect right = form->imgRightPage->geometry();
    const double r = 400.0 / right.width();
    const QRect link2 = Control(ObjectKind::Link, 2)->geometry();
    EXPECT_NEAR(link2.left(), right.left() + 40 / r, 1);
    EXPECT_NEAR(link2.width(), 100 / r, 1);

    form->GoToPage(4);  // 4-5: only link 3
    EXPECT_EQ(form->FLinkPanels.size(), 1);
    EXPECT_EQ(form->FVideoIcons.size(), 0);
}

TEST_F(ObjectEditorTest, DragMovesTheSelectedControlsAndTheirRecords)
{
    Open();
    TObjectControl *link = Control(ObjectKind::Link, 1);
    TObjectControl *video = Control(ObjectKind::Video, 1);
    ASSERT_TRUE(link && video);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->FObjectSelection->Toggle(link);
    SendMouse(video, QEvent::MouseButtonPress, {3, 3}, Qt::ShiftModifier);  // added, not dragged
    ASSERT_EQ(form->FObjectSelection->Count(), 2);
    EXPECT_TRUE(form->mniCopy->isEnabled());
    const QRect linkBefore = link->geometry(), videoBefore = video->geometry();
    const double r = 400.0 / form->imgLeftPage->width();

    SendMouse(link, QEvent::MouseButtonPress, {3, 3});  // starts the drag and returns
    EXPECT_TRUE(form->FObjectSelection->IsDragging());
    SendMouse(link, QEvent::MouseMove, {23, 13});
    SendMouse(link, QEvent::MouseButtonRelease, {23, 13});
    EXPECT_FALSE(form->FObjectSelection->IsDragging());
    QCoreApplication::processEvents();  // the drag's end is told after the release
    EXPECT_TRUE(link->isVisible());

    EXPECT_EQ(link->geometry(), linkBefore.translated(20, 10));
    EXPECT_EQ(video->geometry(), videoBefore.translated(20, 10));
    const TLinkInfo &record = *FindLinkInfo(form->Book, 1);
    EXPECT_NEAR(record.Left, 100 + 20 * r, 1);
    EXPECT_NEAR(record.Top, 100 + 10 * r, 1);
    EXPECT_EQ(record.PageNumber, 2);
    EXPECT_NEAR(FindVideoInfo(form->Book, 1)->Left, 100 + 20 * r, 1);
    EXPECT_TRUE(form->Book.Modified());

    // Ctrl+Right moves both one screen pixel more; the player's documents follow.
    form->pnlBook->setFocus();
    QTest::keyClick(form->pnlBook, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(link->geometry(), linkBefore.translated(21, 10));
    form->WriteObjectDocuments();
    QFile hotlinks(Folder() + "data/hotlinks.xml");
    ASSERT_TRUE(hotlinks.open(QIODevice::ReadOnly));
    EXPECT_TRUE(hotlinks.readAll().contains(QStringLiteral("x=\"%1\"").arg(FindLinkInfo(form->Book, 1)->Left).toUtf8()));

    // A click on the page itself ends the selection.
    QTest::mouseClick(form->imgLeftPage, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(form->FObjectSelection->Count(), 0);
    EXPECT_FALSE(form->mniCopy->isEnabled());
}

TEST_F(ObjectEditorTest, DeleteRemovesALinkAndAButtonWithTheirRecords)
{
    Open();
    form->FObjectSelection->Toggle(Control(ObjectKind::Link, 2));
    form->FObjectSelection->Toggle(Control(ObjectKind::Button, 2));
    form->UpdateCommandStates();
    ASSERT_TRUE(form->mniDelete->isEnabled());

    // Typed into the page-number box, Delete stays the box's.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->edtPageNumber->setFocus();
    form->edtPageNumber->setText("34");
    form->edtPageNumber->setCursorPosition(0);
    QTest::keyClick(form->edtPageNumber, Qt::Key_Delete);
    EXPECT_EQ(form->edtPageNumber->text(), "4");
    EXPECT_EQ(form->Book.LinkInfos().size(), 3u);
    EXPECT_EQ(form->FObjectSelection->Count(), 2);

    form->pnlBook->setFocus();
    QTest::keyClick(form->pnlBook, Qt::Key_Delete);
    EXPECT_EQ(form->FLinkPanels.size(), 1);
    EXPECT_EQ(form->FButtonIcons.size(), 1);
    EXPECT_EQ(FindLinkInfo(form->Book, 2), nullptr);
    EXPECT_EQ(FindButtonInfo(form->Book, 2), nullptr);
    EXPECT_NE(FindButtonInfo(form->Book, 1), nullptr);
    EXPECT_FALSE(form->mniCopy->isEnabled());
    EXPECT_FALSE(form->mniDelete->isEnabled());
    EXPECT_TRUE(form->Book.Modified());
}

TEST_F(ObjectEditorTest, CopyAndPasteMakeSelectedClonesOnlyFromTheSameBook)
{
    Open();
    form->FObjectSelection->Toggle(Control(ObjectKind::Link, 2));
    form->mniCopyClick();
    form->mniPasteClick();
    ASSERT_EQ(form->Book.LinkInfos().size(), 4u);
    const TLinkInfo &copy = *form->Book.LinkInfos().back();
    EXPECT_EQ(copy.Id, 4);
    EXPECT_EQ(QPoint(copy.Left, copy.Top), QPoint(70, 70));
    EXPECT_EQ(copy.PageNumber, 3);
    EXPECT_EQ(form->FObjectSelection->Count(), 1);
    EXPECT_EQ(qobject_cast<TObjectControl *>(form->FObjectSelection->Items(0))->Tag(), 4);

    QGuiApplication::clipboard()->setText("LinkID=1,LinkID=2,");  // no book tag: another program's text
    form->mniPasteClick();
    EXPECT_EQ(form->Book.LinkInfos().size(), 4u);
}

TEST_F(ObjectEditorTest, LinkAreaBlendsItsColourOverThePage)
{
    Open();
    TLinkInfo &link = *FindLinkInfo(form->Book, 2);
    link.RolloutColor = 0x0000FF;  // red
    link.RolloutOpacity = 50;
    auto *panel = qobject_cast<TTransPanel *>(form->CreateObjectControl(ObjectKind::Link, 2, false));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->BlendValue(), 50);
    const QImage shot = form->pnlBook->grab().toImage();
    const QPoint inside = panel->geometry().center();
    const QColor got = shot.pixelColor(inside);
    const QColor page = QColor::fromRgb(kPageColour);
    const double a = 127 / 255.0;  // 50 x 255 div 100
    EXPECT_NEAR(got.red(), 255 * a + page.red() * (1 - a), 1);
    EXPECT_NEAR(got.green(), page.green() * (1 - a), 1);
    EXPECT_NEAR(got.blue(), page.blue() * (1 - a), 1);
}

// A pasted object lies over every control of its kind and of the kinds the
// reader draws under it (links stay over it), and the selection's handles
// over it; an object shown again after a turn of the page keeps newer
// objects over older ones of its kind.
TEST_F(ObjectEditorTest, NewObjectsAndTheHandlesLieOnTop)
{
    Open();
    QWidget *panel = form->pnlBook;
    const auto depth = [panel](QObject *w) { return panel->children().indexOf(w); };
    TObjectControl *video = Control(ObjectKind::Video, 1);
    TObjectControl *gallery = Control(ObjectKind::Gallery, 1);
    ASSERT_TRUE(video && gallery);

    form->FObjectSelection->Clear();
    form->FObjectSelection->Toggle(Control(ObjectKind::Button, 2));
    form->mniCopyClick();
    form->mniPasteClick();
    TObjectControl *pasted = Control(ObjectKind::Button, 3);
    ASSERT_NE(pasted, nullptr);
    ASSERT_EQ(form->FObjectSelection->Count(), 1);
    for (QWidget *other : form->FVideoIcons + form->FGalleryIcons + form->FButtonIcons)
        if (other != pasted)
            EXPECT_GT(depth(pasted), depth(other)) << other->metaObject()->className();
    for (QWidget *link : form->FLinkPanels)
        EXPECT_LT(depth(pasted), depth(link));
    for (int i = 0; i < 8; ++i) {
        TGrabHandle *handle = form->FObjectSelection->Handle(i);
        ASSERT_TRUE(handle && handle->isVisible());
        EXPECT_GT(depth(handle), depth(pasted)) << "handle " << i;
    }

    // Away and back: the copy (the newest button) still lies over the older one.
    form->GoToPage(4);
    form->GoToPage(2);
    ASSERT_TRUE(Control(ObjectKind::Button, 2) && Control(ObjectKind::Button, 3));
    EXPECT_GT(depth(Control(ObjectKind::Button, 3)), depth(Control(ObjectKind::Button, 2)));
}

// Design stacks the objects as the book's reader does (links over buttons
// over videos over galleries), however they came: shown with the book,
// rebuilt after a resize, shown again after a turn of the page, pasted.
TEST_F(ObjectEditorTest, ObjectsLieInTheReadersOrder)
{
    Open();
    QWidget *panel = form->pnlBook;
    const auto expectReadersOrder = [&](const char *when) {
        const QList<QWidget *> layers[] = {form->FGalleryIcons, form->FVideoIcons, form->FButtonIcons,
                                           form->FLinkPanels};
        for (size_t low = 0; low < std::size(layers); ++low)
            for (size_t high = low + 1; high < std::size(layers); ++high)
                for (QWidget *under : layers[low])
                    for (QWidget *over : layers[high])
                        EXPECT_LT(panel->children().indexOf(under), panel->children().indexOf(over))
                            << when << ": " << under->metaObject()->className() << " under "
                            << over->metaObject()->className();
    };
    // Page 2 holds a link, a video and a gallery at one place.
    TObjectControl *link = Control(ObjectKind::Link, 1);
    TObjectControl *video = Control(ObjectKind::Video, 1);
    TObjectControl *gallery = Control(ObjectKind::Gallery, 1);
    ASSERT_TRUE(link && video && gallery);
    ASSERT_EQ(link->geometry(), gallery->geometry());
    expectReadersOrder("shown with the book");

    form->resize(form->width() + 60, form->height() + 40);
    QCoreApplication::processEvents();
    expectReadersOrder("after a resize");
    form->GoToPage(4);
    form->GoToPage(2);
    expectReadersOrder("after a turn of the page");

    form->FObjectSelection->Clear();
    form->FObjectSelection->Toggle(Control(ObjectKind::Gallery, 1));
    form->mniCopyClick();
    form->mniPasteClick();
    ASSERT_EQ(form->FGalleryIcons.size(), 2);
    expectReadersOrder("after a gallery was pasted");

    // What the user sees and clicks where they overlap: the link.
    link = Control(ObjectKind::Link, 1);  // made again with the page
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(panel->childAt(link->geometry().center()), link);
}

// What the window draws, not only the order of the controls: a picture
// pasted over a video with a thumbnail covers it, and the selection's
// handles are drawn over both.
TEST_F(ObjectEditorTest, APictureMovedOverAVideoIsDrawnOverItWithItsHandles)
{
    QDir(dir.path()).mkpath("content/images");
    QImage thumb(80, 40, QImage::Format_RGB32);
    thumb.fill(Qt::red);
    ASSERT_TRUE(thumb.save(dir.path() + "/content/images/video-thumb.png"));
    Open();
    FindVideoInfo(form->Book, 1)->ThumbnialFileName = "content/images/video-thumb.png";
    // The video alone at its place: the link and the gallery there go to another page.
    FindLinkInfo(form->Book, 1)->PageNumber = 4;
    FindGalleryInfo(form->Book, 1)->PageNumber = 4;
    form->RefreshPageObjects();
    TObjectControl *video = Control(ObjectKind::Video, 1);
    ASSERT_NE(video, nullptr);

    form->FObjectSelection->Clear();
    form->FObjectSelection->Toggle(Control(ObjectKind::Button, 2));  // the green picture
    form->mniCopyClick();
    form->mniPasteClick();
    TObjectControl *pasted = Control(ObjectKind::Button, 3);
    ASSERT_NE(pasted, nullptr);
    ASSERT_EQ(form->FObjectSelection->Count(), 1);
    // Dragged over the middle of the video, as a user would.
    const QPoint grip(5, 5);
    SendMouse(pasted, QEvent::MouseButtonPress, grip);
    const QPoint to = video->geometry().center() - pasted->pos() - QPoint(pasted->width() / 2, pasted->height() / 2);
    SendMouse(pasted, QEvent::MouseMove, grip + to);
    SendMouse(pasted, QEvent::MouseButtonRelease, grip + to);
    QCoreApplication::processEvents();
    ASSERT_TRUE(video->geometry().contains(pasted->geometry().center()));

    const QImage shot = form->pnlBook->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(video->geometry().left() + 3, video->geometry().center().y())), QColor(Qt::red))
        << "the video's thumbnail is shown";
    const QColor overlap(shot.pixel(pasted->geometry().center()));
    EXPECT_LT(overlap.red(), 0x40) << "the pasted picture lies beneath the video";
    EXPECT_GT(overlap.green(), 0x60);
    for (int i = 0; i < 8; ++i) {
        TGrabHandle *handle = form->FObjectSelection->Handle(i);
        ASSERT_TRUE(handle && handle->isVisible());
        const QPoint middle = handle->rect().center();
        EXPECT_EQ(shot.pixel(handle->geometry().topLeft() + middle), handle->grab().toImage().pixel(middle))
            << "handle " << i << " is hidden";
    }
}

// An object without a picture (a picture file that cannot be read, a
// movie of vector shapes only) lets the page show through its placeholder.
TEST_F(ObjectEditorTest, AnObjectWithoutAPictureLetsThePageShowThrough)
{
    Open();
    TObjectControl *placeholder = Control(ObjectKind::Button, 1);
    ASSERT_NE(placeholder, nullptr);
    ASSERT_TRUE(static_cast<TObjectIcon *>(placeholder)->Picture().isNull());
    const QImage shown = form->pnlBook->grab().toImage();
    const QColor under(shown.pixel(placeholder->geometry().topLeft() + QPoint(10, placeholder->height() / 2)));
    EXPECT_LT(under.red(), 0x80) << "the page's blue shows through";
    EXPECT_GT(under.blue(), 0xA0);
}

} // namespace
