// The welcome panel: a fixed panel centred in the page view with the welcome
// picture behind the program's name, the recent-project rows (made in
// MainFrmProject.cpp), "Open Project...", "New Project...", the help links,
// the website line and the "Don't show this dialog again" box, which mirrors
// Settings > Show Welcome Screen. While there are no recent projects the
// quick-start form sits in the panel's middle band.
#include "ui/MainFrm.h"

#include "book/MakerInfo.h"
#include "book/Prompter.h"
#include "book/WelcomePanelLayout.h"
#include "book/WindowPlacement.h"
#include "common/AppPaths.h"
#include "common/IniFile.h"
#include "ui/QuickStartFrm.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QUrl>

using namespace welcomepanel;

namespace {

const QString kWelcomeWarning = QStringLiteral(
    "To turn the Welcome Screen on, please choose \"Show Welcome Screen\" from \"Settings\" menu item.");

QLabel *Heading(const QString &text, const QRect &place, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(place);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// A link over the picture: flat, the hand cursor, grey while disabled.
QPushButton *Link(const QString &name, const QString &text, const QRect &place, QWidget *parent)
{
    auto *link = new QPushButton(text, parent);
    link->setObjectName(name);
    link->setGeometry(place);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; text-align: left;"
                                       " color: #1f4e8c; padding: 0; }"
                                       "QPushButton:hover { text-decoration: underline; }"
                                       "QPushButton:disabled { color: #8a8a8a; }"));
    return link;
}

} // namespace

void TMainForm::BuildWelcomePanel(QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName("pnlGettingStart");
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::Base);
    panel->setFixedSize(kPanel);
    pnlGettingStart = panel;

    imgGettingStart = new QLabel(panel);
    imgGettingStart->setObjectName("imgGettingStart");
    imgGettingStart->setGeometry(kPicture);
    imgGettingStart->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    lblAppName = new QLabel(panel);
    lblAppName->setObjectName("lblAppName");
    lblAppName->setGeometry(kAppName);
    lblAppName->setAlignment(Qt::AlignCenter);
    QFont nameFont = lblAppName->font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.4);
    lblAppName->setFont(nameFont);

    Heading(QStringLiteral("Open a Recent Project"), kRecentHeading, panel);
    btnOpen1 = Link(QStringLiteral("btnOpen1"), QStringLiteral("Open Project..."), kOpenProject, panel);
    connect(btnOpen1, &QPushButton::clicked, this, [this] { btnOpenClick(); });

    Heading(QStringLiteral("Create New Project"), kNewHeading, panel);
    btnNew1 = new QPushButton(QStringLiteral("New Project..."), panel);
    btnNew1->setObjectName("btnNew1");
    btnNew1->setGeometry(kNewProject);
    connect(btnNew1, &QPushButton::clicked, this, [this] { btnNewClick(); });
    btnQuickStart = Link(QStringLiteral("btnQuickStart"), QStringLiteral("Getting Started >>"), kGettingStarted, panel);
    connect(btnQuickStart, &QPushButton::clicked, this, [this] { btnQuickStartClick(); });
    btnOpenHelpDocument =
        Link(QStringLiteral("btnOpenHelpDocument"), QStringLiteral("Open Help Document >>"), kHelpDocument, panel);
    connect(btnOpenHelpDocument, &QPushButton::clicked, this, [this] { btnHelpClick(); });
    // It runs Help, so it can run when Help can, and says why not as Help does.
    auto followHelp = [this] {
        btnOpenHelpDocument->setEnabled(mniHelp->isEnabled());
        btnOpenHelpDocument->setToolTip(mniHelp->toolTip());
    };
    connect(mniHelp, &QAction::changed, btnOpenHelpDocument, followHelp);
    followHelp();
    btnTutorials = Link(QStringLiteral("btnTutorials"), QStringLiteral("Step by step tutorials >>"), kTutorials, panel);
    connect(btnTutorials, &QPushButton::clicked, this, [this] { btnTutorialsClick(); });
    // Links to the maker's pages show only when their addresses are set.
    const TMakerInfo maker = ReadMakerInfo();
    btnTutorials->setVisible(!maker.TutorialsPage.isEmpty());

    Label24 = Link(QStringLiteral("Label24"), QStringLiteral("Find more information from our website."), kWebsite,
                      panel);
    connect(Label24, &QPushButton::clicked, this, [this] { Label24Click(); });
    Label24->setVisible(!maker.HomePage.isEmpty());

    ckbShowGettingStart = new QCheckBox(QStringLiteral("  Don't show this dialog again"), panel);
    ckbShowGettingStart->setObjectName("ckbShowGettingStart");
    ckbShowGettingStart->setGeometry(kCheckBox);
    connect(ckbShowGettingStart, &QCheckBox::toggled, this, [this] { ckbShowGettingStartClick(); });
    panel->hide();
}

void TMainForm::ShowWelcomePicture(const QPixmap &picture)
{
    // Shrunk to its place when larger, never enlarged.
    const bool fits = picture.width() <= kPicture.width() && picture.height() <= kPicture.height();
    imgGettingStart->setPixmap(fits ? picture
                                    : picture.scaled(kPicture.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TMainForm::CenterWelcomePanel() { pnlGettingStart->move(PanelPlace(ScrollBox1->viewport()->size())); }

void TMainForm::ShowEmbeddedQuickStart()
{
    if (FQuickStartForm)
        return;  // one closed by its click areas stays hidden until it is made anew
    auto *form = new TQuickStartForm(pnlGettingStart, true);
    form->setGeometry(kQuickStart);
    form->setFixedSize(kQuickStart.size());
    FQuickStartForm = form;
    form->show();
}

void TMainForm::CloseEmbeddedQuickStart()
{
    if (!FQuickStartForm)
        return;
    FQuickStartForm->close();
    // Later: this may run from one of the form's own click areas.
    FQuickStartForm->deleteLater();
    FQuickStartForm = nullptr;
}

void TMainForm::btnQuickStartClick() { ShowQuickStart(); }

void TMainForm::btnTutorialsClick() { OpenMakerAddress(ReadMakerInfo().TutorialsPage); }

void TMainForm::Label24Click() { OpenMakerAddress(ReadMakerInfo().HomePage); }

void TMainForm::mniShowQuickStartClick()
{
    // The item has toggled itself already.
    const bool show = mniShowQuickStart->isChecked();
    IniFile ini(ProgramIniPath());
    WriteShowWelcomeScreen(ini, show);
    {
        // Set by the program, the box neither warns nor writes again.
        const QSignalBlocker quiet(ckbShowGettingStart);
        ckbShowGettingStart->setChecked(!show);
    }
    // Unchecking leaves the panel; it only ever shows in place of a book.
    if (show && pnlBook->isHidden()) {
        CenterWelcomePanel();
        pnlGettingStart->show();
    }
}

void TMainForm::ckbShowGettingStartClick()
{
    // The panel stays until the book or a restart replaces it.
    const bool show = !ckbShowGettingStart->isChecked();
    mniShowQuickStart->setChecked(show);
    IniFile ini(ProgramIniPath());
    WriteShowWelcomeScreen(ini, show);
    if (!show)
        prompter().MessageBox(kWelcomeWarning, windowTitle(), TMsgButtons::Ok, TMsgIcon::Warning);
}
