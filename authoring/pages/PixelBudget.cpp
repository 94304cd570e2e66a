/*
 * Serves the pixel budget as a ticket queue under one mutex: Acquire waits for its turn and for
 * room, and Release returns pixels and wakes the waiters.
 */
#include "pages/PixelBudget.h"

void TPixelBudget::Acquire(int64_t pixels)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const uint64_t ticket = m_nextTicket++;
    // m_used == 0 lets an oversized request through alone.
    m_cv.wait(lock, [&] { return m_serving == ticket && (m_used == 0 || m_used + pixels <= m_total); });
    m_used += pixels;
    ++m_serving;
    lock.unlock();
    m_cv.notify_all();  // the next in line may fit too
}

void TPixelBudget::Release(int64_t pixels)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_used -= pixels;
    }
    m_cv.notify_all();
}

TPixelBudget &RenderPixelBudget()
{
    static TPixelBudget budget(kRenderPixelBudget);
    return budget;
}
