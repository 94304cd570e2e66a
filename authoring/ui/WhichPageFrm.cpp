/*
 * Builds the modal dialog that asks on which page of the spread a sound goes and whether it
 * repeats and shows its control bar. ShowWhichPage creates the form over the active window, calls
 * Prepare to preset it from the kind and the audio record, and runs it. On OK it copies the two
 * check boxes back into the record and returns Choice's 1 to 3. A double-click on a page choice is
 * caught by the event filter on each radio button, which checks that choice and accepts at once.
 */
#include "ui/WhichPageFrm.h"

#include "ui/DialogRows.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// A choice in a sunken bevel of its own.
QRadioButton *PageChoice(QFrame *panel, QBoxLayout *column, const QString &caption)
{
    auto *bevel = new QFrame(panel);
    bevel->setFrameShape(QFrame::StyledPanel);
    bevel->setFrameShadow(QFrame::Sunken);
    auto *button = new QRadioButton(caption, bevel);
    auto *inside = new QHBoxLayout(bevel);
    inside->setContentsMargins(8, 3, 8, 3);
    inside->addWidget(button);
    column->addWidget(bevel);
    return button;
}

} // namespace

TWhichPageForm::TWhichPageForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Which Page"));
    auto *column = new QVBoxLayout(this);
    // With a fixed size the window follows the layout's size hint, so hiding Panel4 in Prepare
    // shrinks the dialog instead of leaving a gap.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->setContentsMargins(8, 8, 8, 8);
    column->addStrut(359);
    Panel4 = new QFrame(this);
    auto *panel = new QVBoxLayout(Panel4);
    panel->setContentsMargins(16, 6, 16, 6);
    Label1 = new QLabel(QStringLiteral("Which page would you like to place the audio?"), Panel4);
    panel->addWidget(Label1);
    rbtLeftPage = PageChoice(Panel4, panel, QStringLiteral("&Left Page"));
    rbtRightPage = PageChoice(Panel4, panel, QStringLiteral("&Right Page"));
    rtbLeftRightPage = PageChoice(Panel4, panel, QStringLiteral("&Both Left and Right Pages"));
    // Left is the default, so a new sound with no other choice goes on the left page.
    rbtLeftPage->setChecked(true);
    // Each choice gets the form as its filter, so that double-clicks on any of the three reach
    // eventFilter.
    for (QRadioButton *b : {rbtLeftPage, rbtRightPage, rtbLeftRightPage})
        b->installEventFilter(this);
    column->addWidget(Panel4);

    ckbRepeat = new QCheckBox(QStringLiteral("&Auto Repeat"), this);
    ckbControlBar = new QCheckBox(QStringLiteral("&Control Bar"), this);
    auto *boxes = new QHBoxLayout;
    boxes->setContentsMargins(16, 0, 0, 0);
    boxes->addWidget(ckbRepeat);
    boxes->addSpacing(16);
    boxes->addWidget(ckbControlBar);
    boxes->addStretch();
    column->addLayout(boxes);
    auto *okRow = new QHBoxLayout;
    column->addLayout(okRow);
    const TOkCancelRow buttons = AddOkCancelButtons(this, okRow);
    btnOK = buttons.OK;
    btnClose = buttons.Cancel;
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    FitToLayout(this);
}

void TWhichPageForm::Prepare(int kind, const TAudioInfo &audio)
{
    // A kind of 0 or below keeps the question visible with Left checked.
    if (kind > 0) {
        QRadioButton *choice[] = {rbtLeftPage, rbtRightPage, rtbLeftRightPage};
        // Out-of-range kinds are clamped: kind 2 checks index 1 (Right), and kind 7 becomes 3
        // (Both).
        choice[std::clamp(kind, 1, 3) - 1]->setChecked(true);
        Panel4->hide();
        FitToLayout(this);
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
    // 0 only when no button is checked.
    return rbtLeftPage->isChecked() ? 1 : 0;
}

bool TWhichPageForm::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true swallows the double-click, so the button does not also handle it itself.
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
    // On Cancel the record is left untouched and 0 is returned.
    if (form.exec() != QDialog::Accepted)
        return 0;
    audio.AutoRepeat = form.ckbRepeat->isChecked();
    audio.ShowControl = form.ckbControlBar->isChecked();
    return form.Choice();
}
