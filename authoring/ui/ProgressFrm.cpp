/*
 * Keeps the program's single progress window and the functions that drive it. EnsureProgressForm
 * creates the window on first use, centres it and frees it when the application is about to quit.
 * ShowProgress updates the text and bar, turns the main window's commands off through the
 * installed switch and processes events so a Cancel click is handled. HideProgress hides the
 * window and turns the commands back on. Cancel or Escape sets Cancelled and hides the window, but
 * the running work must test Cancelled itself. ProgressWindowSink offers the same calls as an
 * IProgress.
 */
#include "ui/ProgressFrm.h"

#include "ui/DialogRows.h"
#include "ui/UiImages.h"
#include "ui/WaitCursor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

TProgressForm *ProgressForm = nullptr;

namespace {

// True whenever no ShowProgress call is running.
bool g_notInShowProgress = false;

TProgressForm *EnsureProgressForm()
{
    if (!ProgressForm) {
        ProgressForm = new TProgressForm;
        // Freed when the event loop ends, while the application still exists.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            delete ProgressForm;
            ProgressForm = nullptr;
        });
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            ProgressForm->move(screen->geometry().center() - ProgressForm->rect().center());
    }
    return ProgressForm;
}

// Installed by SetProgressCommandsSwitch. While it is empty, switching commands on or off does
// nothing.
std::function<void(bool)> g_enableCommands;

void EnableMainWindowCommands(bool enabled)
{
    if (g_enableCommands)
        g_enableCommands(enabled);
}

class ProgressWindowSink : public IProgress
{
public:
    bool ShowProgress(const QString &text, int percent) override { return ::ShowProgress(text, percent); }
    bool HideProgress() override { return ::HideProgress(); }
    // Before any window exists, nothing can have been cancelled.
    bool Cancelled() const override { return ProgressForm && ProgressForm->Cancelled; }
    void SetCancelled(bool cancelled) override
    {
        // Clearing the flag while no window exists creates none. Setting it creates the window so
        // that the flag has somewhere to live. For example, SetCancelled(false) before the first
        // run does nothing.
        if (cancelled || ProgressForm)
            EnsureProgressForm()->Cancelled = cancelled;
    }
    void LetEventsRun() override { QCoreApplication::processEvents(); }
    void SetBusy(bool busy) override { SetWaitCursor(busy); }
};

} // namespace

TProgressForm::TProgressForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // Non-modal, so the window appears without blocking its caller.
    setModal(false);

    Image1 = new QLabel(this);
    Image1->setFixedSize(48, 48);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    lblCaption = new QLabel(this);
    Gauge1 = new QProgressBar(this);
    Gauge1->setRange(0, 100);
    Gauge1->setTextVisible(false);
    QPalette p = Gauge1->palette();
    p.setColor(QPalette::Base, QColor(0xFF, 0xFB, 0xF0));   // cream
    p.setColor(QPalette::Highlight, QColor(0x00, 0x00, 0x80));  // navy
    Gauge1->setPalette(p);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(btnCancel, &QPushButton::clicked, this, &TProgressForm::btnCancelClick);

    auto *right = new QVBoxLayout;
    right->addWidget(lblCaption);
    right->addWidget(Gauge1);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(btnCancel);
    right->addLayout(buttonRow);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(Image1, 0, Qt::AlignTop);
    layout->addLayout(right, 1);

    FormCreate();
    FixAtLeast(this, {434, 103});
}

void TProgressForm::FormCreate()
{
    Cancelled = false;
    // LoadProgressLogo replaces the stock icon only when the logo file loads.
    LoadProgressLogo();
}

void TProgressForm::LoadProgressLogo()
{
    const QPixmap logo(UiImageFolder() + QStringLiteral("logo48.ico"));
    if (!logo.isNull())
        Image1->setPixmap(logo.scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TProgressForm::btnCancelClick()
{
    Cancelled = true;
    // The window hides at once, and the running work sees Cancelled at its next test.
    HideProgress();
}

void TProgressForm::closeEvent(QCloseEvent *e) { e->ignore(); }  // only Cancel and HideProgress close it

void TProgressForm::keyPressEvent(QKeyEvent *e)
{
    // Escape cancels as the button does (a plain dialog would only hide itself).
    if (e->key() == Qt::Key_Escape) {
        btnCancelClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool ShowProgress(const QString &text, int percent)
{
    g_notInShowProgress = false;
    // The destructor sets the flag back on every way out of this function.
    struct Restore { ~Restore() { g_notInShowProgress = true; } } restore;
    EnsureProgressForm();
    EnableMainWindowCommands(false);
    ProgressForm->setWindowTitle(QStringLiteral("Quillora"));
    ProgressForm->lblCaption->setText(text);
    ProgressForm->Gauge1->setValue(percent);
    ProgressForm->show();
    // repaint draws the new text and bar immediately, before pending events are processed.
    ProgressForm->repaint();
    QCoreApplication::processEvents();
    return true;
}

bool HideProgress()
{
    if (ProgressForm && g_notInShowProgress)
        ProgressForm->hide();
    EnableMainWindowCommands(true);
    return true;
}

void SetProgressCommandsSwitch(std::function<void(bool enabled)> enable) { g_enableCommands = std::move(enable); }

QWidget *QuestionOwner()
{
    // The progress window counts only while it is visible. A hidden progress window yields the
    // active window, which may be null.
    return ProgressForm && ProgressForm->isVisible() ? ProgressForm : QApplication::activeWindow();
}

IProgress &ProgressWindow()
{
    // A function-local static sink is created on first call. It holds no state: every call goes to
    // ProgressForm or the global functions.
    static ProgressWindowSink sink;
    return sink;
}
