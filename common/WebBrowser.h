// Opening a page in the desktop's web browser. Handing an HTML file to the
// desktop's default program for its type may start an editor; the help and
// a book's pages are meant for a browser: the one `xdg-settings get
// default-web-browser` names (its desktop entry's Exec line), else
// `sensible-browser`, else `xdg-open`.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// What choosing the browser asks of the system; tests give their own.
struct BrowserLookup
{
    // The desktop entry id of the default browser ("firefox-esr.desktop"); empty when none is set.
    std::function<QString()> DefaultBrowserId;
    // The text of the desktop entry of that id; empty when there is none.
    std::function<QString(const QString &id)> DesktopEntry;
    // The path of a program in PATH; empty when it is not there.
    std::function<QString(const QString &name)> FindProgram;

    // The running system's answers.
    static BrowserLookup System();
};

// The program and its arguments that show url in the browser; the first
// element is the program. Never empty: xdg-open is the last resort.
QStringList WebBrowserCommand(const QUrl &url, const BrowserLookup &lookup = BrowserLookup::System());

// The arguments of a desktop entry's Exec value with url put in for its
// field codes (%u %U %f %F; appended when there are none); empty when the
// value cannot be read.
QStringList DesktopExecCommand(const QString &exec, const QUrl &url);

// Starts the browser on url without waiting for it; false when it could not be started.
bool OpenInWebBrowser(const QUrl &url);
