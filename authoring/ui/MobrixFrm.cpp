/*
 * Hands a published folder to the Mobrix program, or shows a window for getting or locating it.
 * CreateAppForPublication warns when the publication lacks mobile support, and otherwise starts
 * the program found through the registry ini or opens TMobrixForm. The form's maker-page buttons
 * are enabled only when an address is configured. Its location button asks for the program,
 * confirms the choice and starts it, and only after a successful start does it save the path and
 * close. Start failures go to an error box through startReported.
 */
#include "ui/MobrixFrm.h"

#include "book/MakerInfo.h"
#include "book/Prompter.h"
#include "common/AppPaths.h"
#include "ui/DialogRows.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// A button that opens one of the maker's pages: off, saying why, while the
// settings name no address for it.
void OffersMakerAddress(QPushButton *button, const QString &address)
{
    // An empty address disables the button and the tooltip gives the reason; the click handler is
    // connected either way but a disabled button does not emit clicked.
    button->setEnabled(!address.isEmpty());
    button->setToolTip(address.isEmpty() ? QString::fromLatin1(NoMakerAddress) : QString());
    // The address is captured by value, so each button keeps its own copy for later clicks.
    QObject::connect(button, &QPushButton::clicked, button, [address] { OpenMakerAddress(address); });
}

// Starts the program; a failure is said, as nothing else would say it.
bool startReported(const QString &program, const QString &outputFolder, const TProgramLauncher &launcher,
                   const QString &caption)
{
    // StartMobrix fills error on failure; the box is titled with the caller's caption.
    QString error;
    if (StartMobrix(program, outputFolder, launcher, &error))
        return true;
    prompter().MessageBox(error, caption, TMsgButtons::Ok, TMsgIcon::Error);
    return false;
}

} // namespace

// RegistryFile comes from RegistryIniPath(), the same file CreateAppForPublication passes to
// FindMobrixProgram, so a saved location is found on the next Create App.
TMobrixForm::TMobrixForm(const QString &OutputFolder, TProgramLauncher launcher, QWidget *parent)
    : QDialog(parent), RegistryFile(RegistryIniPath()), FOutputFolder(OutputFolder), m_launcher(std::move(launcher))
{
    setWindowTitle(QStringLiteral("Mobrix"));
    auto *Image1 = new QLabel(this);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(72, 72));
    auto *Label2 = new QLabel(QStringLiteral("Mobrix is not found from this computer!"), this);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    auto *Label1 = new QLabel(QStringLiteral("To create app for your publication, please install Mobrix firstly. You "
                                             "can click the Download button below to download it:"),
                              this);
    auto *Label3 = new QLabel(QStringLiteral("If you have already installed Mobrix, please click the following button "
                                             "to spcecify the location of Mobrix installed."),
                              this);
    Label1->setWordWrap(true);
    Label3->setWordWrap(true);
    btnDownloadMobrix = new QPushButton(QStringLiteral("Download Mobrix"), this);
    btnTutorials = new QPushButton(QStringLiteral("Tutorials"), this);
    btnSelectMobrixPath = new QPushButton(QStringLiteral("Select Location of Mobrix"), this);
    btnClose = new QPushButton(QStringLiteral("Close"), this);

    auto *text = new QVBoxLayout;
    text->addWidget(Label2);
    text->addWidget(Label1);
    auto *download = new QHBoxLayout;
    download->addWidget(btnDownloadMobrix);
    download->addWidget(btnTutorials);
    download->addStretch();
    text->addLayout(download);
    text->addWidget(Label3);
    auto *select = new QHBoxLayout;
    select->addWidget(btnSelectMobrixPath);
    select->addStretch();
    select->addWidget(btnClose);
    text->addLayout(select);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(Image1, 0, Qt::AlignTop);
    layout->addLayout(text, 1);
    OpenAtLeast(this, {507, 196});

    // The maker info is read once here; the download and tutorial buttons keep the addresses read
    // at this point.
    const TMakerInfo maker = ReadMakerInfo();
    OffersMakerAddress(btnDownloadMobrix, maker.MobrixDownloadPage);
    OffersMakerAddress(btnTutorials, maker.MobrixTutorialsPage);
    connect(btnSelectMobrixPath, &QPushButton::clicked, this, &TMobrixForm::btnSelectMobrixPathClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TMobrixForm::btnSelectMobrixPathClick()
{
    // The picker starts in /opt when that folder exists, otherwise in the home folder.
    const QString start = QFileInfo::exists(QStringLiteral("/opt")) ? QStringLiteral("/opt") : QDir::homePath();
    const QStringList chosen = prompter().OpenFiles(QStringLiteral("Select Mobrix program"), start,
                                                    QStringLiteral("Mobrix Executed File (%1)").arg(kMobrixProgramName),
                                                    false);
    // Nothing chosen ends here; if several files come back, only the first is used.
    if (chosen.isEmpty())
        return;
    const QString program = chosen.first();
    if (prompter().MessageBox(QStringLiteral("Use this program to create app?\r\n\r\n%1").arg(program), windowTitle(),
                              TMsgButtons::YesNo, TMsgIcon::Information)
        != TMsgResult::Yes)
        return;
    // The path is saved only after the program started, so a file that fails to start is not
    // remembered.
    if (!startReported(program, FOutputFolder, m_launcher, windowTitle()))
        return;
    SaveMobrixPath(program, RegistryFile);
    // Closes the window once the program runs; reject() leaves exec() with Rejected.
    reject();
}

bool ShowMobrixHandoff(const QString &OutputFolder, QWidget *parent, const TProgramLauncher &launcher)
{
    TMobrixForm form(OutputFolder, launcher, parent);
    return form.exec() == QDialog::Accepted;
}

void CreateAppForPublication(bool IncludeMobile, const QString &OutputFolder, const QString &caption,
                             QWidget *parent, const TProgramLauncher &launcher)
{
    // Without mobile support the warning is all that happens; no program is looked up.
    if (!IncludeMobile) {
        prompter().MessageBox(
            QStringLiteral("This publication does not include mobile support.\r\n\r\nIn order to create app for this "
                           "publication, please select \"Include Mobile Support\" item when publising."),
            caption, TMsgButtons::Ok, TMsgIcon::Warning);
        return;
    }
    // An empty result means no program is known, which opens the hand-off window instead of
    // starting anything.
    const QString program = FindMobrixProgram(RegistryIniPath());
    if (!program.isEmpty())
        startReported(program, OutputFolder, launcher, caption);
    else
        ShowMobrixHandoff(OutputFolder, parent, launcher);
}
