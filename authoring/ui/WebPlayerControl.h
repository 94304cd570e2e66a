// The player control of the programs on Qt WebEngine: a web view that plays
// a book's player page from its folder. Pages load the files of the book's
// folder (the page, its scripts, pictures and documents), no other file and
// nothing from the network; an
// outside address the book asks for (a link, a new window) is handed to
// OpenOutside and never loaded in the control.
//
// Qt WebEngine needs Qt::AA_ShareOpenGLContexts set before the application
// object is made, and, for a program run as root, --no-sandbox in
// QTWEBENGINE_CHROMIUM_FLAGS.
#pragma once

#include "common/PlayerControl.h"

#include <QUrl>
#include <QWidget>

#include <functional>

class QWebEngineProfile;
class QWebEngineView;

// The address that plays movie: the file with the query after its first "?"
// ("<book>/main.html?page=3"); a movie that names an existing file as a whole
// is taken whole. about:blank when the file does not exist (so "1.swf "
// lets go of the book shown).
QUrl PlayerMovieUrl(const QString &movie);

// Whether a player page may load url: files, data and blobs of the page, and
// the empty page; nothing from the network.
bool IsLocalPlayerUrl(const QUrl &url);

// Whether file lies below folder once links are followed (a missing file by
// its cleaned path).
bool IsInsideFolder(const QString &file, const QString &folder);

class BookOnlyInterceptor;

class WebPlayerControl : public QWidget, public PlayerControl
{
    Q_OBJECT

public:
    explicit WebPlayerControl(QWidget *parent = nullptr);
    ~WebPlayerControl() override;

    void SetMovie(const QString &movie) override;
    QString Movie() const override;
    void Play() override;
    void StopPlay() override;
    void SetOutsideOpener(std::function<void(const QUrl &)> open) override { OpenOutside = std::move(open); }

    QWebEngineView *View() const { return m_view; }

    // Takes the outside addresses the book asks for (the default browser in
    // the program); without it they are dropped.
    std::function<void(const QUrl &)> OpenOutside;

signals:
    // A load started by Play or StopPlay has ended; ok is false when it failed.
    void LoadFinished(bool ok);

private:
    void Show(const QUrl &url);

    QString m_movie;
    QWebEngineProfile *m_profile = nullptr;
    BookOnlyInterceptor *m_interceptor = nullptr;
    QWebEngineView *m_view = nullptr;
};
