// A budget of picture pixels shared by the render threads: a thread takes
// the pixels of the page it is about to draw and gives them back when the
// page's files are written, so that the pictures alive at once stay within
// the budget however large the pages of a PDF are.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

// The pixels drawn at once by every render of the program: room for two
// of the largest pages (kMaxPagePixels), about 1.4 GB with their encoding,
// or for dozens of ordinary ones.
constexpr int64_t kRenderPixelBudget = 200'000'000;

class TPixelBudget
{
public:
    explicit TPixelBudget(int64_t total) : m_total(total) {}

    // Waits until pixels fit beside those in use and takes them; a request
    // larger than the whole budget goes through when nothing else is in
    // use. Requests are served in the order they came, so a large page is
    // not passed over forever by small ones.
    void Acquire(int64_t pixels);
    void Release(int64_t pixels);

    int64_t Total() const { return m_total; }

private:
    const int64_t m_total;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    int64_t m_used = 0;
    uint64_t m_nextTicket = 0;
    uint64_t m_serving = 0;
};

// The program's budget (kRenderPixelBudget), shared by every render engine.
TPixelBudget &RenderPixelBudget();

// Holds pixels of a budget for its lifetime.
class TPixelLease
{
public:
    TPixelLease(TPixelBudget &budget, int64_t pixels) : m_budget(budget), m_pixels(pixels)
    {
        m_budget.Acquire(m_pixels);
    }
    ~TPixelLease() { m_budget.Release(m_pixels); }
    TPixelLease(const TPixelLease &) = delete;
    TPixelLease &operator=(const TPixelLease &) = delete;

private:
    TPixelBudget &m_budget;
    const int64_t m_pixels;
};
