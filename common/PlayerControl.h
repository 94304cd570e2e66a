// The control that plays a book's player page: the preview of the authoring
// program and the offline player show a book through it. A movie is the path
// of a player page with an optional query ("<book>/main.html?page=3"). The
// programs use a web view behind it; tests use a fake that records the calls.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class PlayerControl
{
public:
    virtual ~PlayerControl() = default;

    // The page to play from the next Play on.
    virtual void SetMovie(const QString &movie) = 0;
    virtual QString Movie() const = 0;
    // Loads and shows the movie; a movie whose file does not exist shows
    // nothing, which is how a caller lets go of the book it showed.
    virtual void Play() = 0;
    // Stops the page shown: the control then shows nothing.
    virtual void StopPlay() = 0;
    // Where the addresses out of the book that the page asks for go (a
    // link, a new window); a control that shows no outside page drops them.
    virtual void SetOutsideOpener(std::function<void(const QUrl &)> open) { (void)open; }
};
