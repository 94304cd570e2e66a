// New objects handed to the on-page editor by the add commands: the shown
// page, the next place of the kind, the size, the next Id, a selected control
// under a hint balloon, and the book marked changed.
#include "ObjectEditorFixture.h"
#include "book/ObjectRecords.h"
#include "ui/HintControl.h"
#include "ui/Selection.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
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
        p->ButtonType = 5;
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
        EXPECT_TRUE(form->Book.FProjectModified);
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
    ASSERT_EQ(form->Book.FLeftPage, 0);
    ASSERT_TRUE(form->AddLinkRecord(std::make_unique<TLinkInfo>()));
    EXPECT_EQ(form->Book.FLinkInfos.back()->PageNumber, 1);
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
    const TGalleryInfo &added = *form->Book.FGalleryInfos.back();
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
    EXPECT_EQ(form->Book.FGalleryInfos.size(), 3u);
    EXPECT_FALSE(form->Book.FProjectModified);
    EXPECT_TRUE(prompts.messages.isEmpty());
}

} // namespace
