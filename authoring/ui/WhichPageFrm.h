// "Which Page": on which page of the shown spread a new page sound goes,
// and how it plays. With the page already known the page choice is hidden
// and the dialog is "Audio Properties".
#pragma once

#include "book/PageObjects.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

class TWhichPageForm : public QDialog
{
    Q_OBJECT
public:
    explicit TWhichPageForm(QWidget *parent = nullptr);

    // Kind 1, 2 or 3 checks that choice and hides the page question.
    void Prepare(int kind, const TAudioInfo &audio);
    // 3 Both, 2 Right, 1 Left, 0 none checked.
    int Choice() const;

    QFrame *Panel4 = nullptr;
    QLabel *Label1 = nullptr;
    QRadioButton *rbtLeftPage = nullptr, *rbtRightPage = nullptr, *rtbLeftRightPage = nullptr;
    QCheckBox *ckbRepeat = nullptr, *ckbControlBar = nullptr;
    QPushButton *btnOK = nullptr, *btnClose = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rbtLeftPageDblClick(QRadioButton *choice);
};

// The dialog for a new sound: 0 cancelled, else the page choice (1 left,
// 2 right, 3 both); OK stores the two check boxes into the record.
int ShowWhichPage(int kind, TAudioInfo &audio);
