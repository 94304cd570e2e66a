// Message boxes, file pickers and shell opening, behind one interface so that
// tests can answer them. The window installs the Qt widget one as the default
// (ui/WidgetPrompter.h); a test installs its own with SetPrompter and gets the
// default back with SetPrompter(nullptr).
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

enum class TMsgIcon { None, Error, Warning, Information, Question };
enum class TMsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class TMsgResult { Ok, Cancel, Yes, No };

class Prompter
{
public:
    virtual ~Prompter() = default;

    // A modal message box titled caption; the answer chosen (Cancel when closed).
    virtual TMsgResult MessageBox(const QString &text, const QString &caption,
                                  TMsgButtons buttons, TMsgIcon icon) = 0;
    // Files chosen in an open dialog (one at most unless multi); empty when cancelled.
    // filter in Qt form: "PDF Files (*.pdf);;All Files (*)".
    virtual QStringList OpenFiles(const QString &caption, const QString &folder,
                                  const QString &filter, bool multi) = 0;
    // A file name chosen in a save dialog; empty when cancelled.
    virtual QString SaveFile(const QString &caption, const QString &startPath,
                             const QString &filter, const QString &defaultSuffix) = 0;
    // A folder chosen in a folder browser; empty when cancelled.
    virtual QString BrowseFolder(const QString &title, const QString &startFolder) = 0;
    // Opens a document or address with the desktop's default program.
    virtual bool OpenUrl(const QUrl &url) = 0;
    // Opens a web page (the help, a book's pages) in the desktop's web browser.
    virtual bool OpenInBrowser(const QUrl &url) { return OpenUrl(url); }
};

// The prompter in use: a test's replacement, else the default, else one that
// answers Cancel to everything and logs the messages.
Prompter &prompter();
void SetDefaultPrompter(Prompter *prompter);
void SetPrompter(Prompter *replacement);
// The one that answers Cancel to everything and logs the messages (stderr):
// a program run without a screen installs it with SetPrompter, as nobody
// could answer a box there.
Prompter &LoggingPrompter();
