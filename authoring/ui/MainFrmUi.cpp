// Building the main window's widgets: menus, command bar, context menu,
// client panels and status bar, and wiring every command to its handler.
#include "ui/MainFrm.h"

#include "ui/MenuCaptions.h"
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

// One command's fixed data. BuildCommands turns each row into a QAction, registers it with
// Commands under id, and stores it through member. ConnectCommands later links the same id to its
// handler.
struct TCommandRow
{
    CommandId id;
    // The window's own action field, written only by BuildCommands. Until it has run, every mni
    // field this table names is still unset, so no other Build step may come first.
    QAction *TMainForm::*member;
    const char *text;         // as the menu bar shows it
    const char *barCaption;   // under its command-bar button; null: none there
    QKeyCombination keys;     // none: QKeyCombination()
    bool checkable;
};

// A default-constructed key combination. BuildCommands compares each row against it, so a row
// holding it gets no shortcut at all rather than an empty one.
constexpr QKeyCombination kNoKeys{};

// Every command of the window, in menu order.
const TCommandRow kCommands[] = {
    {CommandId::New, &TMainForm::mniNew, "&New Project", "New", Qt::CTRL | Qt::Key_N, false},
    {CommandId::Open, &TMainForm::mniOpen, "&Open...", "Open", Qt::CTRL | Qt::Key_O, false},
    {CommandId::Save, &TMainForm::mniSave, "&Save", "Save", Qt::CTRL | Qt::Key_S, false},
    {CommandId::SaveAs, &TMainForm::mniSaveAs, "Save &As...", nullptr, kNoKeys, false},
    {CommandId::CloseProject, &TMainForm::mniCloseProject, "&Close Project", nullptr, kNoKeys, false},
    {CommandId::Exit, &TMainForm::mniClose, "&Exit", nullptr, kNoKeys, false},
    {CommandId::Copy, &TMainForm::mniCopy, "Copy", nullptr, Qt::CTRL | Qt::Key_C, false},
    {CommandId::Paste, &TMainForm::mniPaste, "Paste", nullptr, Qt::CTRL | Qt::Key_V, false},
    {CommandId::Delete, &TMainForm::mniDelete, "Delete", nullptr, QKeyCombination(Qt::Key_Delete), false},
    {CommandId::DeleteLeftPage, &TMainForm::mniDeleteLeftPage, "Delete &Left Page", nullptr, kNoKeys, false},
    {CommandId::DeleteRightPage, &TMainForm::mniDeleteRightPage, "Delete &Right Page", nullptr, kNoKeys, false},
    {CommandId::PageOrder, &TMainForm::mniPageOrder, "Page &Order", nullptr, kNoKeys, false},
    {CommandId::EditViewText, &TMainForm::mniEditViewText, "Edit/View Search &Text", nullptr, kNoKeys, false},
    {CommandId::Design, &TMainForm::mniDesign, "&Design", "Design", Qt::CTRL | Qt::Key_D, true},
    {CommandId::Preview, &TMainForm::mniPreview, "Pre&view", "Preview", Qt::CTRL | Qt::Key_W, true},
    {CommandId::Publish, &TMainForm::mniPublish, "&Publish", "Publish", Qt::CTRL | Qt::Key_P, true},
    {CommandId::FirstPage, &TMainForm::mniFirstPage, "&First Page", nullptr, kNoKeys, false},
    {CommandId::PreviousPage, &TMainForm::mniPreviousPage, "Pre&vious Page", nullptr, kNoKeys, false},
    {CommandId::NextPage, &TMainForm::mniNextPage, "&Next Page", nullptr, kNoKeys, false},
    {CommandId::LastPage, &TMainForm::mniLastPage, "&Last Page", nullptr, kNoKeys, false},
    {CommandId::ZoomLeftPage, &TMainForm::mniZoomLeftPage, "&Zoom Left Page", nullptr, kNoKeys, false},
    {CommandId::ZoomRightPage, &TMainForm::mniZoomRightPage, "Zoo&m Right Page", nullptr, kNoKeys, false},
    {CommandId::ShowToolBox, &TMainForm::mniShowToolBox, "Show ToolBox", nullptr, kNoKeys, true},
    {CommandId::AddPDF, &TMainForm::mniAddPDF, "Add &PDF", "Add PDF", QKeyCombination(Qt::Key_Insert), false},
    {CommandId::AddSWFFiles, &TMainForm::mniAddSWFFiles, "Add &SWF Files", nullptr, kNoKeys, false},
    {CommandId::AddImageFiles, &TMainForm::mniAddImageFiles, "Add &Image Files", nullptr, kNoKeys, false},
    {CommandId::SwitchPDF, &TMainForm::mniSwitchPDF, "&Replace Pages from PDF", nullptr, kNoKeys, false},
    {CommandId::Contents, &TMainForm::mniContents, "Table of &Contents", "Contents", Qt::CTRL | Qt::ALT | Qt::Key_C,
     false},
    {CommandId::Bookmarks, &TMainForm::mniBookmarks, "&Bookmarks", "Bookmark", Qt::CTRL | Qt::ALT | Qt::Key_B, false},
    {CommandId::Library, &TMainForm::mniLibrary, "&Library", nullptr, kNoKeys, false},
    {CommandId::AddAudio, &TMainForm::mniAddAudio, "Insert &Audio", "Add Audio", Qt::CTRL | Qt::ALT | Qt::Key_A, false},
    {CommandId::AddLink, &TMainForm::mniAddLink, "Insert &Link", "Add Link", Qt::CTRL | Qt::ALT | Qt::Key_K, false},
    {CommandId::AddVideo, &TMainForm::mniAddVideo, "Insert &Video", "Add Video", Qt::CTRL | Qt::ALT | Qt::Key_V, false},
    {CommandId::AddYouTubeVideo, &TMainForm::mniAddYouTubeVideo, "Insert &YouTube Video", nullptr, kNoKeys, false},
    {CommandId::AddFlash, &TMainForm::mniAddFlash, "Insert &Flash Animation (*.SWF)", nullptr, kNoKeys, false},
    {CommandId::AddButton, &TMainForm::mniAddButton, "Insert Bu&tton", "Button", kNoKeys, false},
    {CommandId::AddPicture, &TMainForm::mniAddPicture, "Insert P&icture", "Picture", kNoKeys, false},
    {CommandId::AddGallery, &TMainForm::mniAddGallery, "Insert &Gallery", nullptr, kNoKeys, false},
    {CommandId::Options, &TMainForm::mniOptions, "&Settings...", "Settings", kNoKeys, false},
    {CommandId::ShowTextLabel, &TMainForm::mniShowTextLabel, "Show &Text Label in Toolbar", nullptr, kNoKeys, true},
    {CommandId::ShowQuickStart, &TMainForm::mniShowQuickStart, "Show Welcome Screen", nullptr, kNoKeys, true},
    {CommandId::Help, &TMainForm::mniHelp, "&Help", "Help", QKeyCombination(Qt::Key_F1), false},
    {CommandId::FAQ, &TMainForm::mniFAQ, "&FAQ...", nullptr, kNoKeys, false},
    {CommandId::Lisence, &TMainForm::mniLisence, "&License...", nullptr, kNoKeys, false},
    {CommandId::Contactus, &TMainForm::mniContactus, "Contact us...", nullptr, kNoKeys, false},
    {CommandId::Homepage, &TMainForm::mniHomepage, "", nullptr, kNoKeys, false},  // its text comes with FormCreate
    {CommandId::About, &TMainForm::mniAbout, "", nullptr, kNoKeys, false},
};
// Only the count is checked, not the order or that each id appears once. A new CommandId needs
// both a row here and a handler in ConnectCommands, which checks the same count.
static_assert(std::size(kCommands) == CommandCount, "one row per command");

} // namespace

// The order matters. BuildCommands fills the mni fields that every later step puts into menus and
// bars. BuildMenus creates CoolBar1, which BuildCommandBar fills. ConnectCommands comes last
// because it finds the window's QMenu children as they are at that moment, and a menu made after
// it would not show tool tips.
void TMainForm::BuildControls()
{
    setWindowTitle(QStringLiteral("Quillora"));
    // Fixed pixel sizes: the opening size 959 by 659, and a floor of 645 by 600 that the user
    // cannot shrink below.
    resize(959, 659);
    setMinimumSize(645, 600);
    BuildCommands();
    BuildMenus();
    BuildCommandBar();
    BuildContextMenu();
    BuildClientPanels();
    BuildStatusBar();
    ConnectCommands();
}

// Each action has the window as its Qt parent, so the window owns and deletes it. Registering it
// lets Command(id) find it again by id.
void TMainForm::BuildCommands()
{
    for (const TCommandRow &row : kCommands) {
        auto *action = new QAction(QString::fromLatin1(row.text), this);
        if (row.barCaption)
            action->setIconText(QString::fromLatin1(row.barCaption));
        // Rows holding kNoKeys keep no shortcut, for example Save As and the page commands.
        if (row.keys != kNoKeys)
            action->setShortcut(QKeySequence(row.keys));
        action->setCheckable(row.checkable);
        // The menus stay without the command bar's pictures.
        action->setIconVisibleInMenu(false);
        // Registered before the field is set; both refer to the same action, so Command(id) and
        // the mni field are interchangeable afterwards.
        Commands.Register(row.id, action);
        this->*row.member = action;
    }
    // An exclusive group: checking Design, Preview or Publish unchecks the other two, so exactly
    // one mode shows as checked.
    ModeGroup = new QActionGroup(this);
    ModeGroup->setExclusive(true);
    for (QAction *a : {mniDesign, mniPreview, mniPublish})
        ModeGroup->addAction(a);
    // This only emits toggled, not triggered, and the handlers are not connected yet, so
    // btnDesignClick does not run here.
    mniDesign->setChecked(true);
}

// CoolBar1 is created here and holds the menu bar above the command bars. setNativeMenuBar(false)
// keeps the menus inside that widget instead of a platform-wide menu bar, so the layout built in
// BuildCommandBar holds on every platform.
void TMainForm::BuildMenus()
{
    CoolBar1 = new QWidget(this);
    CoolBar1->setObjectName("CoolBar1");
    ToolBar2 = new QMenuBar(CoolBar1);
    ToolBar2->setObjectName("ToolBar2");
    ToolBar2->setNativeMenuBar(false);

    mnuFile = ToolBar2->addMenu(QStringLiteral("&File"));
    mnuFile->addActions({mniNew, mniOpen});
    mnuOpenRecent = mnuFile->addMenu(QStringLiteral("Open &Recent"));
    // One hidden action per slot of the fixed-size mniOpenRecent array. An entry appears only once
    // something makes it visible, and ConnectCommands ties slot i to mniOpenRecent0Click(i).
    for (size_t i = 0; i < mniOpenRecent.size(); ++i) {
        mniOpenRecent[i] = new QAction(this);
        mniOpenRecent[i]->setVisible(false);
        mnuOpenRecent->addAction(mniOpenRecent[i]);
    }
    mnuFile->addSeparator();
    mnuFile->addActions({mniSave, mniSaveAs, mniCloseProject});
    mnuFile->addSeparator();
    mnuFile->addAction(mniClose);

    mnuEdit = ToolBar2->addMenu(QStringLiteral("&Edit"));
    mnuEdit->addActions({mniCopy, mniPaste, mniDelete});
    mnuEdit->addSeparator();
    mnuEdit->addActions({mniDeleteLeftPage, mniDeleteRightPage, mniPageOrder, mniEditViewText});

    mnuView = ToolBar2->addMenu(QStringLiteral("&View"));
    mnuView->addActions({mniDesign, mniPreview, mniPublish});
    mnuView->addSeparator();
    mnuView->addActions({mniFirstPage, mniPreviousPage, mniNextPage, mniLastPage});
    mnuView->addSeparator();
    mnuView->addActions({mniZoomLeftPage, mniZoomRightPage});
    mnuView->addSeparator();
    mnuView->addAction(mniShowToolBox);

    mnuInsert = ToolBar2->addMenu(QStringLiteral("&Insert"));
    mnuInsert->addActions({mniAddPDF, mniAddSWFFiles, mniAddImageFiles, mniSwitchPDF});
    mnuInsert->addSeparator();
    mnuInsert->addActions({mniContents, mniBookmarks, mniLibrary});
    mnuInsert->addSeparator();
    mnuInsert->addActions({mniAddAudio, mniAddLink, mniAddVideo, mniAddYouTubeVideo, mniAddFlash, mniAddButton,
                           mniAddPicture, mniAddGallery});

    mnuOptions = ToolBar2->addMenu(QStringLiteral("&Settings"));
    mnuOptions->addActions({mniOptions, mniShowTextLabel, mniShowQuickStart});

    mnuHelp = ToolBar2->addMenu(QStringLiteral("&Help"));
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

// Two fixed toolbars side by side under the menu bar. The buttons are the same actions as the menu
// items, so both run the same handler and share enabled and checked state.
void TMainForm::BuildCommandBar()
{
    ToolBar1 = new QToolBar(CoolBar1);
    ToolBar1Row2 = new QToolBar(CoolBar1);
    for (QToolBar *bar : {ToolBar1, ToolBar1Row2}) {
        bar->setMovable(false);
        bar->setFloatable(false);
        // Both rows use 32 by 32 pictures. The icons themselves come from ApplyImageList.
        bar->setIconSize(QSize(32, 32));
    }
    ToolBar1->addActions({mniNew, mniOpen, mniSave});
    ToolBar1->addSeparator();
    ToolBar1->addAction(mniAddPDF);
    ToolBar1->addSeparator();
    ToolBar1->addActions({mniContents, mniBookmarks, mniAddAudio, mniAddLink, mniAddVideo, mniAddButton, mniAddPicture});
    ToolBar1Row2->addActions({mniDesign, mniPreview, mniPublish});
    ToolBar1Row2->addSeparator();
    ToolBar1Row2->addAction(mniOptions);
    ToolBar1Row2->addSeparator();
    ToolBar1Row2->addAction(mniHelp);

    // The drop-downs hang on the buttons, not on the actions: an action with
    // a menu would be a submenu in the menu bar.
    dmnAddPDFMenu = new QMenu(this);
    // The drop-down holds the same actions as the Insert menu, each under its own caption here.
    AddActionWithCaption(dmnAddPDFMenu, mniAddSWFFiles, QStringLiteral("Add SWF Files"));
    AddActionWithCaption(dmnAddPDFMenu, mniAddImageFiles, QStringLiteral("Add Image Files"));
    AddActionWithCaption(dmnAddPDFMenu, mniSwitchPDF, QStringLiteral("&Replace Pages from PDF"));
    dmnAddVideoMenu = new QMenu(this);
    AddActionWithCaption(dmnAddVideoMenu, mniAddVideo, QStringLiteral("Add Video"));
    AddActionWithCaption(dmnAddVideoMenu, mniAddYouTubeVideo, QStringLiteral("Add YouTube Video"));
    AddActionWithCaption(dmnAddVideoMenu, mniAddFlash, QStringLiteral("Add Flash Animation (*.SWF)"));
    // widgetForAction gives the button the toolbar made for the action. If that is not a
    // QToolButton, the cast yields null and the button simply gets no drop-down.
    for (const auto &[action, menu] : {std::pair{mniAddPDF, dmnAddPDFMenu}, std::pair{mniAddVideo, dmnAddVideoMenu}})
        if (auto *b = qobject_cast<QToolButton *>(ToolBar1->widgetForAction(action))) {
            b->setMenu(menu);
            // MenuButtonPopup: pressing the button runs the action itself, and only its arrow
            // opens the menu. For example, Add PDF still adds a PDF when clicked.
            b->setPopupMode(QToolButton::MenuButtonPopup);
        }

    // The menu bar goes on top, and under it both toolbars sit in one row. The stretch pushes them
    // to the left edge.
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
    // CoolBar1 takes the main window's menu-bar place, so the toolbars stay fixed above the
    // central widget.
    setMenuWidget(CoolBar1);
}

// Shown at the right-click point by the handler set up in BuildClientPanels. It is only read when
// the popup is requested, so building it before or after the panels makes no difference.
void TMainForm::BuildContextMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addActions({mniAddPDF, mniAddSWFFiles, mniAddImageFiles});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({mniContents, mniBookmarks});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({mniAddAudio, mniAddLink, mniAddVideo, mniAddYouTubeVideo, mniAddFlash, mniAddButton,
                            mniAddPicture, mniAddGallery});
    PopupMenu1->addSeparator();
    // The same action as Previous Page, shown here under its own caption.
    AddActionWithCaption(PopupMenu1, mniPreviousPage, QStringLiteral("&Previouse Page"));
    PopupMenu1->addAction(mniNextPage);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(mniPreview);
    AddActionWithCaption(PopupMenu1, mniPublish, QStringLiteral("P&ublish"));
}

// Three panels stacked in one vertical layout. Only pnlDesign starts visible; Preview and Publish
// stay hidden until a mode switch shows one of them.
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
    // The scrolled content follows the viewport's size, so pnlBook can be placed at absolute
    // positions inside it.
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1Content = new QWidget;
    ScrollBox1->setWidget(ScrollBox1Content);
    ScrollBox1Content->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives a point local to ScrollBox1Content, while popup needs screen coordinates,
    // hence mapToGlobal.
    connect(ScrollBox1Content, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(ScrollBox1Content->mapToGlobal(p)); });
    designLayout->addWidget(ScrollBox1);

    // Children placed by the spread view; absolute positions in the scroll box.
    pnlBook = new QWidget(ScrollBox1Content);
    // Starts hidden: an untitled, empty book has no spread to show.
    pnlBook->setObjectName("pnlBook");
    pnlBook->hide();
    imgLeftPage = new QLabel(pnlBook);
    imgRightPage = new QLabel(pnlBook);
    for (QLabel *img : {imgLeftPage, imgRightPage}) {
        // Each page pixmap stretches to whatever size the spread view gives its label.
        img->setScaledContents(true);
        img->hide();
    }
    // The navigator bar lies over the view rather than in the scrolled
    // content: a zoomed page scrolls under it.
    pnlNavigatorBar = new QWidget(ScrollBox1->viewport());
    pnlNavigatorBar->setObjectName("pnlNavigatorBar");
    edtPageNumber = new QLineEdit(pnlNavigatorBar);
    pnlNavigatorBar->hide();

    // The welcome panel shares the scrolled content with pnlBook.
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

// Two fixed-width panels, 300 and 200 pixels, added left to right as StatusPanels[0] and [1]. In
// Qt, normal status-bar widgets can be covered by temporary messages, such as the status tips that
// SetCommandEnabled sets.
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

// Returns a new vector on each call. It holds Save, Save As, the structure editors, the insert
// commands, Show ToolBox and Paste, but not New, Open, navigation or the mode commands.
std::vector<QAction *> TMainForm::EditingActions() const
{
    return {mniSave, mniSaveAs, mniContents, mniBookmarks, mniLibrary,
            mniAddAudio, mniAddLink, mniAddVideo, mniAddYouTubeVideo, mniAddFlash, mniAddButton, mniAddPicture,
            mniAddGallery,
            mniDeleteLeftPage, mniDeleteRightPage, mniPageOrder, mniEditViewText, mniShowToolBox, mniPaste};
}

// A free function. When the action is enabled it clears both tips, so no stale reason remains;
// when disabled, whyNot shows as tool tip and status tip. An empty tool tip makes QAction fall
// back to its own text.
void SetCommandEnabled(QAction *action, bool enabled, const QString &whyNot)
{
    action->setEnabled(enabled);
    action->setToolTip(enabled ? QString() : whyNot);
    action->setStatusTip(enabled ? QString() : whyNot);
}

// Maps each CommandId to a member handler. One handler may serve several ids: Add PDF, Add SWF
// Files and Add Image Files all call btnAddPDFClick.
void TMainForm::ConnectCommands()
{
    const std::pair<CommandId, TCommandHandler> handlers[] = {
        // File
        {CommandId::New, &TMainForm::btnNewClick},
        {CommandId::Open, &TMainForm::btnOpenClick},
        {CommandId::Save, &TMainForm::btnSaveClick},
        {CommandId::SaveAs, &TMainForm::mniSaveAsClick},
        {CommandId::CloseProject, &TMainForm::mniCloseProjectClick},
        {CommandId::Exit, &TMainForm::mniCloseClick},
        // Edit
        {CommandId::Copy, &TMainForm::mniCopyClick},
        {CommandId::Paste, &TMainForm::mniPasteClick},
        {CommandId::Delete, &TMainForm::mniDeleteClick},
        {CommandId::DeleteLeftPage, &TMainForm::mniDeleteLeftPageClick},
        {CommandId::DeleteRightPage, &TMainForm::mniDeleteRightPageClick},
        {CommandId::PageOrder, &TMainForm::mniPageOrderClick},
        {CommandId::EditViewText, &TMainForm::mniEditViewTextClick},
        // View
        {CommandId::Design, &TMainForm::btnDesignClick},
        {CommandId::Preview, &TMainForm::btnPreviewClick},
        {CommandId::Publish, &TMainForm::btnPublishClick},
        {CommandId::FirstPage, &TMainForm::imgFirstPageClick},
        {CommandId::PreviousPage, &TMainForm::imgPreviousPageClick},
        {CommandId::NextPage, &TMainForm::imgNextPageClick},
        {CommandId::LastPage, &TMainForm::imgLastPageClick},
        {CommandId::ZoomLeftPage, &TMainForm::imgZoomLeftPageClick},
        {CommandId::ZoomRightPage, &TMainForm::imgZoomRightPageClick},
        {CommandId::ShowToolBox, &TMainForm::mniShowToolBoxClick},
        // Insert
        {CommandId::AddPDF, &TMainForm::btnAddPDFClick},
        {CommandId::AddSWFFiles, &TMainForm::btnAddPDFClick},
        {CommandId::AddImageFiles, &TMainForm::btnAddPDFClick},
        {CommandId::SwitchPDF, &TMainForm::dmnSwitchPDFClick},
        {CommandId::Contents, &TMainForm::btnContentsClick},
        {CommandId::Bookmarks, &TMainForm::btnBookmarkClick},
        {CommandId::Library, &TMainForm::mniLibraryClick},
        {CommandId::AddAudio, &TMainForm::btnAddAudioClick},
        {CommandId::AddLink, &TMainForm::btnAddLinkClick},
        {CommandId::AddVideo, &TMainForm::btnAddVideoClick},
        {CommandId::AddYouTubeVideo, &TMainForm::dmnAddYouTubeVideoClick},
        {CommandId::AddFlash, &TMainForm::btnAddPictureClick},
        {CommandId::AddButton, &TMainForm::btnAddButtonClick},
        {CommandId::AddPicture, &TMainForm::btnAddPictureClick},
        {CommandId::AddGallery, &TMainForm::mniAddGalleryClick},
        // Settings
        {CommandId::Options, &TMainForm::btnOptionsClick},
        {CommandId::ShowTextLabel, &TMainForm::mniShowTextLabelClick},
        {CommandId::ShowQuickStart, &TMainForm::mniShowQuickStartClick},
        // Help
        {CommandId::Help, &TMainForm::btnHelpClick},
        {CommandId::FAQ, &TMainForm::mniFAQClick},
        {CommandId::Lisence, &TMainForm::mniLisenceClick},
        {CommandId::Contactus, &TMainForm::mniContactusClick},
        {CommandId::Homepage, &TMainForm::mniHomepageClick},
        {CommandId::About, &TMainForm::mniAboutClick},
    };
    // As with kCommands, only the count is checked. A duplicated id would leave another command
    // with no handler, yet still compile.
    static_assert(std::size(handlers) == CommandCount, "one handler per command");
    for (const auto &[id, handler] : handlers) {
        QAction *a = Command(id);
        // The lambda copies the member pointer and ignores triggered's bool argument. With the
        // window as context object, the connection ends when the window is destroyed.
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    }
    // i is captured by value, so recent-file slot 2 calls mniOpenRecent0Click(2) however the loop
    // goes on.
    for (int i = 0; i < int(mniOpenRecent.size()); ++i)
        connect(mniOpenRecent[i], &QAction::triggered, this, [this, i] { mniOpenRecent0Click(i); });
    // Menus show the tips too, so that a greyed item says why.
    for (QMenu *menu : findChildren<QMenu *>())
        menu->setToolTipsVisible(true);
}

// Gives icons to the sixteen command-bar actions by slot of ImageList1. The fields must already be
// set by BuildCommands. Menus stay without these icons because BuildCommands turned off
// setIconVisibleInMenu.
void TMainForm::ApplyImageList()
{
    const std::pair<QAction *, TToolImage> uses[] = {
        {mniNew, tiNew}, {mniOpen, tiOpen}, {mniSave, tiSave}, {mniAddPDF, tiAddPDF},
        {mniContents, tiContents}, {mniBookmarks, tiBookmark}, {mniAddAudio, tiAudio}, {mniAddLink, tiLink},
        {mniAddVideo, tiVideo}, {mniAddButton, tiButton}, {mniAddPicture, tiPicture}, {mniDesign, tiDesign},
        {mniPreview, tiPreview}, {mniPublish, tiPublish}, {mniOptions, tiSettings}, {mniHelp, tiHelp}};
    for (const auto &[action, slot] : uses)
        action->setIcon(ImageList1[slot]);
}
