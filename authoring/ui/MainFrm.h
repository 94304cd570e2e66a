// The main window: menus, command bar, status bar and the three client
// panels, holding the open book. The widgets are built in MainFrmUi.cpp; the
// shell's own handlers are in MainFrm.cpp; commands of other modules are
// declared here and defined in their own MainFrm*.cpp files.
#pragma once

#include "book/BookDocument.h"
#include "book/BookView.h"
#include "book/ObjectKeys.h"
#include "book/ObjectPlacement.h"
#include "pages/BookMedia.h"
#include "pages/VideoDialogModel.h"
#include "publishing/PublishChoices.h"
#include "publishing/PublishPipeline.h"
#include "ui/ActionRegistry.h"

#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QPixmap;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollArea;
class QStatusBar;
class QToolBar;
class QToolButton;
class THintControl;
class TRotatabledLabel;
class TSelection;
class TStatusPanel;
class PlayerControl;
struct BookConfigContext;
class ProjectLifecycle;
class TImportSession;
class TObjectDialogs;
class TObjectControl;
class QMouseEvent;
struct TProjectCommands;

// Slots of ImageList1, the command bar's pictures.
enum TToolImage {
    tiNew, tiOpen, tiSave, tiAddPDF, tiContents, tiBookmark, tiAudio, tiLink, tiVideo,
    tiButton, tiPicture, tiDesign, tiPreview, tiPublish, tiSettings, tiHelp, ToolImageCount
};

class TMainForm : public QMainWindow
{
    Q_OBJECT

public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // The start-up error (the untitled folder could not be made); empty when fine.
    const QString &CreateError() const { return FCreateError; }

    // ---- the open book and the window's own state ----
    BookDocument Book;
    BookView View;  // the spread shown and the zoom
    int FNavigatorTop = 0;
    int FMouseDownY = 0;
    QList<QWidget *> FAudioIcons, FLinkPanels, FVideoIcons, FButtonIcons, FGalleryIcons;
    QList<TRotatabledLabel *> FBookmarkLabels;
    std::unique_ptr<TSelection> FObjectSelection;
    QPointer<THintControl> FHintBalloon;
    int FNextLinkLeft = 100, FNextLinkTop = 120;
    int FNextVideoLeft = 0, FNextVideoTop = 0;
    int FNextButtonLeft = 0, FNextButtonTop = 0;
    int FNextGalleryLeft = 0, FNextGalleryTop = 0;
    bool FCreatingLinkPanels = false, FCreatingVideoIcons = false;
    bool FCreatingButtonIcons = false, FCreatingGalleryIcons = false;
    bool FInDoubleClick = false;
    QPointer<QWidget> FQuickStartForm;  // the quick-start form embedded in the welcome panel
    QPointer<QWidget> FPreviewPlayer;
    bool FFormShown = false;
    // The window's helpers, made at first use: the project life cycle
    // (MainFrmProject.cpp) and the import classes, a child object that
    // receives the window's messages (MainFrmImport.cpp).
    std::unique_ptr<TProjectCommands> FProjectCommands;
    TImportSession *FImportSession = nullptr;
    TImportSession &ImportSession();  // made at first use
    bool ImportRunning() const;        // an import of pages has begun and not ended
    // kAddRun while an ADD run's imports last, else kNoCommandLine: runs that
    // publish from the command line do so without the window.
    int CommandLineMode() const;

    // ---- controls ----
    QWidget *CoolBar1 = nullptr;        // holds the menu bar and the command bar rows
    QMenuBar *ToolBar2 = nullptr;       // the menu bar: "&File" .. "&Help"
    QToolBar *ToolBar1 = nullptr;       // command bar, first row
    QToolBar *ToolBar1Row2 = nullptr;   // command bar, second row (Design .. Help)
    QMenu *mnuFile = nullptr, *mnuEdit = nullptr, *mnuView = nullptr;
    QMenu *mnuInsert = nullptr, *mnuOptions = nullptr, *mnuHelp = nullptr;
    QMenu *mnuOpenRecent = nullptr;
    QMenu *PopupMenu1 = nullptr;        // context menu of the page view
    QMenu *dmnAddPDFMenu = nullptr;     // drop-down of the Add PDF button
    QMenu *dmnAddVideoMenu = nullptr;   // drop-down of the Add Video button
    QStatusBar *StatusBar1 = nullptr;   // its hint text: UpdateStatusHint
    TStatusPanel *StatusPanels[2] = {}; // the two panels of StatusBar1 (300 and 200 wide)
    QWidget *pnlDesign = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    QWidget *ScrollBox1Content = nullptr;
    QWidget *pnlBook = nullptr;
    QLabel *imgLeftPage = nullptr, *imgRightPage = nullptr;
    QWidget *pnlNavigatorBar = nullptr;
    QLineEdit *edtPageNumber = nullptr;
    QWidget *pnlGettingStart = nullptr;
    QLabel *imgGettingStart = nullptr;
    QLabel *lblAppName = nullptr;
    QCheckBox *ckbShowGettingStart = nullptr;  // "  Don't show this dialog again"
    QPushButton *btnOpen1 = nullptr, *btnNew1 = nullptr;  // "Open Project...", "New Project..."
    QPushButton *btnQuickStart = nullptr, *btnOpenHelpDocument = nullptr, *btnTutorials = nullptr;
    QPushButton *Label24 = nullptr;  // "Find more information from our website."
    QWidget *pnlPreview = nullptr;
    QWidget *pnlPublish = nullptr;
    QPushButton *btnPublishNow = nullptr;
    // The publish panel (MainFrmModes.cpp).
    QLineEdit *edtBookName = nullptr;
    QComboBox *cbxOutputFolder = nullptr;
    QCheckBox *ckbIncludeiPad = nullptr, *ckbIncludeOffline = nullptr, *ckbIncludeMacApp = nullptr;
    QCheckBox *cbxCreateEBook = nullptr, *cbxCreateEPub = nullptr, *cbxCreateMobi = nullptr;
    QCheckBox *cbxCustomIcon = nullptr;
    QLineEdit *edtIconFile = nullptr;
    QPushButton *btnSelectOutputFolder = nullptr, *btnSelectIconFile = nullptr;
    // Makes the preview's player control on its panel (the program: the web
    // view; tests: a fake). The control is also the widget shown. Empty: the
    // preview panel stays empty.
    std::function<PlayerControl *(QWidget *parent)> CreatePlayerControl;
    std::array<QIcon, ToolImageCount> ImageList1;

    // The commands, one action each, shown by the menus, the command bar
    // (its buttons: ToolBar1->widgetForAction(...)), the drop-downs, the page
    // view's pop-up menu and the Insert tool box alike. Each is named after
    // its menu item; Commands finds them by id.
    ActionRegistry Commands;
    QAction *Command(CommandId id) const { return Commands.Action(id); }
    // File menu.
    QAction *mniNew = nullptr, *mniOpen = nullptr, *mniSave = nullptr, *mniSaveAs = nullptr;
    QAction *mniCloseProject = nullptr, *mniClose = nullptr;  // mniClose is "&Exit"
    std::array<QAction *, 10> mniOpenRecent{};               // hidden until filled
    // Edit menu.
    QAction *mniCopy = nullptr, *mniPaste = nullptr, *mniDelete = nullptr;
    QAction *mniDeleteLeftPage = nullptr, *mniDeleteRightPage = nullptr;
    QAction *mniPageOrder = nullptr, *mniEditViewText = nullptr;
    // View menu; Design, Preview and Publish are one exclusive group.
    QAction *mniDesign = nullptr, *mniPreview = nullptr, *mniPublish = nullptr;
    QActionGroup *ModeGroup = nullptr;
    QAction *mniFirstPage = nullptr, *mniPreviousPage = nullptr, *mniNextPage = nullptr, *mniLastPage = nullptr;
    QAction *mniZoomLeftPage = nullptr, *mniZoomRightPage = nullptr, *mniShowToolBox = nullptr;
    // Insert menu.
    QAction *mniAddPDF = nullptr, *mniAddSWFFiles = nullptr, *mniAddImageFiles = nullptr, *mniSwitchPDF = nullptr;
    QAction *mniContents = nullptr, *mniBookmarks = nullptr, *mniLibrary = nullptr;
    QAction *mniAddAudio = nullptr, *mniAddLink = nullptr, *mniAddVideo = nullptr, *mniAddYouTubeVideo = nullptr;
    QAction *mniAddFlash = nullptr, *mniAddButton = nullptr, *mniAddPicture = nullptr, *mniAddGallery = nullptr;
    // Settings menu (checkable items toggle themselves before their handler runs).
    QAction *mniOptions = nullptr, *mniShowTextLabel = nullptr, *mniShowQuickStart = nullptr;
    // Help menu.
    QAction *mniHelp = nullptr, *mniFAQ = nullptr, *mniLisence = nullptr, *mniContactus = nullptr;
    QAction *mniHomepage = nullptr, *mniAbout = nullptr;

    // The commands EnableEditing switches on and off together.
    std::vector<QAction *> EditingActions() const;

    using TCommandHandler = void (TMainForm::*)();

    // ---- the shell (MainFrm.cpp) ----
    void FormShow();
    void FormResize();
    void FormClose();
    void FormDestroy();
    void mniShowTextLabelClick();
    void btnOptionsClick();
    void btnHelpClick();
    void mniFAQClick();
    void mniLisenceClick();
    void mniContactusClick();
    void mniHomepageClick();
    void mniAboutClick();
    void mniCloseClick();
    // Closes as Exit does but without the save question (the session ends,
    // SIGTERM): window settings are saved; an unchanged book ends as Exit
    // ends it, a changed one keeps its changes and their saved state for
    // the next start.
    void CloseWithoutQuestion();
    void mniShowToolBoxClick();
    void UpdateStatusHint(const QString &hint);
    void SaveWindowPlacement();
    void LoadWindowPlacement();
    // The frame the desktop draws around the window; none before it is framed.
    QMargins FrameMargins() const;
    void ApplyToolbarCaptions();
    void EnableEditing(bool enabled);
    // Every command whose state follows the window's situation (mode, import,
    // book, selection, clipboard, spread, changes) gets it with its tips.
    void UpdateCommandStates();
    bool FEditing = false;                          // what EnableEditing last said
    QString FClipboardText;                         // the clipboard's text since it last changed
    void LoadUiImages();
    void RemoveCropFolder();
    void SetStatusPanelText(int index, const QString &text);
    void UpdateBookStatus();                        // the first panel follows the page count

    // ---- commands and calls of other modules, each in its own MainFrm*.cpp file ----
    // Project life cycle (MainFrmProject.cpp).
    void SetModified(bool modified);
    [[nodiscard]] bool PrepareWorkingFolder(QString *errorText);  // false with "Create directory error!..." text
    void ClearUntitledProjectFolder();              // empties the untitled folder when it exists
    void LoadRecentProjects();
    void SaveRecentProjects();
    bool FormCloseQuery();                          // false keeps the window open
    void btnNewClick();
    void btnOpenClick();
    void btnSaveClick();
    void mniSaveAsClick();
    void mniCloseProjectClick();
    void mniOpenRecent0Click(int index);
    void LoadBookObjects();                         // appends the page-object records of the project file
    ProjectLifecycle &Lifecycle();                  // the book's life cycle: new, open, save, close, recent list
    void UpdateCaption();
    bool CloseProject();                            // false when the user cancelled
    void OpenProject(const QString &path);          // without asking
    void OpenProjectFromCommandLine();              // the project named by the first program argument
    void btnOpen2Click(int row);                    // the welcome panel's recent rows, 0 = btnOpen2
    void ShowRecentProjects();                      // menu items and welcome rows follow the recent list
    void ClearPageObjects();                        // selection, bookmark tabs and on-page controls
    void ObserveBook();                             // the window follows the book's open, close and pages
    void WriteObjectDocuments();                    // sounds, hotlinks, videos, buttons, slideshow in data/
    int RightPagePictureWidth() const;              // pixels of the design picture shown as the right page
    QSize RightPagePictureSize() const;             // its width and height; 0 x 0 without a page, -1 x -1 unreadable
    // Page deletion and structure dialogs.
    void mniDeleteLeftPageClick();
    void mniDeleteRightPageClick();
    void mniPageOrderClick();
    void mniEditViewTextClick();
    void btnContentsClick();
    void btnBookmarkClick();
    void mniLibraryClick();
    // Spread view (MainFrmView.cpp).
    QLabel *imgNavigatorBar = nullptr;  // the navigator bar's picture, behind its buttons
    QLabel *imgFirstPage = nullptr, *imgPreviousPage = nullptr, *imgNextPage = nullptr, *imgLastPage = nullptr;
    QLabel *imgZoomLeftPage = nullptr, *imgZoomRightPage = nullptr;
    QAction *edtPageNumberButton = nullptr;  // the page-number box's button
    void HookPageNumberBox();       // also builds the navigator bar and wires the page view
    // Shows the book after open or import (pages > 0): the left page stays and
    // the right one is paired with it; reload loads the page-object records.
    // The pages an import brought get the book's configuration written for
    // them; an opened book is shown as it was saved, without a write.
    enum class TBookShown { Imported, Opened };
    void ShowBook(int rightPage, bool reload, TBookShown shown = TBookShown::Imported);
    void GoToPage(int page);        // the spread that holds the page (clamped into the book)
    void ResetBookView();           // empty left picture hidden, right one shown, normal view laid out
    void UpdatePageNumberBox();
    void ShowBookmarkTabs();
    TRotatabledLabel *FindBookmarkTab(int page) const;
    void BookmarkTabClick(TRotatabledLabel *tab);
    void FreeBookmarkTabs();        // frees every tab and empties FBookmarkLabels
    void RefreshPageObjects();      // object controls rebuilt kind by kind for the shown pages
    void imgFirstPageClick();
    void imgPreviousPageClick();
    void imgNextPageClick();
    void imgLastPageClick();
    void imgZoomLeftPageClick();
    void imgZoomRightPageClick();
    void imgLeftPageDblClick();
    void imgRightPageDblClick();
    void imgRightPageMouseDown(const QPoint &pos);
    void ScrollBox1Resize();
    // Lays the spread out again for the view as it is now (its size, the
    // tool box over it, the window's place on the screen) and moves the
    // page objects along when the pages moved.
    void LayOutSpreadView();
    void ScrollBox1ConstrainedResize();
    bool ScrollBox1MouseWheel(int wheelDelta);  // true when it scrolled
    void edtPageNumberEnter();
    void edtPageNumberExit();
    void edtPageNumberButtonClick();
    bool edtPageNumberKeyPress(int key);        // true when the key was used up
    void imgNavigatorButtonMouseMove(QLabel *button);  // the hover handlers of the six buttons
    void imgNavigatorBarMouseMove();
    // Modes.
    void btnDesignClick();
    void btnPreviewClick();
    void btnPublishClick();
    void LoadPublishOptions();                      // the publish panel's choices
    void btnPublishNowClick();
    void lblEMailClick();  // the maker's page on viewing a publication on mobile devices
    void cbxOutputFolderEnter();                    // the drop-down refilled from RecentDestPath
    void UpdatePublishChoiceBoxes();                // the EPUB/MOBI and icon boxes follow their switches
    void btnSelectOutputFolderClick();              // opens in the suggested folder, made when missing
    void btnSelectIconFileClick();                  // opens in [Main] LastPath and remembers the folder
    TBookPlace PublishBookPlace() const;            // where the open book lies, for the folder suggestions
    void BuildPublishPanel(QWidget *panel);
    void ShowMode(QWidget *panel);                  // shows one of the three mode panels
    PlayerControl *PreviewPlayer() const;
    void FreePreviewPlayer();                       // stops and drops the preview player
    // Welcome panel (MainFrmWelcome.cpp).
    void CenterWelcomePanel();
    void mniShowQuickStartClick();
    void ckbShowGettingStartClick();
    void ShowWelcomePicture(const QPixmap &picture);
    void ShowEmbeddedQuickStart();                  // when none is embedded yet
    void CloseEmbeddedQuickStart();
    void btnQuickStartClick();                      // the quick-start form as a dialog
    void btnTutorialsClick();
    void Label24Click();
    // Insert tool box (MainFrmToolBox.cpp).
    void ShowInsertToolBox();
    void HideInsertToolBox();
    // Imports and command-line runs (MainFrmImport.cpp).
    void btnAddPDFClick();
    void dmnSwitchPDFClick();
    void FilesDropped(const QStringList &files);
    void RunCommandLine();
    // Ends the program from a command-line run: status and reason (stderr).
    void EndCommandLineRun(int status, const QString &reason);
    // The exit status a command-line run ended the program with (0 otherwise).
    int CommandLineStatus() const { return FCommandLineStatus; }
    // What the last publish command made, or why it made nothing.
    const TPublishResult &LastPublishResult() const { return FPublishResult; }
    // Page objects.
    void btnAddAudioClick();
    void btnAddLinkClick();
    void btnAddVideoClick();
    void dmnAddYouTubeVideoClick();
    void btnAddButtonClick();
    void btnAddPictureClick();
    void mniAddGalleryClick();
    void mniCopyClick();
    void mniPasteClick();
    void mniDeleteClick();
    bool FormKeyDown(QKeyEvent *event);             // true when the key was used up
    // What the media commands and dialogs use to convert and download
    // (MainFrmMediaCommands.cpp); empty: the converter window and the
    // online preview download. Tests put their own here.
    MediaConvertFunction ConvertMedia;
    TOnlineThumbnailMaker DownloadVideoPreview;
    MediaConvertFunction MediaConverter() const;
    TMediaServices VideoServices();                 // copies and converts into content/videos/
    // Tells a preview that did not come; false when the command ends (no assets folder).
    bool ShowVideoPreviewResult(TVideoPreviewResult result, const QString &errorText);
    // The on-page editor (MainFrmObjects.cpp) and its commands
    // (MainFrmObjectCommands.cpp).
    std::shared_ptr<TObjectDialogs> ObjectDialogs;  // the double-click dialogs
    SpreadGeometry ObjectView() const;              // the two page pictures as the placement needs them
    QList<QWidget *> &ObjectControls(ObjectKind kind);
    // The control of the record (made, or refreshed when it exists); null for
    // none (an audio icon that exists, a gallery whose preview is missing).
    QWidget *CreateObjectControl(ObjectKind kind, int id, bool select);
    // Puts a control at its kind's height among the page's objects.
    void StackObjectControl(TObjectControl *control);
    void ShowObjectControls(ObjectKind kind);
    void FreeObjectControls(ObjectKind kind);
    void ObjectWriteBack(QWidget *control);         // the control's place and size into its record
    void ObjectMouseDown(QWidget *control, QMouseEvent *event);
    void ObjectDblClick(QWidget *control);
    void LinkPanelMouseMove(QWidget *panel);
    void DeleteSelectedObjects();
    void NudgeSelection(NudgeProperty property, int step);
    void imgLeftPageClick();                        // a click on the empty book area
    void RestoreLinkColors();                       // link areas back to their roll-out colours
    // New objects from the add commands (MainFrmObjectAdd.cpp). Each takes
    // the record over, gives it the shown page (a sound keeps the page its
    // caller set), the kind's next place, its size and the next Id, appends
    // it, makes its control selected and marks the book changed. False when
    // nothing was added: no page shown, or a gallery preview that could not
    // be copied into the book.
    bool AddAudioRecord(std::unique_ptr<TAudioInfo> audio);
    bool AddLinkRecord(std::unique_ptr<TLinkInfo> link);
    bool AddVideoRecord(std::unique_ptr<TVideoInfo> video);
    bool AddButtonRecord(std::unique_ptr<TButtonInfo> button);
    bool AddPictureRecord(std::unique_ptr<TButtonInfo> picture);  // ButtonType 5, a third of the page wide
    bool AddGalleryRecord(std::unique_ptr<TGalleryInfo> gallery);
    // Copies the collage named by ThumbnialFileName into content/images/ under
    // a new "gallerythumb-" name, which ThumbnialFileName then holds. False
    // when the copy failed (an unmakeable folder is also told in a box).
    bool CopyGalleryPreview(TGalleryInfo &gallery);
    // Copies the gallery's pictures into content/images/ once, each under a
    // free name (book/GalleryPictures.h); false, told in a box, when one
    // cannot be copied.
    bool CopyGalleryPictures(TGalleryInfo &gallery);
    // Runs a step that may bring media files into the book folder
    // (EditBookMedia, book/MediaUse.h): what it brings goes again with "No"
    // and when it changed nothing. A saved state that cannot be taken is told
    // in a box. Whether the book was changed.
    bool EditMedia(const std::function<bool()> &edit);
    // A folder of the book made when missing; false after the error box
    // "Create directory error!" with the folder.
    bool ForceBookFolder(const QString &folder);
    // Settings dialog.
    bool ShowSettingsDialog(const QString &settingsFile);  // true on OK
    // Book configuration (MainFrmBookConfig.cpp): bookinfo.xml, copyright.xml,
    // sounds, language and theme of the book folder from the book's settings.
    // The start page; a failure is shown and leaves the start page as it was.
    QString WriteBookConfig(const QString &bookInfoFile);
    void WritePlayerDocuments();                    // data/documents.js anew, after the documents changed
    QString BookTitle();                            // the book's name as the player shows it
    BookConfigContext BookContext();                // what the book configuration writers need

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void moveEvent(QMoveEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    void FormCreate();
    // MainFrmUi.cpp
    void BuildControls();
    void BuildCommands();
    void BuildMenus();
    void BuildCommandBar();
    void BuildContextMenu();
    void BuildClientPanels();
    void BuildStatusBar();
    void BuildWelcomePanel(QWidget *parent);  // MainFrmWelcome.cpp
    void ConnectCommands();
    void UpdateDocumentCommands();  // Help, FAQ and License need their shipped documents, Contact us and Homepage their addresses
    void ApplyImageList();

    QString FCreateError;
    bool FClosingWithoutQuestion = false;
    int FCommandLineStatus = 0;
    TPublishResult FPublishResult;
};

// The tips of a command that is not built yet.
inline constexpr char NotAvailableYet[] = "Not available yet";

// Enables a command, or disables it with why it cannot run as its tool tip
// and status tip (an enabled command gets its plain tips back).
void SetCommandEnabled(QAction *action, bool enabled, const QString &whyNot);

// The one main window (null before it is created).
extern TMainForm *MainForm;

// The crop work folder (emptied when the main window closes).
QString CropWorkFolder();

// The frame the desktop draws around a window; none before it is framed.
QMargins FrameMarginsOf(const QWidget &window);
