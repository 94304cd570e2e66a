#include "ui/PublishFrm.h"

#include "book/Prompter.h"
#include "common/AppPaths.h"
#include "common/WindowMessage.h"
#include "ui/MobrixFrm.h"
#include "ui/UploadFrm.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

TPublishForm::TPublishForm(TPublishOptions options, TPublishHooks hooks, QWidget *parent)
    : QDialog(parent), m_options(std::move(options)), m_hooks(std::move(hooks))
{
    setWindowTitle(QStringLiteral("Publish"));
    setObjectName("PublishForm");
    auto *group = new QGroupBox(this);
    auto *grid = new QVBoxLayout(group);
    Label1 = new QLabel(QStringLiteral("Publishing..."), group);
    Gauge1 = new QProgressBar(group);
    Gauge1->setRange(0, 100);
    Label3 = new QLabel(group);
    Label5 = new QLabel(group);
    lblFailures = new QLabel(group);
    lblFailures->setWordWrap(true);
    Label6 = new QLabel(QStringLiteral(
        "To distribute your digital publication, please be sure to upload all the files and subfolders under the "
        "output folder to your website. To distribute the offline version, please copy these files and folders to "
        "your hard drives, USB drives or CD/DVD."), group);
    Label6->setWordWrap(true);
    Label7 = new QLabel(group);
    Label7->setWordWrap(true);
    for (QLabel *label : {Label3, Label5, Label7, lblFailures}) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->hide();
    }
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
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, Gauge1, Label3, Label5, Label7, lblFailures, Label6})
        grid->addWidget(w);
    grid->addLayout(results);

    btnOK = new QPushButton(QStringLiteral("Cancel"), this);
    btnOK->setDefault(true);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnOK);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(bottom);
    resize(582, 328);

    connect(btnOK, &QPushButton::clicked, this, &TPublishForm::btnOKClick);
    const auto open = [](const QString &path) { prompter().OpenUrl(QUrl::fromLocalFile(path)); };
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
    Gauge1->setValue(std::clamp(percent, 0, 100));
    LetEventsRun();
    return true;
}

void TPublishForm::LetEventsRun()
{
    ProcessMessages();
}

void TPublishForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!FStarted) {
        FStarted = true;
        PostWindowMessage(this, WM_START_PUBLISH, 0, 0);
    }
}

bool TPublishForm::event(QEvent *e)
{
    if (e->type() == TWindowMessage::EventType() && static_cast<TWindowMessage *>(e)->Msg == WM_START_PUBLISH) {
        WMStartPublish();
        return true;
    }
    return QDialog::event(e);
}

void TPublishForm::WMStartPublish()
{
    FRunning = true;
    TPublishPipeline pipeline(m_options, m_hooks, this);
    m_result = pipeline.Run();
    FRunning = false;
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
    if (!m_result.Published) {
        Label1->setText(QStringLiteral("Your book has not been published."));
        lblFailures->setText(m_result.ErrorText);
        lblFailures->show();
    } else {
        Label1->setText(m_result.Succeeded()
                            ? QStringLiteral("Your book has been published successfully.")
                            : QStringLiteral("Your book has been published, but these parts failed:"));
        if (!m_result.Failures.isEmpty()) {
            lblFailures->setText(m_result.Failures.join("\n"));
            lblFailures->show();
        }
        Label3->setText("Location of your digital publication: " + m_result.OutputFolder);
        Label3->show();
        if (!m_result.ExeFile.isEmpty() || !m_result.ZipFile.isEmpty()) {
            Label5->setText("Location of offline version: " + m_result.OutputFolder + "offline/");
            Label5->show();
        }
        if (!m_result.ExeFile.isEmpty()) {
            QString note = QStringLiteral("To distribute the Create Self-Executed (.EXE) Version, please copy the .EXE "
                                          "file from offline subfolder under your output folder to your hard drives, "
                                          "USB drives or CD/DVD.");
            if (!m_options.IconFile.isEmpty())
                note += QStringLiteral(" A Linux program file holds no icon: your custom icon travels inside the "
                                       "package and the offline player shows it on its window.");
            Label7->setText(note);
            Label7->show();
        }
        btnViewFlipbook->show();
        btnOpenFolder->show();
        btnUpload->show();
        btnCreateApp->show();
        btnEBook->setVisible(m_options.MakeEpub || m_options.MakeMobi);
    }
    // Command-line runs close the dialog themselves.
    if (m_options.Mode == 2 || m_options.Mode == 3)
        reject();
}

void TPublishForm::reject()
{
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
    if (m_result.Published)
        accept();
    else
        reject();
}

bool ShowPublish(const TPublishOptions &options, const TPublishHooks &hooks, QWidget *parent, TPublishResult *result)
{
    TPublishForm form(options, hooks, parent);
    const bool ok = form.exec() == QDialog::Accepted;
    if (result)
        *result = form.Result();
    return ok;
}
