// The one progress window of the program: a step text, a bar and Cancel.
// Long work on the UI thread calls ShowProgress at each step, tests
// Cancelled between steps and calls HideProgress at the end. Logic code
// takes the IProgress of ProgressWindow() instead of the window itself.
#pragma once

#include "book/ProgressSink.h"

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

class TProgressForm : public QDialog
{
    Q_OBJECT

public:
    explicit TProgressForm(QWidget *parent = nullptr);

    bool Cancelled = false;        // set by Cancel; callers clear it before each run
    QLabel *lblCaption = nullptr;
    QProgressBar *Gauge1 = nullptr;
    QLabel *Image1 = nullptr;
    QPushButton *btnCancel = nullptr;

    void LoadProgressLogo();
    void btnCancelClick();

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void FormCreate();
};

// Created by the first ShowProgress; lives until the program ends.
extern TProgressForm *ProgressForm;

// Shows text and percent, disables the main window's commands (the switch
// below), and lets pending events run (a Cancel click is handled there).
bool ShowProgress(const QString &text, int percent);
// Hides the window (not while a ShowProgress call is letting events run) and
// enables the main window's commands again.
bool HideProgress();

// What ShowProgress disables and HideProgress enables again: the main window
// installs its command bar and welcome panel here; empty switches nothing.
void SetProgressCommandsSwitch(std::function<void(bool enabled)> enable);

// The window a question or message belongs to: the progress window while it
// shows, else the active window. The progress window stays on top: a box it
// owns must stay on top as well (window managers keep a window's dialogs
// above it).
QWidget *QuestionOwner();

// The progress window as an IProgress.
IProgress &ProgressWindow();
