// A budget of picture memory shared by every thread that makes or reads page
// pictures (the render threads of an import, the mobile pictures of a
// publication): a thread takes the bytes a page needs before it draws or
// decodes it and gives them back once the page's files are written, so that
// the pictures alive at once stay within the budget however large the pages
// are and however many threads there are.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

// The bytes of pictures held at once by the whole program. The largest page
// (kMaxPagePixels) needs about 0.9 GB while it is drawn, encoded and
// thumbnailed, so it goes alone; ordinary pages go dozens at a time.
constexpr int64_t kPictureMemoryBudget = 1'000'000'000;

class TMemoryBudget
{
public:
    explicit TMemoryBudget(int64_t total) : m_total(total) {}

    // Waits until bytes fit beside those in use and takes them; a request
    // larger than the whole budget goes through when nothing else is in
    // use. Requests are served in the order they came, so a large page is
    // not passed over forever by small ones.
    void Acquire(int64_t bytes);
    // Takes bytes only when they fit now and nobody waits; never blocks.
    bool TryAcquire(int64_t bytes);
    void Release(int64_t bytes);

    int64_t Total() const { return m_total; }
    int64_t Used() const;

private:
    const int64_t m_total;
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    int64_t m_used = 0;
    uint64_t m_nextTicket = 0;
    uint64_t m_serving = 0;
};

// The program's budget (kPictureMemoryBudget).
TMemoryBudget &PictureMemoryBudget();

// Gives the free blocks inside every heap, and the free top of the main
// thread's, back to the system (a thread heap's top goes back by the trim
// threshold the program sets at its start). Called between steps, so that
// what one step's threads freed does not stay resident beside the next's.
void ReturnFreeHeapMemory();

// Holds bytes of a budget for its lifetime.
class TMemoryLease
{
public:
    TMemoryLease(TMemoryBudget &budget, int64_t bytes) : m_budget(budget), m_bytes(bytes)
    {
        m_budget.Acquire(m_bytes);
    }
    ~TMemoryLease() { m_budget.Release(m_bytes); }
    TMemoryLease(const TMemoryLease &) = delete;
    TMemoryLease &operator=(const TMemoryLease &) = delete;

private:
    TMemoryBudget &m_budget;
    const int64_t m_bytes;
};
