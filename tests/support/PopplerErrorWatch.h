// Takes what poppler reports through its error callback while the watch
// lives (otherwise the library prints it on the error output), so that a
// test can require that the documents a step hands poppler read cleanly.
// Poppler reports from any thread that reads a document.
#pragma once

#include <poppler-qt6.h>

#include <QDebug>
#include <QStringList>
#include <QVariant>

#include <mutex>

class PopplerErrorWatch
{
public:
    PopplerErrorWatch() { Poppler::setDebugErrorFunction(&Take, QVariant::fromValue(quintptr(this))); }
    ~PopplerErrorWatch() { Poppler::setDebugErrorFunction(&Print, QVariant()); }
    PopplerErrorWatch(const PopplerErrorWatch &) = delete;
    PopplerErrorWatch &operator=(const PopplerErrorWatch &) = delete;

    QStringList Messages() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_messages;
    }

private:
    static void Take(const QString &message, const QVariant &closure)
    {
        auto *watch = reinterpret_cast<PopplerErrorWatch *>(closure.value<quintptr>());
        std::lock_guard<std::mutex> lock(watch->m_mutex);
        watch->m_messages << message;
    }
    // What the library does by itself.
    static void Print(const QString &message, const QVariant &) { qDebug() << message; }

    mutable std::mutex m_mutex;
    QStringList m_messages;
};
