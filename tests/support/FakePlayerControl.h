// A player control for tests: records the movies it was given and the calls.
#pragma once

#include "common/PlayerControl.h"

#include <QStringList>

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

    bool playing = false;
    QStringList calls;

private:
    QString m_movie;
};
