// Helpers of the PDF tests: a fake rasteriser, a recording progress display,
// a receiver of window messages and a bounded wait.
#pragma once

#include "book/ProgressSink.h"
#include "pages/PageReports.h"
#include "pages/PageFileMaker.h"
#include "pages/PageRenderer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Pages of given sizes drawn as flat grey; one page may be set to fail. It
// records the bytes of the pictures held at the same time: the pages being
// drawn and, with keepBuffer, each backend's buffer kept from its last page
// (as poppler's rasteriser keeps it) until its next drawing or ReleaseBuffer.
class FakeBackend : public IPageRenderBackend
{
public:
    struct Shared
    {
        std::vector<QSizeF> sizes;
        int failPage = -1;          // 0-based page whose drawing fails
        bool failOpen = false;
        int opensBeforeFailing = -1;  // opens after this many fail; -1: none
        std::atomic<bool> hold{false};  // drawing waits while set (at most 30 s)
        int holdPage = -1;              // with hold: only this page's drawing waits (-1: every page's)
        std::atomic<int> releases{0};   // ReleaseBuffer calls (a render thread's last is after its last page)
        std::atomic<int> opens{0};
        std::atomic<int> renders{0};
        int drawMs = 0;             // each drawing lasts this long, so that drawings overlap
        bool opensNeedFile = false;   // an open of a file that is not there fails
        // Backends after the first (the render threads beside the first) are
        // made only once this gives true (at most 30 s): threads that start late.
        std::function<bool()> laterBackendsWaitFor;
        std::atomic<int> made{0};

        bool keepBuffer = false;    // each backend keeps its last picture's bytes

        std::mutex drawingMutex;    // guards the counts below
        int64_t byteLimit = 0;      // pictures held beside others must stay within this together
        int64_t heldBytes = 0;      // pages being drawn and kept buffers, each page's PageFilesMemory
        int holders = 0;            // backends drawing or keeping a buffer
        int drawingPages = 0;
        int mostPagesAtOnce = 0;
        int timesOverLimit = 0;     // moments two or more holders together passed byteLimit
    };
    explicit FakeBackend(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}

    bool Open(const QString &file) override
    {
        const int before = m_shared->opens++;
        if (m_shared->opensNeedFile && !QFileInfo::exists(file))
            return false;
        const bool limited = m_shared->opensBeforeFailing >= 0 && before >= m_shared->opensBeforeFailing;
        return !m_shared->failOpen && !limited;
    }
    int PageCount() const override { return int(m_shared->sizes.size()); }
    QSizeF PageSize(int page) const override { return m_shared->sizes.at(size_t(page)); }
    QImage Render(int page, double dpi, int width, int height) override
    {
        ++m_shared->renders;
        // Counted as the render threads count a page in the memory budget.
        TPageFileSettings settings;
        settings.Dpi = dpi;
        const int64_t bytes = PageFilesMemory(PageSize(page), settings, false);
        {
            std::lock_guard<std::mutex> lock(m_shared->drawingMutex);
            // The kept buffer is freed before the new one is made.
            if (m_kept > 0) {
                m_shared->heldBytes -= m_kept;
                m_shared->holders -= 1;
                m_kept = 0;
            }
            m_shared->heldBytes += bytes;
            m_shared->holders += 1;
            m_shared->drawingPages += 1;
            m_shared->mostPagesAtOnce = std::max(m_shared->mostPagesAtOnce, m_shared->drawingPages);
            if (m_shared->holders > 1 && m_shared->heldBytes > m_shared->byteLimit)
                ++m_shared->timesOverLimit;
        }
        const bool held = m_shared->holdPage < 0 || page == m_shared->holdPage;
        for (int i = 0; i < 30000 && held && m_shared->hold; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(m_shared->drawMs));
        QImage image;
        if (page != m_shared->failPage) {
            image = QImage(width, height, QImage::Format_RGB32);
            image.fill(QColor(100 + page % 100, 120, 140));
        }
        std::lock_guard<std::mutex> lock(m_shared->drawingMutex);
        m_shared->drawingPages -= 1;
        if (m_shared->keepBuffer) {
            m_kept = bytes;
        } else {
            m_shared->heldBytes -= bytes;
            m_shared->holders -= 1;
        }
        return image;
    }

    int64_t KeptBytes() const override { return m_kept; }
    void ReleaseBuffer() override
    {
        ++m_shared->releases;
        std::lock_guard<std::mutex> lock(m_shared->drawingMutex);
        if (m_kept > 0) {
            m_shared->heldBytes -= m_kept;
            m_shared->holders -= 1;
            m_kept = 0;
        }
    }
    ~FakeBackend() override { ReleaseBuffer(); }

    static TBackendFactory Factory(std::shared_ptr<Shared> shared)
    {
        return [shared] {
            if (shared->made++ > 0 && shared->laterBackendsWaitFor)
                for (int i = 0; i < 30000 && !shared->laterBackendsWaitFor(); ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return std::make_unique<FakeBackend>(shared);
        };
    }

private:
    std::shared_ptr<Shared> m_shared;
    int64_t m_kept = 0;
};

class RecordingProgress : public IProgress
{
public:
    QStringList texts;
    std::vector<int> percents;
    int cancelAfter = -1;  // set Cancelled at this many ShowProgress calls
    std::function<void(const QString &text)> onShow;  // runs inside each ShowProgress call
    bool ShowProgress(const QString &text, int percent) override
    {
        texts.append(text);
        percents.push_back(percent);
        if (onShow)
            onShow(text);
        if (cancelAfter >= 0 && int(texts.size()) >= cancelAfter)
            m_cancelled = true;
        return true;
    }
    bool HideProgress() override { return true; }
    bool Cancelled() const override { return m_cancelled; }
    void SetCancelled(bool cancelled) override { m_cancelled = cancelled; }

private:
    bool m_cancelled = false;
};

// Collects page reports as (before, last), each once the event loop runs.
class MessageReceiver : public TPageReports
{
public:
    std::vector<std::pair<intptr_t, intptr_t>> messages;
    MessageReceiver()
    {
        connect(this, &TPageReports::pagesRendered, this,
                [this](int before, int last) { messages.emplace_back(before, last); }, Qt::QueuedConnection);
    }
};

// Runs the event loop until done() or the time is up (then false).
inline bool WaitUntil(const std::function<bool()> &done, int milliseconds = 60000)
{
    QElapsedTimer timer;
    timer.start();
    QTimer wake;  // sleep between events, wake at least every 20 ms
    wake.start(20);
    while (!done()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}
