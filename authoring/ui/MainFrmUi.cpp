// Building the main window's widgets: menus, command bar, context menu,
// client panels and status bar, and wiring every command to its handler.
#include "ui/MainFrm.h"

#include "ui/StatusPanel.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QAction *MakeAction(QObject *owner, const QString &text, const QKeySequence &shortcut = {})
{
    auto *a = new QAction(text, owner);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    return a;
}

QAction *MakeCheckAction(QObject *owner, const QString &text)
{
    QAction *a = MakeAction(owner, text);
    a->setCheckable(true);
    return a;
}

} // namespace

void TMainForm::BuildControls()
{
    setWindowTitle(QStringLiteral("Quillora"));
    resize(959, 659);
    setMinimumSize(645, 600);
    BuildMenus();
    BuildCommandBar();
    BuildContextMenu();
    BuildClientPanels();
    BuildStatusBar();
    ConnectCommands();
}

void TMainForm::BuildMenus()
{
    CoolBar1 = new QWidget(this);
    CoolBar1->setObjectName("CoolBar1");
    ToolBar2 = new QMenuBar(CoolBar1);
    ToolBar2->setNativeMenuBar(false);

    mnuFile = ToolBar2->addMenu(QStringLiteral("&File"));
    mniNew = MakeAction(this, QStringLiteral("&New Project"), QKeySequence(Qt::CTRL | Qt::Key_N));
    mniOpen = MakeAction(this, QStringLiteral("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    mniSave = MakeAction(this, QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    mniSaveAs = MakeAction(this, QStringLiteral("Save &As..."));
    mniCloseProject = MakeAction(this, QStringLiteral("&Close Project"));
    mniClose = MakeAction(this, QStringLiteral("&Exit"));
    mnuFile->addAction(mniNew);
    mnuFile->addAction(mniOpen);
    mnuOpenRecent = mnuFile->addMenu(QStringLiteral("Open &Recent"));
    for (size_t i = 0; i < mniOpenRecent.size(); ++i) {
        mniOpenRecent[i] = MakeAction(this, QString());
        mniOpenRecent[i]->setVisible(false);
        mnuOpenRecent->addAction(mniOpenRecent[i]);
    }
    mnuFile->addSeparator();
    mnuFile->addAction(mniSave);
    mnuFile->addAction(mniSaveAs);
    mnuFile->addAction(mniCloseProject);
    mnuFile->addSeparator();
    mnuFile->addAction(mniClose);

    mnuEdit = ToolBar2->addMenu(QStringLiteral("&Edit"));
    mniCopy = MakeAction(this, QStringLiteral("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    mniPaste = MakeAction(this, QStringLiteral("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    mniDelete = MakeAction(this, QStringLiteral("Delete"), QKeySequence(Qt::Key_Delete));
    mniDeleteLeftPage = MakeAction(this, QStringLiteral("Delete &Left Page"));
    mniDeleteRightPage = MakeAction(this, QStringLiteral("Delete &Right Page"));
    mniPageOrder = MakeAction(this, QStringLiteral("Page &Order"));
    mniEditViewText = MakeAction(this, QStringLiteral("Edit/View Search &Text"));
    mnuEdit->addActions({mniCopy, mniPaste, mniDelete});
    mnuEdit->addSeparator();
    mnuEdit->addActions({mniDeleteLeftPage, mniDeleteRightPage, mniPageOrder, mniEditViewText});

    mnuView = ToolBar2->addMenu(QStringLiteral("&View"));
    mniDesign = MakeAction(this, QStringLiteral("&Design"), QKeySequence(Qt::CTRL | Qt::Key_D));
    mniPreview = MakeAction(this, QStringLiteral("Pre&view"), QKeySequence(Qt::CTRL | Qt::Key_W));
    mniPublish = MakeAction(this, QStringLiteral("&Publish"), QKeySequence(Qt::CTRL | Qt::Key_P));
    mniFirstPage = MakeAction(this, QStringLiteral("&First Page"));
    mniPreviousPage = MakeAction(this, QStringLiteral("Pre&vious Page"));
    mniNextPage = MakeAction(this, QStringLiteral("&Next Page"));
    mniLastPage = MakeAction(this, QStringLiteral("&Last Page"));
    mniZoomLeftPage = MakeAction(this, QStringLiteral("&Zoom Left Page"));
    mniZoomRightPage = MakeAction(this, QStringLiteral("Zoo&m Right Page"));
    mniShowToolBox = MakeCheckAction(this, QStringLiteral("Show ToolBox"));
    mnuView->addActions({mniDesign, mniPreview, mniPublish});
    mnuView->addSeparator();
    mnuView->addActions({mniFirstPage, mniPreviousPage, mniNextPage, mniLastPage});
    mnuView->addSeparator();
    mnuView->addActions({mniZoomLeftPage, mniZoomRightPage});
    mnuView->addSeparator();
    mnuView->addAction(mniShowToolBox);

    mnuInsert = ToolBar2->addMenu(QStringLiteral("&Insert"));
    mniAddPDF = MakeAction(this, QStringLiteral("Add &PDF"), QKeySequence(Qt::Key_Insert));
    mniAddSWFFiles = MakeAction(this, QStringLiteral("Add &SWF Files"));
    mniAddImageFiles = MakeAction(this, QStringLiteral("Add &Image Files"));
    mniSwitchPDF = MakeAction(this, QStringLiteral("&Replace Pages from PDF"));
    mniContents = MakeAction(this, QStringLiteral("Table of &Contents"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    mniBookmarks = MakeAction(this, QStringLiteral("&Bookmarks"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_B));
    mniLibrary = MakeAction(this, QStringLiteral("&Library"));
    mniAddAudio = MakeAction(this, QStringLiteral("Insert &Audio"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A));
    mniAddLink = MakeAction(this, QStringLiteral("Insert &Link"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_K));
    mniAddVideo = MakeAction(this, QStringLiteral("Insert &Video"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V));
    mniAddYouTubeVideo = MakeAction(this, QStringLiteral("Insert &YouTube Video"));
    mniAddFlash = MakeAction(this, QStringLiteral("Insert &Flash Animation (*.SWF)"));
    mniAddButton = MakeAction(this, QStringLiteral("Insert Bu&tton"));
    mniAddPicture = MakeAction(this, QStringLiteral("Insert P&icture"));
    mniAddGallery = MakeAction(this, QStringLiteral("Insert &Gallery"));
    mnuInsert->addActions({mniAddPDF, mniAddSWFFiles, mniAddImageFiles, mniSwitchPDF});
    mnuInsert->addSeparator();
    mnuInsert->addActions({mniContents, mniBookmarks, mniLibrary});
    mnuInsert->addSeparator();
    mnuInsert->addActions({mniAddAudio, mniAddLink, mniAddVideo, mniAddYouTubeVideo, mniAddFlash,
                           mniAddButton, mniAddPicture, mniAddGallery});

    mnuOptions = ToolBar2->addMenu(QStringLiteral("&Settings"));
    mniOptions = MakeAction(this, QStringLiteral("&Settings..."));
    mniShowTextLabel = MakeCheckAction(this, QStringLiteral("Show &Text Label in Toolbar"));
    mniShowQuickStart = MakeCheckAction(this, QStringLiteral("Show Welcome Screen"));
    mnuOptions->addActions({mniOptions, mniShowTextLabel, mniShowQuickStart});

    mnuHelp = ToolBar2->addMenu(QStringLiteral("&Help"));
    mniHelp = MakeAction(this, QStringLiteral("&Help"), QKeySequence(Qt::Key_F1));
    mniFAQ = MakeAction(this, QStringLiteral("&FAQ..."));
    mniLisence = MakeAction(this, QStringLiteral("&License..."));
    mniContactus = MakeAction(this, QStringLiteral("Contact us..."));
    mniHomepage = MakeAction(this, QString());
    mniAbout = MakeAction(this, QString());
    mnuHelp->addActions({mniHelp, mniFAQ, mniLisence});
    mnuHelp->addSeparator();
    mnuHelp->addActions({mniContactus, mniHomepage});
    mnuHelp->addSeparator();
    mnuHelp->addAction(mniAbout);

    // The action list: these work anywhere in the window, also while the
    // bar holding the menus is disabled.
    addActions({mniOpen, mniSave, mniNew, mniHelp, mniDesign, mniPreview, mniPublish, mniAddPDF,
                mniContents, mniBookmarks, mniAddAudio, mniAddLink});
}

void TMainForm::BuildCommandBar()
{
    ToolBar1 = new QToolBar(CoolBar1);
    ToolBar1Row2 = new QToolBar(CoolBar1);
    for (QToolBar *bar : {ToolBar1, ToolBar1Row2}) {
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setIconSize(QSize(32, 32));
    }
    btnNew = MakeAction(this, QStringLiteral("New"));
    btnOpen = MakeAction(this, QStringLiteral("Open"));
    btnSave = MakeAction(this, QStringLiteral("Save"));
    btnAddPDF = MakeAction(this, QStringLiteral("Add PDF"));
    btnContents = MakeAction(this, QStringLiteral("Contents"));
    btnBookmark = MakeAction(this, QStringLiteral("Bookmark"));
    btnAddAudio = MakeAction(this, QStringLiteral("Add Audio"));
    btnAddLink = MakeAction(this, QStringLiteral("Add Link"));
    btnAddVideo = MakeAction(this, QStringLiteral("Add Video"));
    btnAddButton = MakeAction(this, QStringLiteral("Button"));
    btnAddPicture = MakeAction(this, QStringLiteral("Picture"));
    btnDesign = MakeCheckAction(this, QStringLiteral("Design"));
    btnPreview = MakeCheckAction(this, QStringLiteral("Preview"));
    btnPublish = MakeCheckAction(this, QStringLiteral("Publish"));
    btnOptions = MakeAction(this, QStringLiteral("Settings"));
    btnHelp = MakeAction(this, QStringLiteral("Help"));
    ModeGroup = new QActionGroup(this);
    ModeGroup->setExclusive(true);
    for (QAction *a : {btnDesign, btnPreview, btnPublish})
        ModeGroup->addAction(a);
    btnDesign->setChecked(true);

    dmnAddPDFMenu = new QMenu(this);
    dmnAddSWFFiles = dmnAddPDFMenu->addAction(QStringLiteral("Add SWF Files"));
    dmnAddImageFiles = dmnAddPDFMenu->addAction(QStringLiteral("Add Image Files"));
    dmnSwitchPDF = dmnAddPDFMenu->addAction(QStringLiteral("&Replace Pages from PDF"));
    btnAddPDF->setMenu(dmnAddPDFMenu);
    dmnAddVideoMenu = new QMenu(this);
    dmnAddVideo = dmnAddVideoMenu->addAction(QStringLiteral("Add Video"));
    dmnAddYouTubeVideo = dmnAddVideoMenu->addAction(QStringLiteral("Add YouTube Video"));
    dmnAddFlash = dmnAddVideoMenu->addAction(QStringLiteral("Add Flash Animation (*.SWF)"));
    btnAddVideo->setMenu(dmnAddVideoMenu);

    ToolBar1->addActions({btnNew, btnOpen, btnSave});
    ToolBar1->addSeparator();
    ToolBar1->addAction(btnAddPDF);
    ToolBar1->addSeparator();
    ToolBar1->addActions({btnContents, btnBookmark, btnAddAudio, btnAddLink, btnAddVideo, btnAddButton, btnAddPicture});
    ToolBar1Row2->addActions({btnDesign, btnPreview, btnPublish});
    ToolBar1Row2->addSeparator();
    ToolBar1Row2->addAction(btnOptions);
    ToolBar1Row2->addSeparator();
    ToolBar1Row2->addAction(btnHelp);
    for (QAction *a : {btnAddPDF, btnAddVideo})
        if (auto *b = qobject_cast<QToolButton *>(ToolBar1->widgetForAction(a)))
            b->setPopupMode(QToolButton::MenuButtonPopup);

    auto *rows = new QHBoxLayout;
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(ToolBar1);
    rows->addWidget(ToolBar1Row2);
    rows->addStretch(1);
    auto *layout = new QVBoxLayout(CoolBar1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar2);
    layout->addLayout(rows);
    setMenuWidget(CoolBar1);
}

void TMainForm::BuildContextMenu()
{
    PopupMenu1 = new QMenu(this);
    pmnAddPDF = PopupMenu1->addAction(QStringLiteral("Add &PDF"));
    pmnAddSWFFiles = PopupMenu1->addAction(QStringLiteral("Add &SWF Files"));
    pmnAddImageFiles = PopupMenu1->addAction(QStringLiteral("Add &Image Files"));
    PopupMenu1->addSeparator();
    pmnContents = PopupMenu1->addAction(QStringLiteral("Table of &Contents"));
    pmnBookmarks = PopupMenu1->addAction(QStringLiteral("&Bookmarks"));
    PopupMenu1->addSeparator();
    pmnAddAudio = PopupMenu1->addAction(QStringLiteral("Insert &Audio"));
    pmnAddLink = PopupMenu1->addAction(QStringLiteral("Insert &Link"));
    pmnAddVideo = PopupMenu1->addAction(QStringLiteral("Insert &Video"));
    pmnAddYouTubeVideo = PopupMenu1->addAction(QStringLiteral("Insert &YouTube Video"));
    pmnAddFlash = PopupMenu1->addAction(QStringLiteral("Insert &Flash Animation (*.SWF)"));
    pmnAddButton = PopupMenu1->addAction(QStringLiteral("Insert Bu&tton"));
    pmnAddPicture = PopupMenu1->addAction(QStringLiteral("Insert P&icture"));
    pmnAddGallery = PopupMenu1->addAction(QStringLiteral("Insert &Gallery"));
    PopupMenu1->addSeparator();
    pmnPreviousPage = PopupMenu1->addAction(QStringLiteral("&Previouse Page"));
    pmnNextPage = PopupMenu1->addAction(QStringLiteral("&Next Page"));
    PopupMenu1->addSeparator();
    pmnPreview = PopupMenu1->addAction(QStringLiteral("Pre&view"));
    pmnPublish = PopupMenu1->addAction(QStringLiteral("P&ublish"));
}

void TMainForm::BuildClientPanels()
{
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnlDesign = new QWidget(central);
    auto *designLayout = new QVBoxLayout(pnlDesign);
    designLayout->setContentsMargins(0, 0, 0, 0);
    ScrollBox1 = new QScrollArea(pnlDesign);
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1Content = new QWidget;
    ScrollBox1->setWidget(ScrollBox1Content);
    ScrollBox1Content->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ScrollBox1Content, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(ScrollBox1Content->mapToGlobal(p)); });
    designLayout->addWidget(ScrollBox1);

    // Children placed by the spread view; absolute positions in the scroll box.
    pnlBook = new QWidget(ScrollBox1Content);
    pnlBook->setObjectName("pnlBook");
    pnlBook->hide();
    imgLeftPage = new QLabel(pnlBook);
    imgRightPage = new QLabel(pnlBook);
    for (QLabel *img : {imgLeftPage, imgRightPage}) {
        img->setScaledContents(true);
        img->hide();
    }
    // The navigator bar lies over the view rather than in the scrolled
    // content: a zoomed page scrolls under it.
    pnlNavigatorBar = new QWidget(ScrollBox1->viewport());
    pnlNavigatorBar->setObjectName("pnlNavigatorBar");
    edtPageNumber = new QLineEdit(pnlNavigatorBar);
    pnlNavigatorBar->hide();

    BuildWelcomePanel(ScrollBox1Content);

    pnlPreview = new QWidget(central);
    pnlPreview->setObjectName("pnlPreview");
    pnlPreview->hide();
    pnlPublish = new QWidget(central);
    pnlPublish->setObjectName("pnlPublish");
    BuildPublishPanel(pnlPublish);
    pnlPublish->hide();

    layout->addWidget(pnlDesign);
    layout->addWidget(pnlPreview);
    layout->addWidget(pnlPublish);
    setCentralWidget(central);
}

void TMainForm::BuildStatusBar()
{
    QStatusBar *bar = StatusBar1 = statusBar();
    bar->setObjectName("StatusBar1");
    bar->setSizeGripEnabled(true);
    const int widths[2] = {300, 200};
    for (int i = 0; i < 2; ++i) {
        StatusPanels[i] = new TStatusPanel(bar);
        StatusPanels[i]->setFixedWidth(widths[i]);
        bar->addWidget(StatusPanels[i]);
    }
}

std::vector<QAction *> TMainForm::EditingActions() const
{
    return {btnSave, mniSave, mniSaveAs,
            btnContents, btnBookmark, mniContents, mniBookmarks, pmnContents, pmnBookmarks, mniLibrary,
            btnAddAudio, btnAddLink, btnAddVideo, btnAddButton, btnAddPicture,
            mniAddAudio, mniAddLink, mniAddVideo, mniAddYouTubeVideo, mniAddFlash, mniAddButton,
            mniAddPicture, mniAddGallery,
            pmnAddAudio, pmnAddLink, pmnAddVideo, pmnAddYouTubeVideo, pmnAddFlash, pmnAddButton,
            pmnAddPicture, pmnAddGallery,
            dmnAddVideo, dmnAddYouTubeVideo, dmnAddFlash,
            mniDeleteLeftPage, mniDeleteRightPage, mniPageOrder, mniEditViewText, mniShowToolBox, mniPaste};
}

void SetCommandEnabled(QAction *action, bool enabled, const QString &whyNot)
{
    action->setEnabled(enabled);
    action->setToolTip(enabled ? QString() : whyNot);
    action->setStatusTip(enabled ? QString() : whyNot);
}

bool TMainForm::IsNotBuilt(const QAction *action) const
{
    const std::vector<TCommandHandler> &notBuilt = NotBuiltCommands();
    for (const auto &[a, handler] : FCommandHandlers)
        if (a == action)
            return std::find(notBuilt.begin(), notBuilt.end(), handler) != notBuilt.end();
    return false;
}

void TMainForm::DisableNotBuiltCommands()
{
    for (const auto &[action, handler] : FCommandHandlers)
        if (IsNotBuilt(action))
            SetCommandEnabled(action, false, QString::fromLatin1(NotAvailableYet));
    // Menus show the tips too, so that a greyed item says why.
    for (QMenu *menu : findChildren<QMenu *>())
        menu->setToolTipsVisible(true);
}

void TMainForm::ConnectCommands()
{
    auto on = [this](QAction *a, TCommandHandler handler) {
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        FCommandHandlers.emplace_back(a, handler);
    };
    // File
    for (QAction *a : {btnNew, mniNew}) on(a, &TMainForm::btnNewClick);
    for (QAction *a : {btnOpen, mniOpen}) on(a, &TMainForm::btnOpenClick);
    for (QAction *a : {btnSave, mniSave}) on(a, &TMainForm::btnSaveClick);
    on(mniSaveAs, &TMainForm::mniSaveAsClick);
    on(mniCloseProject, &TMainForm::mniCloseProjectClick);
    on(mniClose, &TMainForm::mniCloseClick);
    for (int i = 0; i < int(mniOpenRecent.size()); ++i)
        connect(mniOpenRecent[i], &QAction::triggered, this, [this, i] { mniOpenRecent0Click(i); });
    // Edit
    on(mniCopy, &TMainForm::mniCopyClick);
    on(mniPaste, &TMainForm::mniPasteClick);
    on(mniDelete, &TMainForm::mniDeleteClick);
    on(mniDeleteLeftPage, &TMainForm::mniDeleteLeftPageClick);
    on(mniDeleteRightPage, &TMainForm::mniDeleteRightPageClick);
    on(mniPageOrder, &TMainForm::mniPageOrderClick);
    on(mniEditViewText, &TMainForm::mniEditViewTextClick);
    // View
    for (QAction *a : {btnDesign, mniDesign}) on(a, &TMainForm::btnDesignClick);
    for (QAction *a : {btnPreview, mniPreview, pmnPreview}) on(a, &TMainForm::btnPreviewClick);
    for (QAction *a : {btnPublish, mniPublish, pmnPublish}) on(a, &TMainForm::btnPublishClick);
    on(mniFirstPage, &TMainForm::imgFirstPageClick);
    for (QAction *a : {mniPreviousPage, pmnPreviousPage}) on(a, &TMainForm::imgPreviousPageClick);
    for (QAction *a : {mniNextPage, pmnNextPage}) on(a, &TMainForm::imgNextPageClick);
    on(mniLastPage, &TMainForm::imgLastPageClick);
    on(mniZoomLeftPage, &TMainForm::imgZoomLeftPageClick);
    on(mniZoomRightPage, &TMainForm::imgZoomRightPageClick);
    on(mniShowToolBox, &TMainForm::mniShowToolBoxClick);
    // Insert
    for (QAction *a : {btnAddPDF, mniAddPDF, mniAddSWFFiles, mniAddImageFiles, pmnAddPDF, pmnAddSWFFiles,
                       pmnAddImageFiles, dmnAddSWFFiles, dmnAddImageFiles})
        on(a, &TMainForm::btnAddPDFClick);
    for (QAction *a : {mniSwitchPDF, dmnSwitchPDF}) on(a, &TMainForm::dmnSwitchPDFClick);
    for (QAction *a : {btnContents, mniContents, pmnContents}) on(a, &TMainForm::btnContentsClick);
    for (QAction *a : {btnBookmark, mniBookmarks, pmnBookmarks}) on(a, &TMainForm::btnBookmarkClick);
    on(mniLibrary, &TMainForm::mniLibraryClick);
    for (QAction *a : {btnAddAudio, mniAddAudio, pmnAddAudio}) on(a, &TMainForm::btnAddAudioClick);
    for (QAction *a : {btnAddLink, mniAddLink, pmnAddLink}) on(a, &TMainForm::btnAddLinkClick);
    for (QAction *a : {btnAddVideo, mniAddVideo, pmnAddVideo, dmnAddVideo}) on(a, &TMainForm::btnAddVideoClick);
    for (QAction *a : {mniAddYouTubeVideo, pmnAddYouTubeVideo, dmnAddYouTubeVideo})
        on(a, &TMainForm::dmnAddYouTubeVideoClick);
    on(btnAddButton, &TMainForm::btnAddButtonClick);
    on(mniAddButton, &TMainForm::btnAddButtonClick);
    on(pmnAddButton, &TMainForm::btnAddButtonClick);
    for (QAction *a : {btnAddPicture, mniAddPicture, mniAddFlash, pmnAddPicture, pmnAddFlash, dmnAddFlash})
        on(a, &TMainForm::btnAddPictureClick);
    for (QAction *a : {mniAddGallery, pmnAddGallery}) on(a, &TMainForm::mniAddGalleryClick);
    // Settings
    for (QAction *a : {btnOptions, mniOptions}) on(a, &TMainForm::btnOptionsClick);
    on(mniShowTextLabel, &TMainForm::mniShowTextLabelClick);
    on(mniShowQuickStart, &TMainForm::mniShowQuickStartClick);
    // Help
    for (QAction *a : {btnHelp, mniHelp}) on(a, &TMainForm::btnHelpClick);
    on(mniFAQ, &TMainForm::mniFAQClick);
    on(mniLisence, &TMainForm::mniLisenceClick);
    on(mniContactus, &TMainForm::mniContactusClick);
    on(mniHomepage, &TMainForm::mniHomepageClick);
    on(mniAbout, &TMainForm::mniAboutClick);
    DisableNotBuiltCommands();
}

void TMainForm::ApplyImageList()
{
    const std::pair<QAction *, TToolImage> uses[] = {
        {btnNew, tiNew}, {btnOpen, tiOpen}, {btnSave, tiSave}, {btnAddPDF, tiAddPDF},
        {btnContents, tiContents}, {btnBookmark, tiBookmark}, {btnAddAudio, tiAudio}, {btnAddLink, tiLink},
        {btnAddVideo, tiVideo}, {btnAddButton, tiButton}, {btnAddPicture, tiPicture}, {btnDesign, tiDesign},
        {btnPreview, tiPreview}, {btnPublish, tiPublish}, {btnOptions, tiSettings}, {btnHelp, tiHelp}};
    for (const auto &[action, slot] : uses)
        action->setIcon(ImageList1[slot]);
}
