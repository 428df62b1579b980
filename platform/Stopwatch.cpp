/*
 * Measures elapsed time as the difference of two steady clock readings. Stop leaves the start in
 * place, so calling it again measures from the same Reset.
 */
#include "platform/Stopwatch.h"

#include <chrono>

namespace {

using Counter = std::chrono::steady_clock;

int64_t CounterNow()
{
    return Counter::now().time_since_epoch().count();
}

}  // namespace

CStopwatch::CStopwatch() : m_frequency(Counter::period::den / Counter::period::num)
{
    Reset();
}

void CStopwatch::Reset()
{
    m_start = CounterNow();
    m_elapsedMs = 0.0;
}

double CStopwatch::Stop()
{
    m_stop = CounterNow();
    // Integer arithmetic drops the fraction: with nanosecond ticks, 1999999 counts give 1 ms.
    // Multiplying first keeps spans under a second from becoming 0.
    m_elapsedMs = m_frequency ? static_cast<double>((m_stop - m_start) * 1000 / m_frequency) : 0.0;
    return m_elapsedMs;
}
