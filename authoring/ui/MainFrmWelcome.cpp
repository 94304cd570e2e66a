// The welcome panel: a fixed panel centred in the page view with the
// welcome picture, the program's name, the recent-project rows (made in
// MainFrmProject.cpp) and the "Don't show this dialog again" box, which
// mirrors Settings > Show Welcome Screen.
#include "ui/MainFrm.h"

#include "book/WelcomePanelLayout.h"
#include "book/WindowPlacement.h"
#include "common/AppPaths.h"
#include "common/IniFile.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>

using namespace welcomepanel;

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
    imgGettingStart->setGeometry(kPicture);
    imgGettingStart->setAlignment(Qt::AlignCenter);
    // Until the interface pictures bring the welcome picture: Add PDF's,
    // the first thing to do.
    ShowWelcomePicture(ImageList1[tiAddPDF].pixmap(64, 64));

    lblAppName = new QLabel(panel);
    lblAppName->setGeometry(kAppName);
    lblAppName->setAlignment(Qt::AlignCenter);
    QFont nameFont = lblAppName->font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.4);
    lblAppName->setFont(nameFont);

    ckbShowGettingStart = new QCheckBox(QStringLiteral("  Don't show this dialog again"), panel);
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

void TMainForm::mniShowQuickStartClick()
{
    // The item has toggled itself already.
    const bool show = mniShowQuickStart->isChecked();
    IniFile ini(ProgramIniPath());
    WriteShowWelcomeScreen(ini, show);
    FSyncingWelcomeOption = true;
    ckbShowGettingStart->setChecked(!show);
    FSyncingWelcomeOption = false;
    // The panel only ever shows in place of a book.
    pnlGettingStart->setVisible(show && pnlBook->isHidden());
}

void TMainForm::ckbShowGettingStartClick()
{
    if (FSyncingWelcomeOption)
        return;
    // The panel stays until the book or a restart replaces it.
    const bool show = !ckbShowGettingStart->isChecked();
    mniShowQuickStart->setChecked(show);
    IniFile ini(ProgramIniPath());
    WriteShowWelcomeScreen(ini, show);
}
