// Small helpers of the main-window tests.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>

// Points the program folder at a fresh temporary folder for one test.
class ScopedProgramFolder
{
public:
    ScopedProgramFolder() : m_old(qgetenv("QUILLORA_PROGRAM_FOLDER"))
    {
        qputenv("QUILLORA_PROGRAM_FOLDER", m_dir.path().toLocal8Bit());
    }
    ~ScopedProgramFolder()
    {
        if (m_old.isEmpty())
            qunsetenv("QUILLORA_PROGRAM_FOLDER");
        else
            qputenv("QUILLORA_PROGRAM_FOLDER", m_old);
    }
    QString path() const { return m_dir.path() + "/"; }
    QString uiFolder() const
    {
        QDir().mkpath(path() + "images/ui");
        return path() + "images/ui/";
    }

private:
    QByteArray m_old;
    QTemporaryDir m_dir;
};

// Lets events run until done() or the bound passes; the result of done().
inline bool PumpUntil(const std::function<bool()> &done, int boundMs = 5000)
{
    QDeadlineTimer deadline(boundMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// A one-colour picture file (ICO when the ICO writer is there, else PNG bytes).
inline bool WritePicture(const QString &path, QColor colour, int size = 16)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    return image.save(path, "ICO") || image.save(path, "PNG");
}
