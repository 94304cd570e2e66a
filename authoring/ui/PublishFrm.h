// The publish dialog: runs the publishing pipeline (publishing/PublishPipeline.h)
// when it is shown, with its label and gauge as the progress and its bottom
// button as Cancel, then becomes the result view: where the publication and
// its offline files are (a click on either opens it), and, when parts
// failed, which. Every end of a run
// reports or closes: a cancel closes the dialog, a run that made nothing
// says why.
#pragma once

#include "book/ProgressSink.h"
#include "publishing/PublishPipeline.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

class TPublishForm : public QDialog, public IProgress
{
public:
    TPublishForm(TPublishOptions options, TPublishHooks hooks, QWidget *parent = nullptr);

    QLabel *Image1 = nullptr;         // the logo, images/ui/logo48.ico when shipped
    QLabel *Label1 = nullptr;         // the step, later the outcome
    QProgressBar *Gauge1 = nullptr;
    QLabel *Label2 = nullptr;         // "Location of your digital publication:"
    QLabel *Label3 = nullptr;         // the publication folder; a click opens it
    QLabel *Label4 = nullptr;         // "Location of offline version:"
    QLabel *Label5 = nullptr;         // the offline folder; a click opens it
    QLabel *Label7 = nullptr;         // how to hand out the package
    QLabel *lblFailures = nullptr;    // what failed, one line each
    QLabel *Label6 = nullptr;
    QPushButton *btnViewFlipbook = nullptr, *btnOpenFolder = nullptr, *btnEBook = nullptr;
    QPushButton *btnUpload = nullptr, *btnCreateApp = nullptr;
    QPushButton *btnOK = nullptr;     // "Cancel" while running, then "Close"
    QPushButton *btnHelp = nullptr;

    const TPublishResult &Result() const { return m_result; }

    // IProgress
    bool ShowProgress(const QString &text, int percent) override;
    bool HideProgress() override { return true; }
    bool Cancelled() const override { return FCancelled; }
    void SetCancelled(bool cancelled) override { FCancelled = cancelled; }
    void LetEventsRun() override;

    // While the pipeline runs, closing the window (Escape, the title bar)
    // cancels the run; the dialog closes when the run has ended.
    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void WMStartPublish();
    void ShowPublishResult();
    void btnOKClick();
    void btnHelpClick();
    // Opens the folder a location label shows.
    void LocationLabelClick(QLabel *label);

    TPublishOptions m_options;
    TPublishHooks m_hooks;
    TPublishResult m_result;
    bool FCancelled = false;
    bool FRunning = false;
    bool FStarted = false;
};

// Shows the dialog modally; it runs the pipeline at once. True when the
// run published and the user closed the result view.
bool ShowPublish(const TPublishOptions &options, const TPublishHooks &hooks, QWidget *parent,
                 TPublishResult *result = nullptr);
