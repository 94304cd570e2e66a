/*
 * Serves byte requests in ticket order under one mutex: Acquire waits for its turn and its fit,
 * TryAcquire takes bytes only when no ticket waits, and Release wakes every waiter to check again.
 */
#include "pages/MemoryBudget.h"

#include <malloc.h>

void TMemoryBudget::Acquire(int64_t bytes)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const uint64_t ticket = m_nextTicket++;
    // With a 1 GB total and 0.6 GB used, a 0.5 GB request waits; with nothing used, even 2 GB
    // passes.
    m_cv.wait(lock, [&] { return m_serving == ticket && (m_used == 0 || m_used + bytes <= m_total); });
    m_used += bytes;
    ++m_serving;
    lock.unlock();
    m_cv.notify_all();  // the next in line may fit too
}

bool TMemoryBudget::TryAcquire(int64_t bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // TryAcquire takes no ticket, so it never moves m_serving; a gap between the counters means an
    // Acquire is waiting.
    if (m_serving != m_nextTicket || (m_used != 0 && m_used + bytes > m_total))
        return false;  // someone waits, or it does not fit
    m_used += bytes;
    return true;
}

void TMemoryBudget::Release(int64_t bytes)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_used -= bytes;
    }
    // Waiters are woken after the lock is dropped, and all of them, since only the one whose
    // ticket is served may proceed.
    m_cv.notify_all();
}

int64_t TMemoryBudget::Used() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_used;
}

TMemoryBudget &PictureMemoryBudget()
{
    static TMemoryBudget budget(kPictureMemoryBudget);
    return budget;
}

void ReturnFreeHeapMemory() { malloc_trim(0); }
