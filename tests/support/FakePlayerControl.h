// A player control for tests: records the movies it was given and the calls.
#pragma once

#include "common/PlayerControl.h"

#include <QStringList>

// Each SetMovie, Play and StopPlay appends one entry to calls in the order made, for example
// "SetMovie a.mp4" then "Play"; playing holds whichever of Play or StopPlay came last.
class FakePlayerControl : public PlayerControl
{
public:
    void SetMovie(const QString &movie) override
    {
        m_movie = movie;
        calls << "SetMovie " + movie;
    }
    QString Movie() const override { return m_movie; }
    void Play() override
    {
        playing = true;
        calls << "Play";
    }
    void StopPlay() override
    {
        playing = false;
        calls << "StopPlay";
    }
    // Only stores the opener, for a test to invoke as the player would.
    void SetOutsideOpener(std::function<void(const QUrl &)> open) override { outsideOpener = std::move(open); }

    bool playing = false;
    std::function<void(const QUrl &)> outsideOpener;
    QStringList calls;

private:
    QString m_movie;
};
