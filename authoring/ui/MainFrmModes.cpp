// Design, preview and publish modes: the three panels, the preview player
// and the publish panel with its Publish Now command.
#include "ui/MainFrm.h"

#include "book/BookConfig.h"
#include "book/ImportSettings.h"
#include "book/MakerInfo.h"
#include "book/PagesXml.h"
#include "book/PlayerDocumentsScript.h"
#include "book/ProjectLifecycle.h"
#include "book/Prompter.h"
#include "book/ThemeImport.h"
#include "common/AppPaths.h"
#include "common/Folders.h"
#include "common/IniFile.h"
#include "common/OutsideAddress.h"
#include "common/PlayerControl.h"
#include "ui/HintControl.h"
#include "publishing/PublishChoices.h"
#include "publishing/PublishRequest.h"
#include "publishing/PublishService.h"
#include "ui/PublishFrm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A link out of the previewed book: a web page goes to the browser, as Help
// does, an e-mail address to the desktop's mail program; nothing else.
void OpenOutsideOfBook(const QUrl &url)
{
    // Anything IsOutsideAddress rejects is ignored, so a link inside the book never leaves the
    // player.
    if (!IsOutsideAddress(url))
        return;
    if (IsMailAddress(url))
        prompter().OpenUrl(url);
    else
        prompter().OpenInBrowser(url);
}

// The same message is shown when Preview or Publish is chosen on a book with no pages.
const QString kEmptyBook = QStringLiteral("This book is empty now. \r\n\r\n"
                                          "Please click \"Add PDF\" button to load PDF or images first.");

} // namespace

// Creates the publish panel's widgets and stores them in the window's fields. Until this runs,
// edtBookName and the other publish fields are unset, which is why BookTitle and the importer's
// name hooks test edtBookName. The panel ends by setting the boxes' enabled states once.
void TMainForm::BuildPublishPanel(QWidget *panel)
{
    auto *group = new QGroupBox(QStringLiteral("Publish"), panel);
    auto *form = new QFormLayout;
    edtBookName = new QLineEdit(group);
    edtBookName->setObjectName("edtBookName");
    cbxOutputFolder = new QComboBox(group);
    cbxOutputFolder->setObjectName("cbxOutputFolder");
    cbxOutputFolder->setEditable(true);
    cbxOutputFolder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    btnSelectOutputFolder = new QPushButton(QStringLiteral("..."), group);
    auto *outputRow = new QHBoxLayout;
    outputRow->addWidget(cbxOutputFolder);
    outputRow->addWidget(btnSelectOutputFolder);
    form->addRow(QStringLiteral("Book Name:"), edtBookName);
    form->addRow(QStringLiteral("Output Folder:"), outputRow);

    // Makes a check box inside the group with an object name and tooltip. Tests and settings can
    // then find it by name.
    const auto box = [group](const char *name, const QString &caption, const QString &hint) {
        auto *b = new QCheckBox(caption, group);
        b->setObjectName(name);
        b->setToolTip(hint);
        return b;
    };
    ckbIncludeiPad = box("ckbIncludeiPad", "Include Mobile Support (for iPad/iPhone/Android...)",
                         "You can get the offline version from \"offline\" subfolder under your output folder.");
    ckbIncludeOffline = box("ckbIncludeOffline", "Create Self-Running Offline Edition for Linux",
                            "You will get the offline version from \"offline\" subfolder under your output folder.");
    ckbIncludeMacApp = box("ckbIncludeMacApp", "Create Self-Executed Package for Mac OS X (.APP format)",
                           "You will get the app package from \"offline\" subfolder under your output folder.");
    cbxCreateEBook = box("cbxCreateEBook", "Create EBook", "Create .epub and .mobi for ebook readers");
    cbxCreateEPub = box("cbxCreateEPub",
                        "ePub (for most readers, including iBook, Kobo, Nook, BeBook, PocketBook and more)",
                        "Create .epub for iBook, Kobo, Nook, BeBook...");
    cbxCreateMobi = box("cbxCreateMobi", "Kindle (.mobi)", "Create .mobi for Kindle");
    cbxCustomIcon = box("cbxCustomIcon", "Custom Icon:", QString());
    edtIconFile = new QLineEdit(group);
    btnSelectIconFile = new QPushButton(QStringLiteral("..."), group);
    auto *iconRow = new QHBoxLayout;
    iconRow->addWidget(cbxCustomIcon);
    iconRow->addWidget(new QLabel(QStringLiteral("Icon File:"), group));
    iconRow->addWidget(edtIconFile);
    iconRow->addWidget(btnSelectIconFile);
    auto *choices = new QVBoxLayout;
    // The six choice boxes stack in this order, with the icon row under them.
    for (QCheckBox *b : {ckbIncludeiPad, ckbIncludeOffline, ckbIncludeMacApp, cbxCreateEBook, cbxCreateEPub, cbxCreateMobi})
        choices->addWidget(b);
    choices->addLayout(iconRow);
    form->addRow(choices);
    auto *note = new QLabel(QStringLiteral(
        "If you select \"Create Self-Running Offline Edition for Linux\", a single self-running offline program "
        "will be created besides the online version. You can get the program file from \"offline\" subfolder under "
        "your output folder."), group);
    note->setWordWrap(true);
    form->addRow(note);
    btnPublishNow = new QPushButton(QStringLiteral("&Publish Now"), group);
    btnPublishNow->setObjectName("btnPublishNow");
    form->addRow(btnPublishNow);
    auto *lblEMail = new QLabel(QStringLiteral("<a href=\"#\">How to view your publication on mobile device?</a>"), group);
    lblEMail->setObjectName("lblEMail");
    lblEMail->setTextFormat(Qt::RichText);
    lblEMail->setCursor(Qt::PointingHandCursor);
    connect(lblEMail, &QLabel::linkActivated, this, [this] { lblEMailClick(); });
    form->addRow(lblEMail);
    // The mobile-viewing link is hidden when the maker information names no page to open.
    lblEMail->setVisible(!ReadMakerInfo().MobileViewingPage.isEmpty());  // the maker's page may not be set
    group->setLayout(form);
    auto *outer = new QVBoxLayout(panel);
    outer->addWidget(group);
    outer->addStretch();

    // Only these four boxes enable or disable others, so only they recompute the enabled states.
    // The iPad, ePub and Mobi boxes gate nothing.
    for (QCheckBox *b : {ckbIncludeOffline, ckbIncludeMacApp, cbxCreateEBook, cbxCustomIcon})
        connect(b, &QCheckBox::toggled, this, [this] { UpdatePublishChoiceBoxes(); });
    // Unchecking Create EBook also clears ePub and Kindle. The two disabled boxes then never stay
    // checked.
    connect(cbxCreateEBook, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) {
            cbxCreateEPub->setChecked(false);
            cbxCreateMobi->setChecked(false);
        }
    });
    connect(btnPublishNow, &QPushButton::clicked, this, &TMainForm::btnPublishNowClick);
    connect(btnSelectOutputFolder, &QPushButton::clicked, this, &TMainForm::btnSelectOutputFolderClick);
    connect(btnSelectIconFile, &QPushButton::clicked, this, &TMainForm::btnSelectIconFileClick);
    // The window's own event filter receives the output combo box's events.
    cbxOutputFolder->installEventFilter(this);
    UpdatePublishChoiceBoxes();
}

TBookPlace TMainForm::PublishBookPlace() const
{
    return {Book.ProjectFile(), Book.ProjectFolder(), Book.LastSourceFile(), GetPersonalFolder()};
}

void TMainForm::btnSelectOutputFolderClick()
{
    // The picker starts from a folder derived from the typed output text, the book's place and the
    // typed book name. A cancelled picker leaves the combo box unchanged.
    const QString start = OutputPickerStartFolder(cbxOutputFolder->currentText(), PublishBookPlace(),
                                                  edtBookName->text());
    const QString chosen = prompter().BrowseFolder(
        QStringLiteral("Please select an output folder where your publication will be stored."), start);
    if (!chosen.isEmpty())
        cbxOutputFolder->setCurrentText(chosen);
}

void TMainForm::btnSelectIconFileClick()
{
    // The icon picker shares the remembered folder [Main] LastPath with the
    // other picture pickers.
    const QString programIni = ProgramIniPath();
    const QStringList files =
        prompter().OpenFiles(QStringLiteral("Select Icon File"), ThemePickerStartFolder(programIni, GetPersonalFolder()),
                             QStringLiteral("Icon Files (*.ico)"), false);
    // Only the first chosen file is used, and it must be an existing regular file.
    if (files.isEmpty() || !QFileInfo(files.first()).isFile())
        return;
    edtIconFile->setText(files.first());
    RememberThemePickerFolder(programIni, files.first());
}

// A custom icon applies only to the offline or Mac package. For example, with Offline checked and
// Custom Icon unchecked, the box is enabled but the icon field and its button are not. ePub and
// Kindle follow Create EBook.
void TMainForm::UpdatePublishChoiceBoxes()
{
    const bool package = ckbIncludeOffline->isChecked() || ckbIncludeMacApp->isChecked();
    cbxCustomIcon->setEnabled(package);
    const bool icon = package && cbxCustomIcon->isChecked();
    edtIconFile->setEnabled(icon);
    btnSelectIconFile->setEnabled(icon);
    cbxCreateEPub->setEnabled(cbxCreateEBook->isChecked());
    cbxCreateMobi->setEnabled(cbxCreateEBook->isChecked());
}

void TMainForm::LoadPublishOptions()
{
    const TPublishChoices c = ReadPublishChoices(IniFile(ProgramIniPath()));
    ckbIncludeOffline->setChecked(c.CreateOfflineVersion);
    ckbIncludeMacApp->setChecked(c.CreateMacApp);
    cbxCustomIcon->setChecked(c.CustomIcon);
    edtIconFile->setText(c.IconFileName);
    cbxCreateEBook->setChecked(c.CreateEBook);
    // ePub and Kindle are checked only when Create EBook was also stored as checked. This keeps
    // the rule the toggled handler enforces.
    cbxCreateEPub->setChecked(c.CreateEBook && c.CreateEPub);
    cbxCreateMobi->setChecked(c.CreateEBook && c.CreateMobi);
    ckbIncludeiPad->setChecked(c.CreateiPadVersion);
    UpdatePublishChoiceBoxes();
}

// Refills the drop-down list with the remembered output folders while keeping the typed text.
// clear() would otherwise wipe the current text, so it is saved first and put back.
void TMainForm::cbxOutputFolderEnter()
{
    const QString text = cbxOutputFolder->currentText();
    cbxOutputFolder->clear();
    cbxOutputFolder->addItems(RecentOutputFolders(IniFile(ProgramIniPath())));
    cbxOutputFolder->setCurrentText(text);
}

void TMainForm::ShowMode(QWidget *panel)
{
    // Exactly one panel is left visible. The command states are refreshed next because they read
    // whether the design panel is shown.
    for (QWidget *p : {pnlDesign, pnlPreview, pnlPublish})
        p->setVisible(p == panel);
    UpdateCommandStates();
    (panel == pnlDesign ? mniDesign : panel == pnlPreview ? mniPreview : mniPublish)->setChecked(true);
}

PlayerControl *TMainForm::PreviewPlayer() const
{
    // The preview player is held as a widget. The cast gives null when nothing is held or the
    // widget is not a player.
    return dynamic_cast<PlayerControl *>(FPreviewPlayer.data());
}

void TMainForm::FreePreviewPlayer()
{
    // Playback is stopped before the widget is deleted.
    if (PlayerControl *player = PreviewPlayer())
        player->StopPlay();
    delete FPreviewPlayer.data();
}

void TMainForm::btnDesignClick()
{
    // Editing comes back only when there are pages to edit.
    if (Book.PageCount() > 0)
        EnableEditing(true);
    FreePreviewPlayer();
    ShowMode(pnlDesign);
}

void TMainForm::btnPreviewClick()
{
    // With no pages, the Design menu item is checked again and a message explains why the preview
    // does not open.
    if (Book.PageCount() <= 0) {
        mniDesign->setChecked(true);
        prompter().MessageBox(kEmptyBook, windowTitle(), TMsgButtons::Ok, TMsgIcon::Information);
        return;
    }
    delete FHintBalloon.data();
    const QString settingsFile = ImportSettingsFile(Book);
    // pages.xml is rewritten on every preview, so the player sees the latest page list.
    WritePagesXml(Book, settingsFile, Book.DataFolder() + "pages.xml");
    // An unsaved project gets its object documents and bookinfo.xml written straight into the data
    // folder, and the start page comes from that write. A saved, modified project asks the user
    // first; answering No previews without saving.
    if (Book.ProjectFile().isEmpty()) {
        WriteObjectDocuments();
        Book.SetStartPage(WriteBookConfig(Book.DataFolder() + "bookinfo.xml"));
    } else if (Book.Modified() &&
               prompter().MessageBox(QStringLiteral("The project %1 has changed.\r\n\r\nDo you want to save the changes?")
                                         .arg(QFileInfo(Book.ProjectFile()).fileName()),
                                     windowTitle(), TMsgButtons::YesNo, TMsgIcon::Warning) == TMsgResult::Yes) {
        Lifecycle().SaveProject();
    }
    // Player pages opened from disk read the documents from this script.
    QString error;
    // A failed script write is reported, but the preview still opens.
    if (!WritePlayerDocumentsScript(Book.ProjectFolder(), &error))
        prompter().MessageBox(error, windowTitle(), TMsgButtons::Ok, TMsgIcon::Error);
    FreePreviewPlayer();
    ShowMode(pnlPreview);
    EnableEditing(false);
    // Without a player factory the preview panel stays empty. The mode has still switched and
    // editing is off.
    if (!CreatePlayerControl)
        return;
    PlayerControl *player = CreatePlayerControl(pnlPreview);
    // The player must also be a widget, or nothing is shown and FPreviewPlayer stays cleared.
    auto *widget = dynamic_cast<QWidget *>(player);
    if (!widget)
        return;
    FPreviewPlayer = widget;
    // The layout is created on the first preview and reused after that.
    if (!pnlPreview->layout())
        new QVBoxLayout(pnlPreview);
    pnlPreview->layout()->setContentsMargins(0, 0, 0, 0);
    pnlPreview->layout()->addWidget(widget);
    widget->show();
    player->SetOutsideOpener(OpenOutsideOfBook);
    // For example, project folder "/books/a/" and start page "3" give "/books/a/main.html?page=3".
    player->SetMovie(Book.ProjectFolder() + "main.html?page=" + Book.StartPage());
    player->Play();
    widget->setFocus();
}

void TMainForm::btnPublishClick()
{
    if (Book.PageCount() <= 0) {
        mniDesign->setChecked(true);
        prompter().MessageBox(kEmptyBook, windowTitle(), TMsgButtons::Ok, TMsgIcon::Information);
        return;
    }
    FreePreviewPlayer();
    delete FHintBalloon.data();
    ShowMode(pnlPublish);
    EnableEditing(false);
    // An empty book name is filled from the source or project file. For example, "Report.v2.pdf"
    // gives "Report.v2", since completeBaseName drops only the last suffix.
    if (edtBookName->text().isEmpty())
        edtBookName->setText(QFileInfo(Book.ProjectFile().isEmpty() ? Book.LastSourceFile() : Book.ProjectFile())
                                 .completeBaseName());
    // A suggested output folder is filled in only when none is typed, so a chosen folder survives
    // mode changes.
    if (cbxOutputFolder->currentText().isEmpty())
        cbxOutputFolder->setCurrentText(SuggestOutputFolder(PublishBookPlace(), edtBookName->text(), ProgramIniPath()));
    edtBookName->setFocus();
}

void TMainForm::btnPublishNowClick()
{
    // The result is cleared first, so a run that stops early leaves only its error text.
    FPublishResult = {};
    // Records the error text, moves focus to the given field when it is enabled, and shows the
    // message under the application title.
    const auto fail = [this](const QString &text, QWidget *focus) {
        FPublishResult.ErrorText = text;
        if (focus && focus->isEnabled())
            focus->setFocus();
        prompter().MessageBox(text, ApplicationTitle(), TMsgButtons::Ok, TMsgIcon::Error);
    };
    const QString bookName = edtBookName->text();
    QString output = cbxOutputFolder->currentText();
    if (bookName.isEmpty())
        return fail(QStringLiteral("Please specify a book name."), edtBookName);
    if (output.isEmpty())
        return fail(QStringLiteral("Please select an output folder where your publication will be stored."),
                    cbxOutputFolder);
    // The choices as the boxes show them: the same step as a run without a
    // window. The icon is refused before the output folder is asked about.
    TPublishChoices c;
    c.CreateOfflineVersion = ckbIncludeOffline->isChecked();
    c.CreateMacApp = ckbIncludeMacApp->isChecked();
    c.CustomIcon = cbxCustomIcon->isChecked();
    c.IconFileName = edtIconFile->text();
    c.CreateiPadVersion = ckbIncludeiPad->isChecked();
    c.CreateEBook = cbxCreateEBook->isChecked();
    c.CreateEPub = cbxCreateEPub->isChecked();
    c.CreateMobi = cbxCreateMobi->isChecked();
    QString iconFile, iconError;
    // The icon is checked before the output folder. A bad icon therefore fails before any folder
    // is created.
    if (!PublishIconFile(c, &iconFile, &iconError))
        return fail(iconError, edtIconFile);
    output = IncludeTrailingSlash(output);
    if (!QFileInfo(output).isDir()) {
        // Declining to create the folder returns without an error text or a remembered folder.
        if (prompter().MessageBox(
                QStringLiteral("Directory does not exist!\r\n\r\n'%1'\r\n\r\nDo you want to create it?").arg(output),
                windowTitle(), TMsgButtons::YesNo, TMsgIcon::Warning) != TMsgResult::Yes)
            return;
        QString reason;
        if (!MakeFolderPath(output, &reason))
            return fail(QStringLiteral("Create directory error!\r\n\r\n\"%1\": %2").arg(ExcludeTrailingSlash(output), reason),
                        nullptr);
    }
    TPublishServiceRequest request;
    request.Book = &Book;
    request.BookName = bookName;
    request.OutputFolder = output;
    request.Choices = c;
    request.CommandLineMode = CommandLineMode();
    request.BookConfig = BookContext();
    request.PageWidth = RightPagePictureWidth();
    // The publish dialog shows the progress, takes the cancel and the result.
    request.Run = [this](const TPublishOptions &options, const TPublishHooks &hooks) {
        TPublishResult result;
        ShowPublish(options, hooks, this, &result);
        return result;
    };
    QString error;
    // A failed publish puts focus on the icon field, and nothing is remembered.
    if (!PublishBook(request, &FPublishResult, &error))
        return fail(error, edtIconFile);

    // The folder and the choices are remembered after every run, cancelled too.
    const QString folderText = cbxOutputFolder->currentText();
    IniFile programIni(ProgramIniPath());
    RememberOutputFolder(programIni, folderText);
    WritePublishChoices(programIni, c);
    // A saved project also keeps its own last output folder and choices.
    if (!Book.ProjectFile().isEmpty()) {
        IniFile project(Book.ProjectFile());
        project.WriteString("Options", "LastOutputFolder", folderText);
        WritePublishChoices(project, c);
    }
}

// Opens the mobile-viewing page named in the maker information.
void TMainForm::lblEMailClick() { OpenMakerAddress(ReadMakerInfo().MobileViewingPage); }
