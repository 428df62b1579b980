/*
 * Keeps two process-wide settings of the simulation: an atomic switch for the frame rate limit,
 * and a mutex-guarded table that exchanges a DCF text for a numeric token, which is taken out
 * again once.
 */
#include "qor/digitizer/Simulation.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>

namespace qor {

namespace {

std::atomic<bool>& RateLimit()
{
    // The variable is read once, at first use. Unset leaves the limit on; "0", or text that does
    // not start with a number, turns it off.
    static std::atomic<bool> limited{[] {
        const char* env = std::getenv("QOR_SIM_FRAME_RATE_LIMIT");
        return !env || std::atoi(env) != 0;
    }()};
    return limited;
}

struct MemoryDcfTable {
    std::mutex mutex;
    std::map<uint32_t, std::string> texts;
    uint32_t next = 1;
};

MemoryDcfTable& Table()
{
    static MemoryDcfTable* table = new MemoryDcfTable;  // lives until the process ends
    return *table;
}

constexpr uint32_t kTokenLimit = 0x7FFFFFFF;

}  // namespace

bool FrameRateLimited() { return RateLimit(); }

void SetFrameRateLimited(bool on) { RateLimit() = on; }

uint32_t AddMemoryDcf(const char* text)
{
    if (!text)
        return 0;
    MemoryDcfTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    // Numbers still in use after a wrap are skipped. After 0x7FFFFFFF comes 1, so 0 stays free to
    // mean failure.
    while (t.texts.count(t.next))
        t.next = t.next < kTokenLimit ? t.next + 1 : 1;
    const uint32_t token = t.next;
    t.next = t.next < kTokenLimit ? t.next + 1 : 1;
    t.texts.emplace(token, text);
    return token;
}

bool TakeMemoryDcf(double token, std::string& text)
{
    // Written as a negated range so that NaN is refused too; 5.5 fails the whole-number test.
    if (!(token >= 1 && token <= kTokenLimit) || token != std::floor(token))
        return false;
    MemoryDcfTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.texts.find(static_cast<uint32_t>(token));
    if (it == t.texts.end())
        return false;
    text = std::move(it->second);
    t.texts.erase(it);
    return true;
}

void RemoveMemoryDcf(uint32_t token)
{
    MemoryDcfTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    t.texts.erase(token);
}

}  // namespace qor
