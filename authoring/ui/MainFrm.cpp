// The main window's own handlers: creation, showing, resizing, closing,
// window placement, the command bar's labels and pictures, the editing
// switch and the Help and Settings menu commands.
#include "ui/MainFrm.h"

#include "book/BookStatusText.h"
#include "book/MakerInfo.h"
#include "book/Prompter.h"
#include "book/WindowPlacement.h"
#include "book/ImportSettings.h"
#include "common/AppPaths.h"
#include "common/Folders.h"
#include "common/IniFile.h"
#include "ui/AboutFrm.h"
#include "ui/HintControl.h"
#include "ui/ObjectDialogs.h"
#include "ui/ProgressFrm.h"
#include "ui/ProjectCommands.h"
#include "ui/RotatabledLabel.h"
#include "ui/Selection.h"
#include "ui/StatusPanel.h"
#include "ui/ToolBoxFrm.h"
#include "ui/UiImages.h"
#include "ui/WidgetPrompter.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <clocale>

TMainForm *MainForm = nullptr;

QString CropWorkFolder() { return UserDataFolder() + QStringLiteral("cropPDF/"); }

namespace {

// The status bar's first panel and the least the second one keeps.
constexpr int kStatusPanelWidth = 300;
constexpr int kSecondPanelMinimum = 220;

// Numbers everywhere in the process read and write with ".".
void UseDotDecimalSeparator()
{
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_NUMERIC, "C");
}

std::array<QIcon, ToolImageCount> BuiltInToolImages(const QStyle *style)
{
    const QStyle::StandardPixmap pictures[ToolImageCount] = {
        QStyle::SP_FileIcon, QStyle::SP_DialogOpenButton, QStyle::SP_DialogSaveButton,
        QStyle::SP_FileDialogNewFolder, QStyle::SP_FileDialogListView, QStyle::SP_FileDialogDetailedView,
        QStyle::SP_MediaVolume, QStyle::SP_FileLinkIcon, QStyle::SP_MediaPlay, QStyle::SP_DialogOkButton,
        QStyle::SP_DesktopIcon, QStyle::SP_FileDialogContentsView, QStyle::SP_MediaSeekForward,
        QStyle::SP_DriveNetIcon, QStyle::SP_ComputerIcon, QStyle::SP_DialogHelpButton};
    std::array<QIcon, ToolImageCount> icons;
    for (int i = 0; i < ToolImageCount; ++i)
        icons[i] = style->standardIcon(pictures[i]);
    return icons;
}

// The shipped documents of Help, FAQ and License (the help is an HTML
// folder: Linux desktops have no CHM viewer).
const QString kHelpFile = QStringLiteral("help/index.html");
const QString kFaqFile = QStringLiteral("faq.htm");
const QString kLicenseFile = QStringLiteral("license.txt");

bool ProgramFileExists(const QString &name) { return QFileInfo::exists(ProgramFolder() + name); }

// Opens a shipped document, its web pages in the browser and the others
// with the desktop's program; a missing file opens nothing and shows nothing.
void OpenProgramFile(const QString &name)
{
    if (!ProgramFileExists(name))
        return;
    const QUrl url = QUrl::fromLocalFile(ProgramFolder() + name);
    if (name.endsWith(QLatin1String(".html")) || name.endsWith(QLatin1String(".htm")))
        prompter().OpenInBrowser(url);
    else
        prompter().OpenUrl(url);
}

} // namespace

TMainForm::TMainForm(QWidget *parent)
    : QMainWindow(parent)
{
    if (!MainForm) {
        MainForm = this;
        SetProgressCommandsSwitch([this](bool enabled) {
            CoolBar1->setEnabled(enabled);
            pnlGettingStart->setEnabled(enabled);
            if (ToolBoxForm)
                ToolBoxForm->setEnabled(enabled);
        });
    }
    InstallWidgetPrompter();
    ObjectDialogs = std::make_shared<TObjectDialogs>(*this);
    ImageList1 = BuiltInToolImages(style());
    BuildControls();
    ApplyImageList();
    qApp->installEventFilter(this);  // key preview
    FormCreate();
}

TMainForm::~TMainForm()
{
    qApp->removeEventFilter(this);
    FormDestroy();
    if (MainForm == this) {
        MainForm = nullptr;
        SetProgressCommandsSwitch({});
    }
}

void TMainForm::FormCreate()
{
    QCoreApplication::processEvents();
    // (Qt paints every widget double-buffered: nothing to switch on here.)
    UseDotDecimalSeparator();

    FQuickStartForm = nullptr;
    FFormShown = false;
    FCreatingLinkPanels = FCreatingVideoIcons = FCreatingButtonIcons = FCreatingGalleryIcons = false;
    ObserveBook();
    SetModified(false);

    UpdateBookStatus();
    setAcceptDrops(true);
    FObjectSelection = std::make_unique<TSelection>(pnlBook);
    // A moved control is shown afresh, so a link area blends over its new background.
    connect(FObjectSelection.get(), &TSelection::DragEnded, this, [](QWidget *control) {
        control->hide();
        control->show();
    });
    UpdateCommandStates();  // Copy and Delete wait for a selection

    if (!PrepareWorkingFolder(&FCreateError))
        return;

    FNavigatorTop = 0;
    FNextVideoLeft = FNextVideoTop = 0;
    FNextButtonLeft = FNextButtonTop = 0;
    FNextLinkLeft = 100;
    FNextLinkTop = 120;
    // The document starts untitled: it has no project file yet.
    Book.SetLastSourceFile(QString());
    Book.SetStartPage(QStringLiteral("1"));
    // The untitled book's source PDF as the settings hold it now; later
    // writes of other runs do not change it (see LoadLastSourceFileName).
    QString lastSourcePdf;
    LoadLastSourceFileName(ProgramIniPath(), lastSourcePdf);

    mniHomepage->setText(QStringLiteral("Visit Homepage"));
    mniAbout->setText(QStringLiteral("About Quillora"));
    // The application's hints arrive as status-tip events (see event()).
    EnableEditing(false);
    UpdateDocumentCommands();
    HookPageNumberBox();
    LoadUiImages();
}

void TMainForm::FormShow()
{
    QCoreApplication::processEvents();
    UpdateDocumentCommands();  // again: a document may have come since the window was made
    LoadWindowPlacement();
    LoadRecentProjects();
    SetApplicationTitle(windowTitle());
    lblAppName->setText(ProductNameAndVersion());
    CenterWelcomePanel();
    pnlGettingStart->setVisible(mniShowQuickStart->isChecked());
    FFormShown = true;
    if (QCoreApplication::arguments().size() > 1)
        RunCommandLine();
}

void TMainForm::FormResize()
{
    SetStatusPanelText(0, StatusPanels[0]->text());
    CenterWelcomePanel();
    RefreshPageObjects();
}

void TMainForm::FormClose()
{
    SaveWindowPlacement();
    SaveRecentProjects();
    RemoveCropFolder();
}

void TMainForm::FormDestroy()
{
    UseDotDecimalSeparator();
    ClearUntitledProjectFolder();
    qDeleteAll(FBookmarkLabels);
    FBookmarkLabels.clear();
    ClearPageObjectRecords(Book.EditObjects());
    FObjectSelection.reset();  // before the controls it may still hold
    for (QList<QWidget *> *controls : {&FAudioIcons, &FLinkPanels, &FVideoIcons, &FButtonIcons, &FGalleryIcons}) {
        qDeleteAll(*controls);
        controls->clear();
    }
    delete FHintBalloon;
}

void TMainForm::LoadWindowPlacement()
{
    const IniFile ini(ProgramIniPath());
    const QScreen *screen = QGuiApplication::primaryScreen();
    TWindowPlacement p = ReadWindowPlacement(ini, screen ? screen->size() : QSize());
    // The frame is known once the desktop has framed the window; before
    // that, a title bar of the style's height is kept on the screen.
    QMargins frame = FrameMargins();
    if (frame.isNull())
        frame.setTop(style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
    if (screen)
        p = KeepTitleBarOnScreen(p, screen->availableGeometry(), frame);
    // The inside's place and size: as SaveWindowPlacement reads them.
    setGeometry(p.Left, p.Top, p.Width, p.Height);
    if (p.Maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    mniShowTextLabel->setChecked(ReadShowTextLabel(ini));
    const bool welcome = ReadShowWelcomeScreen(ini);
    mniShowQuickStart->setChecked(welcome);
    {
        // The box mirrors the item, without its handler's warning.
        const QSignalBlocker quiet(ckbShowGettingStart);
        ckbShowGettingStart->setChecked(!welcome);
    }
    LoadPublishOptions();
    ApplyToolbarCaptions();
}

void TMainForm::SaveWindowPlacement()
{
    IniFile ini(ProgramIniPath());
    TWindowPlacement p;
    const QScreen *shownOn = screen();
    p.Maximized = isMaximized() || (shownOn && FillsWorkArea(frameGeometry(), shownOn->availableGeometry()));
    // The inside, without the frame: setGeometry puts it back exactly.
    const QRect inside = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    p.Left = inside.x();
    p.Top = inside.y();
    p.Width = inside.width();
    p.Height = inside.height();
    WriteWindowPlacement(ini, p);
}

QMargins FrameMarginsOf(const QWidget &window)
{
    const QRect outside = window.frameGeometry(), inside = window.geometry();
    return QMargins(inside.left() - outside.left(), inside.top() - outside.top(), outside.right() - inside.right(),
                    outside.bottom() - inside.bottom());
}

QMargins TMainForm::FrameMargins() const { return FrameMarginsOf(*this); }

void TMainForm::ApplyToolbarCaptions()
{
    const bool labels = mniShowTextLabel->isChecked();
    for (QToolBar *bar : {ToolBar1, ToolBar1Row2}) {
        bar->setToolButtonStyle(labels ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        for (QAction *a : bar->actions()) {
            QWidget *button = bar->widgetForAction(a);
            if (!qobject_cast<QToolButton *>(button))
                continue;
            if (labels) {
                button->setMinimumSize(0, 0);
                button->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            } else {
                button->setFixedSize(ToolButtonSizeNoLabels, ToolButtonSizeNoLabels);
            }
        }
    }
}

void TMainForm::mniShowTextLabelClick()
{
    // The item has toggled itself already.
    IniFile ini(ProgramIniPath());
    WriteShowTextLabel(ini, mniShowTextLabel->isChecked());
    ApplyToolbarCaptions();
}

void TMainForm::UpdateStatusHint(const QString &hint)
{
    const QString text = StatusHintText(hint);
    if (text.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(text);
}

void TMainForm::SetStatusPanelText(int index, const QString &text)
{
    if (index < 0 || index >= 2)
        return;
    StatusPanels[index]->SetText(text);
    if (index == 0) {
        // 300 pixels, wider when its text needs it and the window has room;
        // beyond that the text ends in dots and shows whole as the tip.
        const int room = std::max(kStatusPanelWidth, width() - kSecondPanelMinimum);
        StatusPanels[0]->setFixedWidth(std::clamp(StatusPanels[0]->WidthFor(text), kStatusPanelWidth, room));
        StatusPanels[1]->setFixedWidth(std::max(0, width() - StatusPanels[0]->width() - 20));
    }
}

void TMainForm::UpdateBookStatus() { SetStatusPanelText(0, BookStatusText(Book.PageCount(), ImportRunning())); }

void TMainForm::EnableEditing(bool enabled)
{
    FEditing = enabled;
    UpdateCommandStates();
    if (enabled)
        ShowInsertToolBox();
    else
        HideInsertToolBox();
    mniShowToolBox->setChecked(enabled);
}

void TMainForm::mniShowToolBoxClick()
{
    // The item has toggled itself already: it was checked when it is not now.
    if (!mniShowToolBox->isChecked()) {
        HideInsertToolBox();
        mniShowToolBox->setChecked(false);
    } else {
        ShowInsertToolBox();
        mniShowToolBox->setChecked(true);
    }
}

void TMainForm::LoadUiImages()
{
    const QString folder = UiImageFolder();
    if (!QFileInfo(folder).isDir())
        return;  // the built-in pictures stay
    const QImage welcome(folder + "welcome.bmp");
    if (!welcome.isNull())
        ShowWelcomePicture(QPixmap::fromImage(welcome));
    const QImage publish(folder + "publish.bmp");
    if (!publish.isNull())
        btnPublishNow->setIcon(QIcon(QPixmap::fromImage(publish)));
    const QList<QImage> pictures = LoadPictureSlots(folder, ToolImageFileNames());
    for (int i = 0; i < ToolImageCount && i < pictures.size(); ++i)
        ImageList1[i] = pictures[i].isNull() ? QIcon() : QIcon(QPixmap::fromImage(pictures[i]));
    ApplyImageList();
}

void TMainForm::RemoveCropFolder()
{
    const QString folder = CropWorkFolder();
    if (QFileInfo(folder).isDir())
        ClearFolder(folder);
}

void TMainForm::UpdateDocumentCommands()
{
    const std::pair<QAction *, QString> uses[] = {
        {mniHelp, kHelpFile}, {mniFAQ, kFaqFile}, {mniLisence, kLicenseFile}};
    for (const auto &[action, file] : uses)
        SetCommandEnabled(action, ProgramFileExists(file), QString::fromLatin1(NotAvailableYet));
    const TMakerInfo maker = ReadMakerInfo();
    SetCommandEnabled(mniContactus, !maker.SupportEmail.isEmpty(), QString::fromLatin1(NoMakerAddress));
    SetCommandEnabled(mniHomepage, !maker.HomePage.isEmpty(), QString::fromLatin1(NoMakerAddress));
}

void TMainForm::btnHelpClick() { OpenProgramFile(kHelpFile); }

void TMainForm::mniFAQClick() { OpenProgramFile(kFaqFile); }

void TMainForm::mniLisenceClick() { OpenProgramFile(kLicenseFile); }

void TMainForm::mniContactusClick()
{
    const QString address = ReadMakerInfo().SupportEmail;
    if (!address.isEmpty())
        prompter().OpenUrl(QUrl(QStringLiteral("mailto:") + address));
}

void TMainForm::mniHomepageClick() { OpenMakerAddress(ReadMakerInfo().HomePage); }

void TMainForm::mniAboutClick() { ShowAbout(); }

void TMainForm::mniCloseClick() { close(); }

bool TMainForm::event(QEvent *e)
{
    if (e->type() == QEvent::StatusTip) {
        UpdateStatusHint(static_cast<QStatusTipEvent *>(e)->tip());
        return true;
    }
    return QMainWindow::event(e);
}

bool TMainForm::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == cbxOutputFolder && e->type() == QEvent::FocusIn)
        cbxOutputFolderEnter();
    // Key preview: the window sees each key once, before the control that has
    // the focus (a key passed on to parents reaches this filter again).
    if (e->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(watched);
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : this;
        if (w && w == target && w->window() == this && FormKeyDown(static_cast<QKeyEvent *>(e)))
            return true;
    }
    return QMainWindow::eventFilter(watched, e);
}

void TMainForm::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    if (!FFormShown)
        FormShow();
}

void TMainForm::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    FormResize();
}

// The tool box floats over the view at its own place on the screen: where
// the window now lies, it may cover more or less of the pages. (A desktop
// that maximises the window resizes it first and moves it after.)
void TMainForm::moveEvent(QMoveEvent *e)
{
    QMainWindow::moveEvent(e);
    LayOutSpreadView();
}

void TMainForm::CloseWithoutQuestion()
{
    // Nothing changed: the end is Exit's, which asks nothing then and leaves
    // no saved state behind. Changes stay for the next start to offer back.
    if (!Book.Modified())
        Lifecycle().CanClose();
    FClosingWithoutQuestion = true;
    close();
}

void TMainForm::closeEvent(QCloseEvent *e)
{
    if (!FClosingWithoutQuestion && !FormCloseQuery()) {
        e->ignore();
        return;
    }
    FormClose();
    e->accept();
}

void TMainForm::dragEnterEvent(QDragEnterEvent *e)
{
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent *e)
{
    QStringList files;
    for (const QUrl &url : e->mimeData()->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    e->acceptProposedAction();
    if (!files.isEmpty())
        FilesDropped(files);
}
