/*
 * Builds the publish dialog, which runs the publishing pipeline and then becomes its result view.
 * showEvent queues WMStartPublish once, so the run starts after the window is on screen. The
 * pipeline reports through this dialog as its IProgress, and ShowProgress processes events so
 * Cancel, Escape and a title-bar close reach btnOKClick and reject. While FRunning is set, those
 * two only set FCancelled. When the run ends, a cancelled result rejects the dialog; otherwise
 * ShowPublishResult reveals the labels and buttons that fit the outcome. ShowPublish runs the
 * dialog modally and copies the result out.
 */
#include "ui/PublishFrm.h"

#include "book/Prompter.h"
#include "common/AppPaths.h"
#include "ui/MainFrm.h"
#include "ui/MobrixFrm.h"
#include "ui/UiImages.h"
#include "ui/UploadFrm.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// A location of the result view: blue, and a hand over it, as it opens on a click.
QLabel *LocationLabel(QWidget *parent)
{
    // The palette's WindowText colour is the one a QLabel draws its text with.
    auto *label = new QLabel(parent);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(p);
    label->setCursor(Qt::PointingHandCursor);
    label->setWordWrap(true);
    return label;
}

// The help page sits under the program folder. The button is enabled only if the file exists when
// the dialog is built, and a click checks again.
QString HelpFile() { return ProgramFolder() + QStringLiteral("help/index.html"); }

} // namespace

TPublishForm::TPublishForm(TPublishOptions options, TPublishHooks hooks, QWidget *parent)
    : QDialog(parent), m_options(std::move(options)), m_hooks(std::move(hooks))
{
    setWindowTitle(QStringLiteral("Publish"));
    setObjectName("PublishForm");
    Image1 = new QLabel(this);
    // Leaves room for the sunken panel frame around the 48-pixel logo.
    Image1->setFixedSize(48 + 4, 48 + 4);
    Image1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Image1->setAlignment(Qt::AlignCenter);
    const QPixmap logo(UiImageFolder() + QStringLiteral("logo48.ico"));
    // Falls back to the stock information icon when the logo file cannot be loaded.
    Image1->setPixmap(logo.isNull() ? style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48)
                                    : logo.scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    auto *group = new QGroupBox(this);
    auto *grid = new QVBoxLayout(group);
    Label1 = new QLabel(QStringLiteral("Publishing..."), group);
    Gauge1 = new QProgressBar(group);
    Gauge1->setRange(0, 100);
    Label2 = new QLabel(QStringLiteral("Location of your digital publication:"), group);
    Label3 = LocationLabel(group);
    Label4 = new QLabel(QStringLiteral("Location of offline version:"), group);
    Label5 = LocationLabel(group);
    // The dialog watches both location labels. eventFilter turns a left-button release on either
    // one into LocationLabelClick.
    for (QLabel *location : {Label3, Label5})
        location->installEventFilter(this);
    lblFailures = new QLabel(group);
    lblFailures->setWordWrap(true);
    lblFailures->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label6 = new QLabel(QStringLiteral(
        "To distribute your digital publication, please be sure to upload all the files and subfolders under the "
        "output folder to your website. To distribute the offline version, please copy these files and folders to "
        "your hard drives, USB drives or CD/DVD."), group);
    Label6->setWordWrap(true);
    Label7 = new QLabel(group);
    Label7->setWordWrap(true);
    // The result view starts hidden, and ShowPublishResult shows only the parts that fit the
    // outcome. Label6 is not in this list: it shows from the start and is hidden only when nothing
    // was published.
    for (QLabel *label : {Label2, Label3, Label4, Label5, Label7, lblFailures})
        label->hide();
    auto *results = new QHBoxLayout;
    btnViewFlipbook = new QPushButton(QStringLiteral("&View Book"), group);
    btnOpenFolder = new QPushButton(QStringLiteral("&Open Folder"), group);
    btnEBook = new QPushButton(QStringLiteral("&EBook"), group);
    btnUpload = new QPushButton(QStringLiteral("&Upload"), group);
    btnCreateApp = new QPushButton(QStringLiteral("&Create App"), group);
    for (QPushButton *b : {btnViewFlipbook, btnOpenFolder, btnEBook, btnUpload, btnCreateApp}) {
        b->hide();
        results->addWidget(b);
    }
    results->addStretch();
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, Gauge1, Label2, Label3, Label4, Label5, Label7,
                                                       lblFailures, Label6})
        grid->addWidget(w);
    grid->addLayout(results);

    // The bottom button starts as "Cancel", and during the run its click only sets FCancelled.
    // ShowPublishResult later renames it "Close".
    btnOK = new QPushButton(QStringLiteral("Cancel"), this);
    btnOK->setDefault(true);
    btnHelp = new QPushButton(QStringLiteral("&Help"), this);
    const bool hasHelp = QFileInfo::exists(HelpFile());
    btnHelp->setEnabled(hasHelp);
    btnHelp->setToolTip(hasHelp ? QString() : QString::fromLatin1(NotAvailableYet));
    auto *top = new QHBoxLayout;
    auto *logoColumn = new QVBoxLayout;
    logoColumn->addWidget(Image1);
    logoColumn->addStretch();
    top->addLayout(logoColumn);
    top->addWidget(group, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnOK);
    bottom->addWidget(btnHelp);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);
    resize(582, 328);

    connect(btnOK, &QPushButton::clicked, this, &TPublishForm::btnOKClick);
    connect(btnHelp, &QPushButton::clicked, this, &TPublishForm::btnHelpClick);
    const auto open = [](const QString &path) { prompter().OpenUrl(QUrl::fromLocalFile(path)); };
    // These lambdas read m_result when clicked, so they act on the finished run, and their buttons
    // appear only after it. OutputFolder is joined to names with no separator added, so it is
    // expected to end in one.
    connect(btnViewFlipbook, &QPushButton::clicked, this, [this] {
        prompter().OpenInBrowser(QUrl::fromLocalFile(m_result.OutputFolder + "index.html"));
    });
    connect(btnOpenFolder, &QPushButton::clicked, this, [this, open] { open(m_result.OutputFolder); });
    connect(btnEBook, &QPushButton::clicked, this, [this, open] { open(m_result.OutputFolder + "ebook"); });
    connect(btnUpload, &QPushButton::clicked, this,
            [this] { ShowUpload(m_result.OutputFolder, m_options.BookTitle, this); });
    connect(btnCreateApp, &QPushButton::clicked, this, [this] {
        CreateAppForPublication(m_options.IncludeMobile, m_result.OutputFolder, windowTitle(), this);
    });
}

bool TPublishForm::ShowProgress(const QString &text, int percent)
{
    if (!text.isEmpty())
        Label1->setText(text);
    // An empty text keeps the previous step text. The percent is clamped, so 120 shows as 100 and
    // -5 shows as 0.
    Gauge1->setValue(std::clamp(percent, 0, 100));
    // Processing events here is what lets a Cancel click or a close request reach the dialog
    // during the run.
    LetEventsRun();
    return true;
}

void TPublishForm::LetEventsRun()
{
    QCoreApplication::processEvents();
}

void TPublishForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!FStarted) {
        FStarted = true;
        // The run starts once the window is on screen.
        QMetaObject::invokeMethod(this, &TPublishForm::WMStartPublish, Qt::QueuedConnection);
    }
}

void TPublishForm::WMStartPublish()
{
    // FRunning brackets the run, so reject and btnOKClick only request cancellation while it
    // lasts. The pipeline gets this dialog as its progress and reads Cancelled through it.
    FRunning = true;
    TPublishPipeline pipeline(m_options, m_hooks, this);
    m_result = pipeline.Run();
    FRunning = false;
    // FRunning is already false, so reject really closes the dialog, and no result view is shown.
    if (m_result.Cancelled) {
        reject();
        return;
    }
    ShowPublishResult();
}

void TPublishForm::ShowPublishResult()
{
    Gauge1->hide();
    btnOK->setText(QStringLiteral("Close"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    // Not published covers both a refusal and a failure. Only ErrorText is shown, and the
    // distribution advice in Label6 is hidden.
    if (!m_result.Published) {
        // A refusal or failure: no location and no advice on handing out a publication.
        Label1->setText(QStringLiteral("Your book has not been published."));
        lblFailures->setText(m_result.ErrorText);
        lblFailures->show();
        Label6->hide();
    } else {
        // Succeeded() picks the heading only. Any failures are listed whenever the list is not
        // empty, one per line.
        Label1->setText(m_result.Succeeded()
                            ? QStringLiteral("Your book has been published successfully.")
                            : QStringLiteral("Your book has been published, but these parts failed:"));
        if (!m_result.Failures.isEmpty()) {
            lblFailures->setText(m_result.Failures.join("\n"));
            lblFailures->show();
        }
        Label3->setText(m_result.OutputFolder);
        Label2->show();
        Label3->show();
        // The offline location only when offline/ holds something to hand out.
        if (!m_result.ExeFile.isEmpty() || !m_result.ZipFile.isEmpty() || !m_result.MacAppFolder.isEmpty()) {
            Label5->setText(m_result.OutputFolder + "offline/");
            Label4->show();
            Label5->show();
        }
        if (!m_result.ExeFile.isEmpty()) {
            QString note = QStringLiteral("To distribute the offline edition for Linux, please copy the program file "
                                          "from offline subfolder under your output folder to your hard drives, USB "
                                          "drives or CD/DVD.");
            if (!m_options.IconFile.isEmpty())
                note += QStringLiteral(" A Linux program file holds no icon: your custom icon travels inside the "
                                       "package and the offline player shows it on its window.");
            Label7->setText(note);
            Label7->show();
        }
        // The EBook button shows only when EPUB or MOBI output was requested.
        btnViewFlipbook->show();
        btnOpenFolder->show();
        btnUpload->show();
        btnCreateApp->show();
        btnEBook->setVisible(m_options.MakeEpub || m_options.MakeMobi);
    }
}

void TPublishForm::LocationLabelClick(QLabel *label)
{
    // Empty text means the label holds no location, so nothing opens.
    if (!label->text().isEmpty())
        prompter().OpenUrl(QUrl::fromLocalFile(label->text()));
}

void TPublishForm::btnHelpClick()
{
    if (QFileInfo::exists(HelpFile()))
        prompter().OpenUrl(QUrl::fromLocalFile(HelpFile()));
}

bool TPublishForm::eventFilter(QObject *watched, QEvent *e)
{
    // The event always goes on to the base filter afterwards, so the label still receives it.
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton &&
        (watched == Label3 || watched == Label5))
        LocationLabelClick(static_cast<QLabel *>(watched));
    return QDialog::eventFilter(watched, e);
}

void TPublishForm::reject()
{
    // While the run lasts, Escape or a title-bar close only requests cancellation. The dialog
    // closes when WMStartPublish sees the cancelled result.
    if (FRunning) {
        FCancelled = true;
        return;
    }
    QDialog::reject();
}

void TPublishForm::btnOKClick()
{
    if (FRunning) {
        FCancelled = true;
        return;
    }
    // Close accepts only after a publish, so ShowPublish returns true only in that case.
    if (m_result.Published)
        accept();
    else
        reject();
}

bool ShowPublish(const TPublishOptions &options, const TPublishHooks &hooks, QWidget *parent, TPublishResult *result)
{
    TPublishForm form(options, hooks, parent);
    const bool ok = form.exec() == QDialog::Accepted;
    // result may be null. When it is given, the result is copied even if the dialog was rejected.
    if (result)
        *result = form.Result();
    return ok;
}
