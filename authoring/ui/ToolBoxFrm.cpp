#include "ui/ToolBoxFrm.h"

#include "book/ToolBoxPlacement.h"
#include "common/AppPaths.h"
#include "common/IniFile.h"
#include "ui/CommandButton.h"
#include "ui/MainFrm.h"
#include "ui/UiImages.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHideEvent>
#include <QLabel>
#include <QMoveEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<TToolBoxForm> ToolBoxForm;

namespace {

constexpr QSize kButtonSize(65, 52);

struct TToolBoxButton
{
    const char *name;
    const char *caption;
    const char *hint;  // empty: the caption is the tip
    CommandId command;
};

// The table of the tool box, top to bottom; the picture slot is the row.
const std::array<TToolBoxButton, TToolBoxForm::ButtonCount> kButtons = {{
    {"btnAddAudio", "Audio", "Add audio to the current page(Ctrl+Alt+A)", CommandId::AddAudio},
    {"btnAddLink", "Link", "Add link to the current page(Ctrl+Alt+K)", CommandId::AddLink},
    {"btnAddVideo", "Video", "Add video to current page", CommandId::AddVideo},
    {"ToolButton1", "YouTube", "", CommandId::AddYouTubeVideo},
    {"ToolButton2", "Flash (SWF)", "", CommandId::AddFlash},
    {"btnAddButton", "Button", "Add a button to the current page", CommandId::AddButton},
    {"btnAddPicture", "Picture", "", CommandId::AddPicture},
    {"ToolButton3", "Gallery", "", CommandId::AddGallery},
}};

const QStringList kImageFiles = {"audio.ico",  "link.ico",   "video.ico",   "youtube.ico",
                                 "flash.ico",  "button.ico", "picture.ico", "gallery.ico"};

QList<QRect> AvailableScreenAreas()
{
    QList<QRect> areas;
    if (QScreen *primary = QGuiApplication::primaryScreen())
        areas << primary->availableGeometry();
    for (QScreen *screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            areas << screen->availableGeometry();
    return areas;
}

} // namespace

TToolBoxForm::TToolBoxForm(TMainForm &main)
    : QWidget(&main, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                         | Qt::WindowCloseButtonHint)
    , FMain(main)
{
    setObjectName(QStringLiteral("ToolBoxForm"));
    setWindowTitle(QStringLiteral("Insert"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A palette: showing it leaves the keyboard with the main window.
    setAttribute(Qt::WA_ShowWithoutActivating);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setOrientation(Qt::Vertical);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar1->setIconSize(QSize(24, 24));
    ToolBar1->setMovable(false);
    // Captions as long as "Flash (SWF)" fit the 65-pixel buttons whole.
    QFont small = ToolBar1->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    ToolBar1->setFont(small);
    for (int i = 0; i < ButtonCount; ++i) {
        const TToolBoxButton &row = kButtons[i];
        auto *button = Buttons[i] = new TCommandButton(main.Command(row.command), QString::fromLatin1(row.caption),
                                                       QString::fromLatin1(row.hint), ToolBar1);
        button->setObjectName(QString::fromLatin1(row.name));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(ToolBar1->iconSize());
        button->setFixedSize(kButtonSize);
        ToolBar1->addWidget(button);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(ToolBar1);
    setFixedWidth(toolbox::kWidth);
    setFixedHeight(sizeHint().height());

    // Nothing is left to insert into once the book closes or loses its last
    // page. A running import that emptied the book (a Replace) either brings
    // new pages or puts the old ones back: the box stays.
    connect(&main.Book, &BookDocument::closed, this, &QWidget::close);
    connect(&main.Book, &BookDocument::pagesChanged, this, [this] {
        if (FMain.Book.PageCount() <= 0 && !FMain.ImportRunning())
            close();
    });
}

void TToolBoxForm::LoadToolBoxImages()
{
    // The built-in pictures: the command bar's where it has the command.
    const QIcon builtIn[ButtonCount] = {
        FMain.ImageList1[tiAudio],   FMain.ImageList1[tiLink],   FMain.ImageList1[tiVideo],
        style()->standardIcon(QStyle::SP_MediaPlay), style()->standardIcon(QStyle::SP_TitleBarMenuButton),
        FMain.ImageList1[tiButton],  FMain.ImageList1[tiPicture], style()->standardIcon(QStyle::SP_DirIcon)};
    const QString folder = UiImageFolder();
    const bool shipped = QFileInfo(folder).isDir();
    const QList<QImage> pictures = shipped ? LoadPictureSlots(folder, kImageFiles) : QList<QImage>();
    for (int i = 0; i < ButtonCount; ++i) {
        if (!shipped)
            Buttons[i]->SetPicture(builtIn[i]);
        else
            Buttons[i]->SetPicture(pictures[i].isNull() ? QIcon() : QIcon(QPixmap::fromImage(pictures[i])));
    }
}

void TToolBoxForm::LoadToolBoxPosition()
{
    const IniFile ini(ProgramIniPath());
    // The inside's place, as SaveToolBoxPosition reads it: a place given to
    // move() would be taken for the frame's on some desktops and not on
    // others, and the box would walk by its border on every start.
    const QPoint inside = toolbox::ToolBoxPlace(toolbox::ReadToolBoxPosition(ini), size(), FrameMarginsOf(*this),
                                                AvailableScreenAreas());
    setGeometry(QRect(inside, size()));
}

void TToolBoxForm::SaveToolBoxPosition()
{
    IniFile ini(ProgramIniPath());
    toolbox::WriteToolBoxPosition(ini, geometry().topLeft());
}

void TToolBoxForm::showEvent(QShowEvent *e)
{
    if (!e->spontaneous()) {
        LoadToolBoxPosition();
        LoadToolBoxImages();
    }
    QWidget::showEvent(e);
    FMain.LayOutSpreadView();
}

void TToolBoxForm::moveEvent(QMoveEvent *e)
{
    QWidget::moveEvent(e);
    if (isVisible())
        FMain.LayOutSpreadView();
}

void TToolBoxForm::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    FMain.LayOutSpreadView();
}

void TToolBoxForm::closeEvent(QCloseEvent *e)
{
    SaveToolBoxPosition();
    FMain.mniShowToolBox->setChecked(false);
    e->accept();  // and the window frees itself
}

void ShowToolBox(TMainForm &main)
{
    if (!ToolBoxForm)
        ToolBoxForm = new TToolBoxForm(main);
    ToolBoxForm->show();
}

void HideToolBox()
{
    if (ToolBoxForm)
        ToolBoxForm->close();
}
