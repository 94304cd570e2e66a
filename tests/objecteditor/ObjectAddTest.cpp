// New objects handed to the on-page editor by the add commands: the shown
// page, the next place of the kind, the size, the next Id, a selected control
// under a hint balloon, and the book marked changed.
#include "ModalAnswer.h"
#include "ObjectEditorFixture.h"
#include "book/ObjectRecords.h"
#include "ui/AddLinkFrm.h"
#include "ui/ButtonPropertyFrm.h"
#include "ui/HintControl.h"
#include "ui/ObjectDialogs.h"
#include "ui/Selection.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include <functional>

namespace {

class ObjectAddTest : public ObjectEditorTest
{
protected:
    // The one selected control, which must be the record's.
    void ExpectSelectedAlone(ObjectKind kind, int id)
    {
        ASSERT_EQ(form->FObjectSelection->Count(), 1);
        EXPECT_EQ(form->FObjectSelection->Items(0), Control(kind, id));
        EXPECT_TRUE(form->mniDelete->isEnabled());
    }

    QRect Bounds(ObjectKind kind, int id)
    {
        RecordPlace place;
        EXPECT_TRUE(ObjectPlace(form->Book, kind, id, &place));
        return place.Bounds;
    }
};

TEST_F(ObjectAddTest, EachKindLandsOnTheShownLeftPageAtItsNextPlace)
{
    Open();
    ASSERT_GE(form->imgLeftPage->height(), 320);  // no wrap in these steps
    struct Case
    {
        ObjectKind kind;
        int id;
        QRect bounds;
        std::function<bool()> add;
    };
    const auto button = [] { return std::make_unique<TButtonInfo>(); };
    const auto picture = [] {
        auto p = std::make_unique<TButtonInfo>();
        p->ButtonType = TButtonType::Picture;
        return p;
    };
    const std::vector<Case> cases = {
        {ObjectKind::Link, 4, {120, 170, 500, 50}, [&] { return form->AddLinkRecord(std::make_unique<TLinkInfo>()); }},
        {ObjectKind::Link, 5, {140, 220, 500, 50}, [&] { return form->AddLinkRecord(std::make_unique<TLinkInfo>()); }},
        {ObjectKind::Video, 2, {120, 150, 640, 480}, [&] { return form->AddVideoRecord(std::make_unique<TVideoInfo>()); }},
        {ObjectKind::Button, 3, {120, 150, 172, 131}, [&] { return form->AddButtonRecord(button()); }},
        // A picture shares the buttons' place pair; a third of the 400-pixel page wide.
        {ObjectKind::Button, 4, {240, 300, 133, 100}, [&] { return form->AddPictureRecord(picture()); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        form->SetModified(false);
        ASSERT_TRUE(c.add());
        RecordPlace place;
        ASSERT_TRUE(ObjectPlace(form->Book, c.kind, c.id, &place));
        EXPECT_EQ(place.PageNumber, 2);
        EXPECT_EQ(place.Bounds, c.bounds);
        ExpectSelectedAlone(c.kind, c.id);
        ASSERT_TRUE(form->FHintBalloon);
        EXPECT_EQ(form->FHintBalloon->AnchorControl, Control(c.kind, c.id));
        EXPECT_TRUE(form->FHintBalloon->HintWindow->text().startsWith("Ctrl + Arrow keys to move"));
        EXPECT_TRUE(form->Book.Modified());
    }
    EXPECT_EQ(form->FNextButtonLeft, 240);
    EXPECT_EQ(form->FLinkPanels.size(), 4);
    // The control sits where the record says, over the left picture.
    const QRect link = Control(ObjectKind::Link, 4)->geometry();
    const double r = 400.0 / form->imgLeftPage->width();
    EXPECT_NEAR(link.left(), form->imgLeftPage->x() + 120 / r, 1);
    EXPECT_NEAR(link.width(), 500 / r, 1);
}

TEST_F(ObjectAddTest, OnTheFirstSpreadANewLinkGoesToPageOne)
{
    Open();
    form->GoToPage(1);
    ASSERT_EQ(form->View.FLeftPage, 0);
    ASSERT_TRUE(form->AddLinkRecord(std::make_unique<TLinkInfo>()));
    EXPECT_EQ(form->Book.LinkInfos().back()->PageNumber, 1);
    ExpectSelectedAlone(ObjectKind::Link, 4);
}

TEST_F(ObjectAddTest, ASoundGoesAfterTheLastIconOfItsPageWithoutBalloon)
{
    Open();
    for (int page : {2, 3}) {
        auto audio = std::make_unique<TAudioInfo>();
        audio->PageNumber = page;
        ASSERT_TRUE(form->AddAudioRecord(std::move(audio)));
    }
    const TAudioInfo &second = *FindAudioInfo(form->Book, 2);
    EXPECT_EQ(second.Left, 100 + 37);  // page 2 has an icon at 100
    EXPECT_EQ(second.Top, form->imgLeftPage->y() + 5);
    EXPECT_EQ(FindAudioInfo(form->Book, 3)->Left, 5);  // the first on page 3
    EXPECT_EQ(form->FAudioIcons.size(), 3);
    ExpectSelectedAlone(ObjectKind::Audio, 3);
    EXPECT_FALSE(form->FHintBalloon);
}

TEST_F(ObjectAddTest, AGalleryTakesACopyOfItsPreviewOrIsNotAdded)
{
    Open();
    auto gallery = std::make_unique<TGalleryInfo>();
    const QString collage = dir.filePath("collage.jpg");
    ASSERT_TRUE(QFile::copy(Folder() + "content/images/g.png", collage));
    gallery->ThumbnialFileName = collage;
    ASSERT_TRUE(form->AddGalleryRecord(std::move(gallery)));
    const TGalleryInfo &added = *form->Book.GalleryInfos().back();
    EXPECT_EQ(added.Id, 3);
    EXPECT_EQ(QSize(added.Width, added.Height), QSize(250, 167));  // 400 / 1.6, two thirds of that
    const QFileInfo copy(added.ThumbnialFileName);
    EXPECT_EQ(copy.absolutePath(), QFileInfo(Folder() + "content/images").absoluteFilePath());
    const QRegularExpressionMatch name = QRegularExpression("^gallerythumb-23(\\d+)\\.jpg$").match(copy.fileName());
    ASSERT_TRUE(name.hasMatch()) << copy.fileName().toStdString();
    EXPECT_LT(name.captured(1).toInt(), 250);
    EXPECT_TRUE(copy.isFile());
    ExpectSelectedAlone(ObjectKind::Gallery, 3);

    form->SetModified(false);
    auto lost = std::make_unique<TGalleryInfo>();
    lost->ThumbnialFileName = dir.filePath("gone.jpg");
    EXPECT_FALSE(form->AddGalleryRecord(std::move(lost)));
    EXPECT_EQ(form->Book.GalleryInfos().size(), 3u);
    EXPECT_FALSE(form->Book.Modified());
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// After OK in a video's or a gallery's dialog (which make the preview
// pictures) the double click shows the pictures the records now name and
// marks the book changed.
TEST_F(ObjectAddTest, AfterTheirDialogsVideosAndGalleriesShowTheirNewPreviews)
{
    Open();
    struct Editors : TObjectDialogs
    {
        using TObjectDialogs::TObjectDialogs;
        QString picture;
        bool EditVideo(TVideoInfo &video) override
        {
            video.ThumbnialFileName = picture;
            return true;
        }
        bool EditGallery(TGalleryInfo &gallery) override
        {
            gallery.ThumbnialFileName = picture;
            return true;
        }
    };
    auto editors = std::make_shared<Editors>(*form);
    editors->picture = Folder() + "content/images/g.png";
    form->ObjectDialogs = editors;
    const QImage expected = QImage(editors->picture).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull());

    const QStringList before = QDir(Folder() + "content/images/").entryList(QDir::Files);
    for (ObjectKind kind : {ObjectKind::Video, ObjectKind::Gallery}) {
        auto *icon = static_cast<TObjectIcon *>(Control(kind, 1));
        form->ObjectDblClick(icon);
        EXPECT_FALSE(icon->Picture().isNull());
        EXPECT_EQ(icon->Picture().toImage().convertToFormat(QImage::Format_RGB32).pixel(0, 0), expected.pixel(0, 0));
    }
    EXPECT_EQ(QDir(Folder() + "content/images/").entryList(QDir::Files), before);  // no second copy
    EXPECT_TRUE(form->Book.Modified());
}

// The Add Link command: the dialog's first-run values make a "Goto Page"
// link to page 1, placed and selected; Cancel adds nothing.
TEST_F(ObjectAddTest, AddLinkPlacesTheLinkTheDialogMade)
{
    Open();
    const auto addLink = [this](bool ok) {
        AnswerModal<TAddLinkForm>([this] { form->mniAddLink->trigger(); },
                                  [ok](TAddLinkForm *dialog) { (ok ? dialog->btnOK : dialog->btnCancel)->click(); });
    };
    ASSERT_TRUE(form->mniAddLink->isEnabled());
    addLink(false);
    EXPECT_EQ(form->Book.LinkInfos().size(), 3u);

    addLink(true);
    ASSERT_EQ(form->Book.LinkInfos().size(), 4u);
    const TLinkInfo &link = *form->Book.LinkInfos().back();
    EXPECT_EQ(link.LinkType, TLinkType::Page);
    EXPECT_EQ(link.URL, "1");
    EXPECT_EQ(link.PageNumber, 2);
    EXPECT_EQ(QPoint(link.Left, link.Top), QPoint(120, 170));
    ExpectSelectedAlone(ObjectKind::Link, 4);
}

// The Add Button command: a first-run "Play Audio in Window" button with a
// local MP3 copies the sound and the stock icon into the book.
TEST_F(ObjectAddTest, AddButtonBringsTheSoundAndTheStockIconIntoTheBook)
{
    Open();
    const QString mp3 = dir.filePath("tune.mp3");
    ASSERT_TRUE(QFile::copy(Folder() + "content/images/g.png", mp3));  // any bytes: copied, not converted
    AnswerModal<TButtonPropertyForm>([this] { form->mniAddButton->trigger(); }, [mp3](TButtonPropertyForm *dialog) {
        dialog->edtFileName->setText(mp3);
        dialog->btnOK->click();
    });
    ASSERT_EQ(form->Book.ButtonInfos().size(), 3u);
    const TButtonInfo &button = *form->Book.ButtonInfos().back();
    EXPECT_EQ(button.ButtonType, TButtonType::Audio);
    EXPECT_EQ(button.FileName, mp3);
    EXPECT_EQ(QFileInfo(button.IconFileName).fileName(), "playaudio.png");
    EXPECT_TRUE(QFileInfo(Folder() + "content/audios/tune.mp3").isFile());
    EXPECT_TRUE(QFileInfo(Folder() + "content/images/playaudio.png").isFile());
    EXPECT_TRUE(QFileInfo(Folder() + "assets").isDir());
    EXPECT_EQ(QSize(button.Width, button.Height), QSize(172, 131));
    ExpectSelectedAlone(ObjectKind::Button, 3);
    EXPECT_FALSE(static_cast<TObjectIcon *>(Control(ObjectKind::Button, 3))->Picture().isNull());
}

} // namespace

// A new object moves with the first drag that follows its adding, and with
// the next one, also after another object was opened by a double click;
// each drag moves its record as far as the mouse went.
TEST_F(ObjectAddTest, EveryDragMovesANewObject)
{
    Open();
    // A double click opens nothing.
    struct NoDialogs : TObjectDialogs
    {
        using TObjectDialogs::TObjectDialogs;
        bool EditLink(TLinkInfo &) override { return false; }
        bool EditButton(TButtonInfo &) override { return false; }
        bool EditAudio(TAudioInfo &) override { return false; }
        bool EditVideo(TVideoInfo &) override { return false; }
        bool EditGallery(TGalleryInfo &) override { return false; }
        bool EditPicture(TButtonInfo &) override { return false; }
    };
    form->ObjectDialogs = std::make_shared<NoDialogs>(*form);
    const auto picture = [] {
        auto p = std::make_unique<TButtonInfo>();
        p->ButtonType = TButtonType::Picture;
        return p;
    };
    const struct
    {
        ObjectKind kind;
        int id;
        std::function<bool()> add;
    } cases[] = {
        {ObjectKind::Link, 4, [&] { return form->AddLinkRecord(std::make_unique<TLinkInfo>()); }},
        {ObjectKind::Button, 3, [&] { return form->AddPictureRecord(picture()); }},
        {ObjectKind::Link, 5, [&] { return form->AddLinkRecord(std::make_unique<TLinkInfo>()); }},
    };
    const double ratio = 400.0 / form->imgLeftPage->width();
    bool doubleClick = false;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        // The last case follows an edit: the user double-clicked an object first.
        if (&c == &cases[std::size(cases) - 1]) {
            TObjectControl *edited = Control(ObjectKind::Link, 1);
            ASSERT_NE(edited, nullptr);
            QTest::mouseDClick(edited, Qt::LeftButton, {}, QPoint(4, 4));
            doubleClick = true;
        }
        ASSERT_TRUE(c.add());
        TObjectControl *control = Control(c.kind, c.id);
        ASSERT_NE(control, nullptr);
        for (int drag = 1; drag <= 2; ++drag) {
            SCOPED_TRACE(drag);
            const QRect before = Bounds(c.kind, c.id);
            const QPoint grip(6, 6);
            QTest::mousePress(control, Qt::LeftButton, {}, grip);
            QTest::mouseMove(control, grip + QPoint(30, 20));
            QTest::mouseRelease(control, Qt::LeftButton, {}, grip + QPoint(30, 20));
            QApplication::processEvents();
            const QRect after = Bounds(c.kind, c.id);
            EXPECT_NEAR(after.left() - before.left(), 30 * ratio, 2);
            EXPECT_NEAR(after.top() - before.top(), 20 * ratio, 2);
        }
    }
    EXPECT_TRUE(doubleClick);
}

// A picture keeps its shape on the page as the reader shows it: a square
// picture in a wider box is drawn square and centred, the page beside it.
TEST_F(ObjectAddTest, APictureIsDrawnWithItsShapeKept)
{
    Open();
    QImage square(300, 300, QImage::Format_RGB32);
    square.fill(Qt::red);
    const QString file = Folder() + "content/images/square.png";
    ASSERT_TRUE(square.save(file));
    auto record = std::make_unique<TButtonInfo>();
    record->ButtonType = TButtonType::Picture;
    record->IconFileName = file;
    ASSERT_TRUE(form->AddPictureRecord(std::move(record)));
    TObjectControl *control = Control(ObjectKind::Button, 3);
    ASSERT_NE(control, nullptr);
    form->FObjectSelection->Clear();  // no frame over the picture
    // Only the picture over the page.
    for (ObjectKind kind : {ObjectKind::Audio, ObjectKind::Link, ObjectKind::Video, ObjectKind::Button,
                            ObjectKind::Gallery})
        for (QWidget *other : form->ObjectControls(kind))
            if (other != control)
                other->hide();
    QApplication::processEvents();
    const QRect box = control->geometry();
    ASSERT_GT(box.width(), box.height() + 10);
    ASSERT_TRUE(form->imgLeftPage->geometry().contains(box));
    const QImage shown = form->pnlBook->grab(box).toImage();
    const int middle = shown.height() / 2;
    EXPECT_EQ(QColor(shown.pixel(shown.width() / 2, middle)), QColor(Qt::red));
    EXPECT_EQ(shown.pixel(1, middle), kPageColour);  // beside the picture: the page
    EXPECT_EQ(shown.pixel(shown.width() - 2, middle), kPageColour);
    // The red part is as wide as it is high.
    int red = 0;
    for (int x = 0; x < shown.width(); ++x)
        red += QColor(shown.pixel(x, middle)) == QColor(Qt::red);
    EXPECT_NEAR(red, shown.height(), 2);
}
