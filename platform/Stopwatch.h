#pragma once
// A stopwatch for timing single calls in whole milliseconds, on the
// monotonic clock.

#include <cstdint>

class CStopwatch {
public:
    CStopwatch();

    // Starts timing: start = now, elapsed 0.
    void Reset();
    // Stops timing and returns the elapsed whole milliseconds since Reset.
    double Stop();
    double GetElapsed() const { return m_elapsedMs; }

private:
    int64_t m_frequency;  // counts per second
    int64_t m_start = 0;
    int64_t m_stop = 0;
    double m_elapsedMs = 0.0;
};
