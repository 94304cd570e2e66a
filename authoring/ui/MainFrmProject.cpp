// The main window's project commands: New, Open, Save, Save As, Close
// Project, the recent projects in the File menu and on the welcome panel,
// the caption and the close question. The work is done by ProjectLifecycle;
// this file wires it to the window's controls.
#include "ui/MainFrm.h"

#include "book/BookConfigContextOf.h"
#include "book/MakerInfo.h"
#include "book/PageObjectXml.h"
#include "book/ProjectLifecycle.h"
#include "book/Prompter.h"
#include "book/WelcomePanelLayout.h"
#include "common/AppPaths.h"
#include "common/Folders.h"
#include "common/IniFile.h"
#include "ui/ProjectCommands.h"
#include "ui/Selection.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace {

// The welcome list's label font (8-point sans serif) measures the labels.
int WelcomeLabelWidth(const QString &text)
{
    // This must stay the same font that ShowRecentProjects gives each lblOpen, because
    // ShortenPathForLabel measures with it: a path shortened to fit this width must also fit the
    // label that shows it.
    QFont font(QStringLiteral("Sans Serif"), 8);
    return QFontMetrics(font).horizontalAdvance(text);
}

// Menu texts treat "&" as the mnemonic mark.
QString MenuText(const QString &path)
{
    // The parameter is const, so a copy is edited. Each "&" is doubled, so "A&B" becomes "A&&B",
    // which the menu shows as one literal ampersand instead of underlining B.
    QString text = path;
    return text.replace('&', QStringLiteral("&&"));
}

} // namespace

ProjectLifecycle &TMainForm::Lifecycle()
{
    // The commands and their hooks are built on the first call only. Every later call returns the
    // same lifecycle, so the hooks below are installed once.
    if (FProjectCommands)
        return FProjectCommands->Life;

    FProjectCommands = std::make_unique<TProjectCommands>(Book);
    TProjectCommands *commands = FProjectCommands.get();
    ProjectHooks &h = commands->Life.hooks;
    // Each hook captures this: the lifecycle reaches back into this window for captions, previews,
    // writing and loading.
    h.CaptionChanged = [this](const QString &caption) {
        setWindowTitle(caption);
        SetApplicationTitle(caption);
    };
    // The player is freed only when one exists.
    h.StopPreview = [this] {
        if (FPreviewPlayer)
            FreePreviewPlayer();
    };
    // The object documents are written first. The hook's result is only that of the book config. A
    // failed object document is reported by WriteObjectDocuments with its own message and does not
    // fail the hook.
    h.WriteDataDocuments = [this] {
        WriteObjectDocuments();
        return WriteBookConfig(Book.DataFolder() + "bookinfo.xml");
    };
    h.RecentListChanged = [this] { ShowRecentProjects(); };
    // A fresh context is built on each call, so it takes the left page picture's position and the
    // window title as they are at load time.
    h.ObjectLoadContext = [this] {
        PageObjectLoadContext context;
        context.audioIconOrigin = imgLeftPage->pos();
        context.warningCaption = windowTitle();
        context.readHotlinksXml = [this](BookDocument &book) { ReadHotlinksXml(book, RightPagePictureWidth()); };
        return context;
    };
    h.EmbeddedQuickStart = [this](bool show) {
        if (show)
            ShowEmbeddedQuickStart();
        else
            CloseEmbeddedQuickStart();
    };
    return commands->Life;
}

// ---- the window follows the book ---------------------------------------------

void TMainForm::ObserveBook()
{
    connect(&Book, &BookDocument::opened, this, [this] {
        // The output folder comes from the project file's Options section, and is empty when
        // LastOutputFolder is absent. The book is then shown from page 1.
        cbxOutputFolder->setCurrentText(IniFile(Book.ProjectFile()).ReadString("Options", "LastOutputFolder", QString()));
        edtBookName->setText(Book.BookName());
        ShowBook(1, false, TBookShown::Opened);
        FormResize();
    });
    connect(&Book, &BookDocument::closed, this, [this] {
        edtBookName->clear();
        // The controls go first: their records are gone with the book.
        ClearPageObjects();
        // The view state is reset before ResetBookView runs, so that call works on the empty view.
        View = BookView();
        ResetBookView();
        btnDesignClick();
        CenterWelcomePanel();
        pnlGettingStart->setVisible(mniShowQuickStart->isChecked());
        pnlBook->hide();
        edtPageNumber->hide();
        pnlNavigatorBar->hide();
        UpdateBookStatus();
    });
    connect(&Book, &BookDocument::pagesChanged, this, [this] { UpdateBookStatus(); });
    connect(&Book, &BookDocument::modifiedChanged, this, [this] { UpdateCommandStates(); });
    // The clipboard is read when it changes, not at every state update: on a
    // desktop another program may own it and answer slowly.
    const auto takeClipboard = [this] { FClipboardText = QGuiApplication::clipboard()->text(); };
    // Read once at start, so FClipboardText holds the current text before the first change signal.
    takeClipboard();
    // Command states are refreshed because they may depend on the new clipboard text.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this, takeClipboard] {
        takeClipboard();
        UpdateCommandStates();
    });
}

// ---- caption and changed mark ------------------------------------------------

void TMainForm::SetModified(bool modified) { Lifecycle().SetModified(modified); }
void TMainForm::UpdateCaption() { Lifecycle().UpdateCaption(); }

// ---- working folder ---------------------------------------------------------

bool TMainForm::PrepareWorkingFolder(QString *errorText) { return Lifecycle().PrepareWorkingFolder(errorText); }

void TMainForm::ClearUntitledProjectFolder()
{
    const QString folder = Lifecycle().UntitledProjectFolder();
    // The contents are cleared only when the path is a folder. The two rmdir calls then fail
    // quietly while anything is left.
    if (QFileInfo(folder).isDir())
        ClearFolder(folder);
    // The emptied folder and the program's own folder around it go too when
    // nothing else is left in them (rmdir takes only an empty folder).
    QDir().rmdir(folder);
    // The trailing slash is removed first, so path() yields the parent: "/x/app/untitled/" becomes
    // "/x/app/untitled", whose path is "/x/app".
    QDir().rmdir(QFileInfo(ExcludeTrailingSlash(folder)).path());
}

// ---- commands ---------------------------------------------------------------

bool TMainForm::CloseProject() { return Lifecycle().CloseProject(); }
void TMainForm::OpenProject(const QString &path) { Lifecycle().OpenProject(path); }
void TMainForm::OpenProjectFromCommandLine() { Lifecycle().OpenProjectFromCommandLine(QCoreApplication::arguments().mid(1)); }
bool TMainForm::FormCloseQuery() { return Lifecycle().CanClose(); }

void TMainForm::btnNewClick()
{
    // A refused close, for example at the save question, leaves the open book as it is.
    if (!CloseProject())
        return;
    EnableEditing(false);
    // After the close, editing is off and the Add PDF command starts the new book.
    btnAddPDFClick();
}

void TMainForm::btnOpenClick() { Lifecycle().OpenProjectDialog(); }
void TMainForm::btnSaveClick() { Lifecycle().SaveProject(); }
void TMainForm::mniSaveAsClick() { Lifecycle().SaveProjectAs(); }

void TMainForm::mniCloseProjectClick()
{
    if (CloseProject())
        EnableEditing(false);
}

void TMainForm::mniOpenRecent0Click(int index)
{
    const QStringList &entries = Lifecycle().Recent().Entries();
    // An index outside the list does nothing: with 3 entries, index 3 is ignored.
    if (index >= 0 && index < entries.size())
        Lifecycle().OpenRecentProject(entries[index]);
}

// Welcome rows and menu items share one index, so row 0 opens the same project as the first recent
// menu item.
void TMainForm::btnOpen2Click(int row) { mniOpenRecent0Click(row); }

// ---- recent projects --------------------------------------------------------

void TMainForm::SaveRecentProjects() { Lifecycle().SaveRecentProjects(); }
void TMainForm::LoadRecentProjects() { Lifecycle().LoadRecentProjects(); }

void TMainForm::ShowRecentProjects()
{
    const QStringList &entries = Lifecycle().Recent().Entries();
    for (int i = 0; i < int(mniOpenRecent.size()); ++i) {
        // Menu items with no entry are hidden and emptied, so the menu shows just as many items as
        // there are entries.
        mniOpenRecent[i]->setVisible(i < entries.size());
        mniOpenRecent[i]->setText(i < entries.size() ? MenuText(entries[i]) : QString());
    }
    TProjectCommands *commands = FProjectCommands.get();
    if (!commands)
        return;
    for (int i = 0; i < int(commands->Rows.size()); ++i) {
        TRecentRow &row = commands->Rows[i];
        // Row widgets are made lazily and only for rows that have an entry. Rows made earlier keep
        // their widgets and are hidden below when the list shrinks.
        if (!row.btnOpen) {
            if (i >= entries.size())
                continue;
            const QRect place = welcomepanel::RowRect(i);
            row.btnOpen = new QToolButton(pnlGettingStart);
            // Names count from 2, so row 0 makes btnOpen2, imgOpen2 and lblOpen2.
            row.btnOpen->setObjectName(QStringLiteral("btnOpen%1").arg(i + 2));
            row.btnOpen->setAutoRaise(true);
            row.btnOpen->setGeometry(place);
            connect(row.btnOpen, &QToolButton::clicked, this, [this, i] { btnOpen2Click(i); });
            row.imgOpen = new QLabel(pnlGettingStart);
            row.imgOpen->setObjectName(QStringLiteral("imgOpen%1").arg(i + 2));
            row.imgOpen->setPixmap(style()->standardIcon(QStyle::SP_FileIcon).pixmap(16, 16));
            // The 16-pixel icon sits 2 pixels in and 3 down. The label starts 22 pixels in, to the
            // right of it.
            row.imgOpen->setGeometry(place.left() + 2, place.top() + 3, 16, 16);
            // The icon and label are made after the button and lie over it. Letting mouse events
            // through means a click on them still reaches btnOpen.
            row.imgOpen->setAttribute(Qt::WA_TransparentForMouseEvents);
            row.lblOpen = new QLabel(pnlGettingStart);
            row.lblOpen->setObjectName(QStringLiteral("lblOpen%1").arg(i + 2));
            row.lblOpen->setFont(QFont(QStringLiteral("Sans Serif"), 8));
            row.lblOpen->setGeometry(place.adjusted(22, 0, 0, 0));
            row.lblOpen->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        const bool shown = i < entries.size();
        row.btnOpen->setToolTip(shown ? entries[i] : QString());
        // The label gets a shortened path that fits its width. The full path is in the button's
        // tooltip.
        row.lblOpen->setText(shown ? ShortenPathForLabel(entries[i], WelcomeLabelWidth) : QString());
        for (QWidget *w : {static_cast<QWidget *>(row.btnOpen), static_cast<QWidget *>(row.imgOpen),
                           static_cast<QWidget *>(row.lblOpen)})
            w->setVisible(shown);
    }
}

// ---- page objects -----------------------------------------------------------

void TMainForm::LoadBookObjects() { Lifecycle().LoadBookObjects(); }

void TMainForm::ClearPageObjects()
{
    // The selection is checked for null here before it is cleared.
    if (FObjectSelection)
        FObjectSelection->Clear();
    FreeBookmarkTabs();
    // The controls of every object kind are deleted, not only those on the shown pages.
    for (const ObjectKind kind : AllObjectKinds)
        FreeObjectControls(kind);
    UpdateCommandStates();
}

int TMainForm::RightPagePictureWidth() const { return RightPagePictureSize().width(); }

// The size is derived from the book and the current view state, not from the shown picture widget.
QSize TMainForm::RightPagePictureSize() const { return RightPageDesignSize(Book, View); }

void TMainForm::WriteObjectDocuments()
{
    // A failed document stays as it was; the user learns the player will
    // not show the latest objects.
    QString error;
    // WritePageObjectDocuments fills the error text, which is shown under the window title.
    if (!WritePageObjectDocuments(Book, Book.DataFolder(), RightPagePictureWidth(), &error))
        prompter().MessageBox(error, windowTitle(), TMsgButtons::Ok, TMsgIcon::Error);
}
