// The Add Link and Add Button commands, and the new page objects the add
// commands hand over: each record gets the shown page, the next free place
// of its kind and its size, joins its list, and its control is made selected
// with a hint balloon under it. The place and size rules are in
// ObjectPlacement.
#include "ui/MainFrm.h"

#include "book/GalleryPictures.h"
#include "book/MakerInfo.h"
#include "book/ObjectRecords.h"
#include "book/PageObjectSections.h"
#include "book/Prompter.h"
#include "book/RecordLists.h"
#include "common/CopyFileOver.h"
#include "ui/AddLinkFrm.h"
#include "ui/ButtonPropertyFrm.h"
#include "ui/HintControl.h"

#include <QDir>
#include <QLabel>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>

namespace {

const QString kMoveHint = QStringLiteral(
    "Ctrl + Arrow keys to move\r\nShift + Arrow keys to resize\r\nOr use mouse to move and resize");

// The page picture a new object goes on: the left one when it is visible.
QLabel *NewObjectPicture(const TMainForm &f)
{
    return f.imgLeftPage->isHidden() ? f.imgRightPage : f.imgLeftPage;
}

// Page, place and size of a new record of the kind; the kind's place pair
// moves on. False when no page is shown.
template <typename T>
bool PlaceNewRecord(TMainForm &f, T &record, ObjectKind kind, int &pairLeft, int &pairTop, bool picture = false)
{
    const int page = NewObjectPage(f.ObjectView());
    if (page <= 0)
        return false;
    const QLabel *shown = NewObjectPicture(f);
    NextPlacePair pair{pairLeft, pairTop};
    const QPoint at = PlaceNewObject(kind, pair, f.View.FOnePageZoom, f.ScrollBox1->verticalScrollBar()->value(),
                                     shown->size());
    pairLeft = pair.Left;
    pairTop = pair.Top;
    const QSize size = NewObjectSize(kind, shown->pixmap().width(), picture);
    record.PageNumber = page;
    record.Left = at.x();
    record.Top = at.y();
    record.Width = size.width();
    record.Height = size.height();
    return true;
}

// Gives the placed record its Id, appends it, and makes its control
// selected with the balloon that tells how to move it.
template <typename T>
bool AppendNewRecord(TMainForm &f, std::unique_ptr<T> record, ObjectKind kind)
{
    const int id = AppendObjectRecord(f.Book, std::move(record));
    delete f.FHintBalloon.data();
    f.FHintBalloon = new THintControl(&f);
    QWidget *control = f.CreateObjectControl(kind, id, true);
    f.FHintBalloon->AnchorControl = control;
    if (control)
        f.FHintBalloon->ShowHintText(kMoveHint);
    f.UpdateCommandStates();
    f.Book.ObjectsEdited(kind, id);
    return true;
}

} // namespace

bool TMainForm::AddAudioRecord(std::unique_ptr<TAudioInfo> audio)
{
    if (!audio || audio->PageNumber <= 0)
        return false;
    const SpreadGeometry view = ObjectView();
    audio->Left = NewAudioLeft(view, audio->PageNumber, MaxAudioLeft(Book, audio->PageNumber));
    audio->Top = view.Left.Bounds.top() + 5;
    const int id = AppendObjectRecord(Book, std::move(audio));
    CreateObjectControl(ObjectKind::Audio, id, true);  // no balloon: sound icons are not moved
    UpdateCommandStates();
    Book.ObjectsEdited(ObjectKind::Audio, id);
    return true;
}

bool TMainForm::AddLinkRecord(std::unique_ptr<TLinkInfo> link)
{
    if (!link || !PlaceNewRecord(*this, *link, ObjectKind::Link, FNextLinkLeft, FNextLinkTop))
        return false;
    return AppendNewRecord(*this, std::move(link), ObjectKind::Link);
}

bool TMainForm::AddVideoRecord(std::unique_ptr<TVideoInfo> video)
{
    if (!video || !PlaceNewRecord(*this, *video, ObjectKind::Video, FNextVideoLeft, FNextVideoTop))
        return false;
    return AppendNewRecord(*this, std::move(video), ObjectKind::Video);
}

bool TMainForm::AddButtonRecord(std::unique_ptr<TButtonInfo> button)
{
    if (!button || !PlaceNewRecord(*this, *button, ObjectKind::Button, FNextButtonLeft, FNextButtonTop))
        return false;
    return AppendNewRecord(*this, std::move(button), ObjectKind::Button);
}

bool TMainForm::AddPictureRecord(std::unique_ptr<TButtonInfo> picture)
{
    if (!picture || !PlaceNewRecord(*this, *picture, ObjectKind::Button, FNextButtonLeft, FNextButtonTop, true))
        return false;
    return AppendNewRecord(*this, std::move(picture), ObjectKind::Button);
}

bool TMainForm::AddGalleryRecord(std::unique_ptr<TGalleryInfo> gallery)
{
    if (!gallery || !PlaceNewRecord(*this, *gallery, ObjectKind::Gallery, FNextGalleryLeft, FNextGalleryTop))
        return false;
    gallery->Id = MaxRecordId(Book.GalleryInfos()) + 1;
    if (!CopyGalleryPreview(*gallery))
        return false;  // nothing added, without a message
    return AppendNewRecord(*this, std::move(gallery), ObjectKind::Gallery);
}

bool TMainForm::ForceBookFolder(const QString &folder)
{
    if (QDir().mkpath(folder))
        return true;
    prompter().MessageBox(QStringLiteral("Create directory error!\r\n\r\n\"%1\"").arg(folder), ApplicationTitle(),
                          TMsgButtons::Ok, TMsgIcon::Error);
    return false;
}

bool TMainForm::CopyGalleryPreview(TGalleryInfo &gallery)
{
    const QString folder = Book.ProjectFolder() + "content/images/";
    if (!ForceBookFolder(folder))
        return false;
    const int random = QRandomGenerator::global()->bounded(std::max(1, gallery.Width));
    const QString copy = folder + GalleryThumbName(gallery.PageNumber, gallery.Id, random);
    if (!CopyFileOver(gallery.ThumbnialFileName, copy, nullptr))
        return false;
    gallery.ThumbnialFileName = copy;
    return true;
}

bool TMainForm::CopyGalleryPictures(TGalleryInfo &gallery)
{
    QString error;
    if (CopyGalleryPicturesIntoBook(Book.ProjectFolder(), gallery, &error))
        return true;
    prompter().MessageBox(error, windowTitle(), TMsgButtons::Ok, TMsgIcon::Error);
    return false;
}

// Their dialogs may bring a sound, video or picture into the book.
void TMainForm::btnAddLinkClick()
{
    auto link = std::make_unique<TLinkInfo>();
    EditMedia([&] { return ShowAddLink(*link, Book.ProjectFolder()) && AddLinkRecord(std::move(link)); });
}

void TMainForm::btnAddButtonClick()
{
    auto button = std::make_unique<TButtonInfo>();
    EditMedia([&] {
        if (!ShowAddButton(*button, Book.ProjectFolder()))
            return false;
        // An SWF icon is rendered into assets/ when its control is made.
        const QString assets = Book.ProjectFolder() + "assets/";
        return ForceBookFolder(assets) && AddButtonRecord(std::move(button));
    });
}
