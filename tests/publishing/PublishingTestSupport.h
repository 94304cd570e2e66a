// Shared pieces of the publishing tests: a progress that cancels when told,
// reading files, and the JPEG frame marker of a file.
#pragma once

#include "QtPrinters.h"
#include "book/ProgressSink.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>

class TestProgress : public IProgress
{
public:
    bool ShowProgress(const QString &text, int percent) override
    {
        texts << text;
        percents << percent;
        Tick();
        return true;
    }
    bool HideProgress() override { return true; }
    bool Cancelled() const override { return cancelled; }
    void SetCancelled(bool value) override { cancelled = value; }
    void LetEventsRun() override { Tick(); }

    // Cancels at the n-th call of ShowProgress or LetEventsRun (1-based; 0: never).
    int cancelAtTick = 0;
    int ticks = 0;
    bool cancelled = false;
    QStringList texts;
    QList<int> percents;

private:
    void Tick()
    {
        if (++ticks == cancelAtTick)
            cancelled = true;
    }
};

inline QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QString ReadText(const QString &path)
{
    QByteArray bytes = ReadAll(path);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return QString::fromUtf8(bytes);
}

inline bool WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The start-of-frame marker of a JPEG: 0xC0 baseline, 0xC2 progressive; 0 when none.
inline int JpegFrameMarker(const QByteArray &jpeg)
{
    for (qsizetype i = 2; i + 3 < jpeg.size();) {
        if (uchar(jpeg[i]) != 0xFF)
            return 0;
        const uchar marker = uchar(jpeg[i + 1]);
        if (marker >= 0xC0 && marker <= 0xC3)
            return marker;
        i += 2 + ((uchar(jpeg[i + 2]) << 8) | uchar(jpeg[i + 3]));
    }
    return 0;
}
