#include "ui/BackgroundCall.h"

#include <QEventLoop>
#include <QThread>

#include <memory>

void RunWhileEventsRun(const std::function<void()> &work)
{
    std::unique_ptr<QThread> thread(QThread::create(work));
    QEventLoop loop;
    // Queued to this thread: delivered only once the loop below runs.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->start();
    loop.exec();
    thread->wait();
}
