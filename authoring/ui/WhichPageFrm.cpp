#include "ui/WhichPageFrm.h"

#include "ui/DialogRows.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

constexpr int kPanelHeight = 118;

QRadioButton *PageChoice(QWidget *parent, const QString &caption, int top)
{
    auto *bevel = new QFrame(parent);
    bevel->setFrameShape(QFrame::StyledPanel);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(16, top, 327, 26);
    auto *button = new QRadioButton(caption, bevel);
    button->setGeometry(8, 3, 310, 20);
    return button;
}

} // namespace

TWhichPageForm::TWhichPageForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Which Page"));
    setFixedSize(375, 190);
    Panel4 = new QFrame(this);
    Panel4->setGeometry(8, 8, 359, kPanelHeight);
    Label1 = new QLabel(QStringLiteral("Which page would you like to place the audio?"), Panel4);
    Label1->setGeometry(16, 6, 330, 18);
    rbtLeftPage = PageChoice(Panel4, QStringLiteral("&Left Page"), 28);
    rbtRightPage = PageChoice(Panel4, QStringLiteral("&Right Page"), 58);
    rtbLeftRightPage = PageChoice(Panel4, QStringLiteral("&Both Left and Right Pages"), 88);
    rbtLeftPage->setChecked(true);
    for (QRadioButton *b : {rbtLeftPage, rbtRightPage, rtbLeftRightPage})
        b->installEventFilter(this);

    ckbRepeat = new QCheckBox(QStringLiteral("&Auto Repeat"), this);
    ckbRepeat->setGeometry(24, 132, 150, 20);
    ckbControlBar = new QCheckBox(QStringLiteral("&Control Bar"), this);
    ckbControlBar->setGeometry(184, 132, 150, 20);
    const TOkCancelRow buttons = AddOkCancelRow(this, 158);
    btnOK = buttons.OK;
    btnClose = buttons.Cancel;
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

void TWhichPageForm::Prepare(int kind, const TAudioInfo &audio)
{
    if (kind > 0) {
        QRadioButton *choice[] = {rbtLeftPage, rbtRightPage, rtbLeftRightPage};
        choice[std::clamp(kind, 1, 3) - 1]->setChecked(true);
        Panel4->hide();
        const int shift = Panel4->height();
        for (QWidget *w : std::initializer_list<QWidget *>{ckbRepeat, ckbControlBar, btnOK, btnClose})
            w->move(w->x(), w->y() - shift);
        setFixedSize(width(), height() - shift);
        setWindowTitle(QStringLiteral("Audio Properties"));
    }
    ckbRepeat->setChecked(audio.AutoRepeat);
    ckbControlBar->setChecked(audio.ShowControl);
}

int TWhichPageForm::Choice() const
{
    if (rtbLeftRightPage->isChecked())
        return 3;
    if (rbtRightPage->isChecked())
        return 2;
    return rbtLeftPage->isChecked() ? 1 : 0;
}

bool TWhichPageForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick)
        if (auto *choice = qobject_cast<QRadioButton *>(watched)) {
            rbtLeftPageDblClick(choice);
            return true;
        }
    return QDialog::eventFilter(watched, event);
}

void TWhichPageForm::rbtLeftPageDblClick(QRadioButton *choice)
{
    choice->setChecked(true);
    accept();
}

int ShowWhichPage(int kind, TAudioInfo &audio)
{
    TWhichPageForm form(QApplication::activeWindow());
    form.Prepare(kind, audio);
    if (form.exec() != QDialog::Accepted)
        return 0;
    audio.AutoRepeat = form.ckbRepeat->isChecked();
    audio.ShowControl = form.ckbControlBar->isChecked();
    return form.Choice();
}
