// The quick-start form: a picture with two click areas, "add your PDF" and
// "preview", which run the main window's Add PDF and Preview. Shown on its
// own as a dialog, or embedded without its border in the welcome panel
// while there are no recent projects.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TMainForm;

class TQuickStartForm : public QDialog
{
    Q_OBJECT

public:
    // Embedded: a borderless child of parent, showing the picture only.
    TQuickStartForm(QWidget *parent, bool embedded);

    static constexpr QSize ClientSize{687, 317};
    static constexpr QRect PictureRect{0, 0, 695, 263};

    QLabel *Image1 = nullptr;
    QPushButton *Label1 = nullptr;  // add your PDF
    QPushButton *Label2 = nullptr;  // preview
    QPushButton *btnClose = nullptr; // "Close"

    void Label1Click();
    void Label2Click();

private:
    void FormCreate();
    // Hides and closes the form, lets pending events run, then runs the
    // main window's command.
    void RunMainCommand(void (TMainForm::*command)());
};

// Shows the form modally; true only for an OK result, which it never gives.
bool ShowQuickStart();
