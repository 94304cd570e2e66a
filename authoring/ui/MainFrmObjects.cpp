// The on-page object editor: one control per page object of the shown
// pages over the page pictures, selecting and moving them through the
// selection frame, and writing every change of place and size back into the
// object's record. The arithmetic is in ObjectPlacement and ObjectRecords.
// Controls are made without letting other events run meanwhile: a spread
// change in between could free the lists being walked.
#include "ui/MainFrm.h"

#include "book/ObjectRecords.h"
#include "book/PageObjectSections.h"
#include "common/AppPaths.h"
#include "common/VideoThumbnail.h"
#include "pages/PageImporter.h"
#include "pages/SwfPicture.h"
#include "ui/HintControl.h"
#include "ui/ObjectControls.h"
#include "ui/ObjectDialogs.h"
#include "ui/Selection.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>

namespace {

// Routes the events of the object controls and of the empty book area.
class ObjectControlEvents : public QObject
{
public:
    explicit ObjectControlEvents(TMainForm *form) : QObject(form), f(form)
    {
        setObjectName(QStringLiteral("ObjectControlEvents"));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        auto *control = qobject_cast<TObjectControl *>(watched);
        if (!control)
            return BookArea(watched, e);
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            f->ObjectMouseDown(control, static_cast<QMouseEvent *>(e));
            return true;
        case QEvent::MouseButtonDblClick:
            f->ObjectDblClick(control);
            return true;
        case QEvent::MouseButtonRelease:
            if (control->Kind() != ObjectKind::Audio) {
                f->ObjectWriteBack(control);
                delete f->FHintBalloon.data();
            }
            return true;
        case QEvent::MouseMove:
            if (control->Kind() == ObjectKind::Link)
                f->LinkPanelMouseMove(control);
            return true;  // not on to the book area, which would restore the colours
        case QEvent::Move:
        case QEvent::Resize:
            f->ObjectWriteBack(control);
            return false;
        default:
            return false;
        }
    }

private:
    bool BookArea(QObject *watched, QEvent *e)
    {
        if (e->type() != QEvent::MouseButtonRelease)
            return false;
        auto *me = static_cast<QMouseEvent *>(e);
        auto *w = qobject_cast<QWidget *>(watched);
        const QPoint pos = me->position().toPoint();
        if (me->button() != Qt::LeftButton || !w || !w->rect().contains(pos))
            return false;
        // The panel also sees releases its children pass on (a page picture,
        // a grab handle after a resize): only its own empty part counts.
        if (w == f->pnlBook && f->pnlBook->childAt(pos))
            return false;
        f->imgLeftPageClick();
        return false;
    }

    TMainForm *f;
};

ObjectControlEvents *Events(TMainForm &f)
{
    // By name: the class has no meta-object of its own to be found by.
    if (QObject *events = f.findChild<QObject *>(QStringLiteral("ObjectControlEvents"), Qt::FindDirectChildrenOnly))
        return static_cast<ObjectControlEvents *>(events);
    auto *events = new ObjectControlEvents(&f);
    for (QWidget *area : {f.pnlBook, static_cast<QWidget *>(f.imgLeftPage), static_cast<QWidget *>(f.imgRightPage)})
        area->installEventFilter(events);
    // A click in the book area gives it the keyboard (the editing keys act there).
    f.pnlBook->setFocusPolicy(Qt::ClickFocus);
    return events;
}

bool &CreationGuard(TMainForm &f, ObjectKind kind)
{
    static bool audioGuard = false;  // audio icons are never written back
    switch (kind) {
    case ObjectKind::Link: return f.FCreatingLinkPanels;
    case ObjectKind::Video: return f.FCreatingVideoIcons;
    case ObjectKind::Button: return f.FCreatingButtonIcons;
    case ObjectKind::Gallery: return f.FCreatingGalleryIcons;
    case ObjectKind::Audio: break;
    }
    return audioGuard;
}

// Set for the life of the object, cleared on every way out.
class GuardSet
{
public:
    explicit GuardSet(bool &flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~GuardSet() { m_flag = m_old; }

private:
    bool &m_flag;
    bool m_old;
};

PagePictureGeometry PictureGeometry(const QLabel *picture)
{
    return {picture->geometry(), !picture->isHidden(), picture->pixmap().width()};
}

QString BookFile(const BookState &book, const QString &path)
{
    if (path.isEmpty() || QFileInfo(path).isAbsolute())
        return path;
    return book.ProjectFolder() + path;
}

// A button's picture: its icon file, or a JPEG rendered from a SWF icon into
// the book's assets folder. Null when it cannot be read, and for a movie of
// vector shapes only, whose picture would be a white box over the page: the
// control then shows its see-through placeholder.
QPixmap ButtonPicture(const BookState &book, const TButtonInfo &button)
{
    const QString icon = BookFile(book, button.IconFileName);
    if (!icon.endsWith(QLatin1String(".swf"), Qt::CaseInsensitive))
        return QPixmap(icon);
    if (!SwfMovieHasBitmap(icon))
        return QPixmap();
    const QString assets = book.ProjectFolder() + "assets/";
    if (!QDir().mkpath(assets))
        return QPixmap();
    const QString jpeg = assets + QFileInfo(icon).completeBaseName() + ".jpg";
    if (!RenderSwfToJpeg(icon, jpeg, 640))
        return QPixmap();
    return QPixmap(jpeg);
}

QPixmap VideoPicture(const BookState &book, const TVideoInfo &video)
{
    const QString thumb = BookFile(book, video.ThumbnialFileName);
    if (!video.ThumbnialFileName.isEmpty() && QFileInfo::exists(thumb))
        return QPixmap(thumb);
    return QPixmap(ProgramFolder() + "images/video-thumb.jpg");
}

void SetLinkLook(TTransPanel *panel, const TLinkInfo &link)
{
    panel->SetColor(link.RolloutColor);
    panel->SetBlendValue(link.RolloutOpacity);
    panel->setToolTip(link.RolloverText);
}

TObjectControl *FindControl(const QList<QWidget *> &controls, int id)
{
    for (auto it = controls.crbegin(); it != controls.crend(); ++it)
        if (auto *c = qobject_cast<TObjectControl *>(*it); c && c->Tag() == id)
            return c;
    return nullptr;
}

} // namespace

SpreadGeometry TMainForm::ObjectView() const
{
    return {View.FLeftPage, View.FRightPage, View.FOnePageZoom, PictureGeometry(imgLeftPage),
            PictureGeometry(imgRightPage)};
}

QList<QWidget *> &TMainForm::ObjectControls(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Audio: return FAudioIcons;
    case ObjectKind::Link: return FLinkPanels;
    case ObjectKind::Video: return FVideoIcons;
    case ObjectKind::Button: return FButtonIcons;
    case ObjectKind::Gallery: break;
    }
    return FGalleryIcons;
}

void TMainForm::StackObjectControl(TObjectControl *control)
{
    // Over every control of its kind and of the kinds under it, under the
    // lowest one of a kind the reader draws over it (the children of a
    // widget are listed bottom to top).
    control->raise();
    for (QObject *child : pnlBook->children()) {
        auto *other = qobject_cast<TObjectControl *>(child);
        if (other && other != control && StackingLayer(other->Kind()) > StackingLayer(control->Kind())) {
            control->stackUnder(other);
            return;
        }
    }
}

QWidget *TMainForm::CreateObjectControl(ObjectKind kind, int id, bool select)
{
    const GuardSet guard(CreationGuard(*this, kind));
    RecordPlace place;
    if (!ObjectPlace(Book, kind, id, &place))
        return nullptr;
    if (kind == ObjectKind::Gallery && !QFileInfo::exists(BookFile(Book, FindGalleryInfo(Book, id)->ThumbnialFileName)))
        return nullptr;

    QList<QWidget *> &controls = ObjectControls(kind);
    QString hint;
    switch (kind) {
    case ObjectKind::Audio: hint = FindAudioInfo(Book, id)->FileName; break;
    case ObjectKind::Link: hint = FindLinkInfo(Book, id)->RolloverText; break;
    case ObjectKind::Video: hint = FindVideoInfo(Book, id)->FileName; break;
    case ObjectKind::Button: hint = FindButtonInfo(Book, id)->FileName; break;
    case ObjectKind::Gallery: hint = QStringLiteral("Gallery"); break;
    }
    if (TObjectControl *existing = FindControl(controls, id)) {
        if (kind == ObjectKind::Audio)
            return nullptr;
        if (auto *panel = qobject_cast<TTransPanel *>(existing))
            SetLinkLook(panel, *FindLinkInfo(Book, id));
        existing->setToolTip(hint);
        existing->show();
        return existing;
    }

    FObjectSelection->Clear();
    ObjectControlEvents *events = Events(*this);
    const SpreadGeometry view = ObjectView();
    TObjectControl *control = nullptr;
    if (kind == ObjectKind::Link) {
        auto *panel = new TTransPanel(pnlBook);
        panel->SetBorder(true);
        SetLinkLook(panel, *FindLinkInfo(Book, id));
        control = panel;
    } else {
        auto *icon = new TObjectIcon(kind, pnlBook);
        icon->hide();
        // A picture that cannot be read shows the placeholder: the object
        // stays reachable and the other objects still get their controls.
        switch (kind) {
        case ObjectKind::Audio:
            icon->SetPicture(QPixmap(ProgramFolder() + KindDescription(kind).IconPicture));
            break;
        case ObjectKind::Video: icon->SetPicture(VideoPicture(Book, *FindVideoInfo(Book, id))); break;
        case ObjectKind::Button: icon->SetPicture(ButtonPicture(Book, *FindButtonInfo(Book, id))); break;
        case ObjectKind::Gallery:
            icon->SetPicture(QPixmap(BookFile(Book, FindGalleryInfo(Book, id)->ThumbnialFileName)));
            break;
        case ObjectKind::Link: break;
        }
        control = icon;
    }
    control->SetTag(id);
    if (kind == ObjectKind::Audio)
        control->move(AudioIconLeft(view, place.PageNumber, place.Bounds.left()), view.Left.Bounds.top() + 5);
    else
        control->setGeometry(RecordToScreen(view, place.PageNumber, place.Bounds));
    control->installEventFilter(events);
    control->setToolTip(hint);
    StackObjectControl(control);
    control->show();
    if (select)
        FObjectSelection->Toggle(control);
    controls.append(control);
    return control;
}

void TMainForm::ShowObjectControls(ObjectKind kind)
{
    // Links (a PDF may bring many) show under the wait cursor, restored also when a step fails.
    struct WaitCursor
    {
        bool on;
        ~WaitCursor()
        {
            if (on)
                SetWaitCursor(false);
        }
    } waitCursor{kind == ObjectKind::Link};
    if (waitCursor.on)
        SetWaitCursor(true);
    const SpreadGeometry view = ObjectView();
    const std::vector<int> ids = ObjectIds(Book, kind);
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        RecordPlace place;
        if (ObjectPlace(Book, kind, *it, &place) && IsPageShown(view, place.PageNumber))
            CreateObjectControl(kind, *it, false);
    }
    // Newer records lie over older ones, as they did when they were added.
    const QList<QWidget *> &controls = ObjectControls(kind);
    for (const int id : ids)
        if (TObjectControl *control = FindControl(controls, id))
            StackObjectControl(control);
    FObjectSelection->Clear();
}

void TMainForm::FreeObjectControls(ObjectKind kind)
{
    FObjectSelection->Clear();
    QList<QWidget *> &controls = ObjectControls(kind);
    while (!controls.isEmpty())
        delete controls.takeLast();
}

void TMainForm::ObjectWriteBack(QWidget *widget)
{
    auto *control = qobject_cast<TObjectControl *>(widget);
    // A hidden control gets the events of its first placing when it is shown,
    // not moved by anyone: nothing to write back.
    if (!control || control->Kind() == ObjectKind::Audio || CreationGuard(*this, control->Kind()) ||
        !control->isVisible())
        return;
    RecordPlace old;
    if (!ObjectPlace(Book, control->Kind(), control->Tag(), &old))
        return;
    const RecordPlace place = ChangedRecordPlace(ObjectView(), control->Kind(), old, control->geometry());
    if (place.PageNumber == old.PageNumber && place.Bounds == old.Bounds)
        return;
    SetObjectPlace(Book, control->Kind(), control->Tag(), place);
    Book.ObjectsEdited(control->Kind(), control->Tag());
}

void TMainForm::ObjectMouseDown(QWidget *widget, QMouseEvent *event)
{
    auto *control = qobject_cast<TObjectControl *>(widget);
    if (!control)
        return;
    bool move = false;
    if (event->button() == Qt::LeftButton) {
        if (event->modifiers() & Qt::ShiftModifier) {
            FObjectSelection->Toggle(control);
        } else if (FObjectSelection->Contains(control)) {
            // The press that makes a double click starts no move.
            move = !FInDoubleClick && !(event->flags() & Qt::MouseEventCreatedDoubleClick);
            FInDoubleClick = false;
        } else {
            FObjectSelection->Clear();
            FObjectSelection->Toggle(control);
            move = true;
        }
    }
    UpdateCommandStates();
    // A press changes nothing by itself: the write-back marks the book
    // changed once the drag has moved or resized something.
    if (!move || control->Kind() == ObjectKind::Audio)
        return;  // sound icons keep their place
    pnlBook->update();
    FObjectSelection->MoveSelection(control, event->globalPosition().toPoint());
}

void TMainForm::ObjectDblClick(QWidget *widget)
{
    auto *control = qobject_cast<TObjectControl *>(widget);
    if (!control)
        return;
    FInDoubleClick = true;
    TObjectDialogs &editors = *ObjectDialogs;
    const int id = control->Tag();
    bool changed = false;
    switch (control->Kind()) {
    case ObjectKind::Audio:
        if (TAudioInfo *audio = FindAudioInfo(Book, id); audio && editors.EditAudio(*audio)) {
            control->setToolTip(audio->FileName);
            changed = true;
        }
        break;
    case ObjectKind::Link:
        if (TLinkInfo *link = FindLinkInfo(Book, id); link && editors.EditLink(*link)) {
            CreateObjectControl(ObjectKind::Link, id, false);
            changed = true;
        }
        break;
    case ObjectKind::Video:
        if (TVideoInfo *video = FindVideoInfo(Book, id); video && editors.EditVideo(*video)) {
            if (video->VideoType == 1)
                control->setToolTip(video->FileName);
            static_cast<TObjectIcon *>(control)->SetPicture(VideoPicture(Book, *video));
            changed = true;
        }
        break;
    case ObjectKind::Button:
        if (TButtonInfo *button = FindButtonInfo(Book, id);
            button && (button->ButtonType == TButtonType::Picture ? editors.EditPicture(*button)
                                                                  : editors.EditButton(*button))) {
            static_cast<TObjectIcon *>(control)->SetPicture(ButtonPicture(Book, *button));
            changed = true;
        }
        break;
    case ObjectKind::Gallery:
        if (TGalleryInfo *gallery = FindGalleryInfo(Book, id); gallery && editors.EditGallery(*gallery)) {
            static_cast<TObjectIcon *>(control)->SetPicture(QPixmap(BookFile(Book, gallery->ThumbnialFileName)));
            changed = true;
        }
        break;
    }
    // The press of this double click came before it (its event is marked
    // as the one that made the double click): no later press belongs to it,
    // and the next one may start a move.
    FInDoubleClick = false;
    if (changed)
        Book.ObjectsEdited(control->Kind(), id);
}

void TMainForm::LinkPanelMouseMove(QWidget *widget)
{
    auto *panel = qobject_cast<TTransPanel *>(widget);
    if (const TLinkInfo *link = panel ? FindLinkInfo(Book, panel->Tag()) : nullptr) {
        panel->SetBlendValue(link->RolloverOpacity);
        panel->SetColor(link->RolloverColor);
    }
}

void TMainForm::RestoreLinkColors()
{
    for (QWidget *widget : FLinkPanels)
        if (auto *panel = qobject_cast<TTransPanel *>(widget))
            if (const TLinkInfo *link = FindLinkInfo(Book, panel->Tag())) {
                panel->SetColor(link->RolloutColor);
                panel->SetBlendValue(link->RolloutOpacity);
            }
}

void TMainForm::imgLeftPageClick()
{
    delete FHintBalloon.data();
    FObjectSelection->Clear();
    UpdateCommandStates();
}
