#pragma once
// Hook routines installed on one source (the application or one buffer).
// Dispatch works on a snapshot, so a routine may install or remove hooks,
// itself included, while it runs; a removed hook is not called again.
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "qor/qor.h"

namespace qor {

class HookList {
public:
    void Add(int32_t type, QHOOKFCTPTR routine, void* userData);
    // Removes the most recent hook with these three values; false when none.
    bool Remove(int32_t type, QHOOKFCTPTR routine, void* userData);
    bool Has(int32_t type) const;
    void Clear();
    // Calls every hook of the type in installation order.
    void Dispatch(int32_t type, QHOOKEVENT event) const;

private:
    struct Entry {
        int32_t type;
        QHOOKFCTPTR routine;
        void* userData;
        std::atomic<bool> active{true};
    };
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Entry>> entries_;
};

// Counts hook routines running on this thread: calls made inside one run no
// application hooks.
class HookScope {
public:
    HookScope();
    ~HookScope();
    HookScope(const HookScope&) = delete;
    HookScope& operator=(const HookScope&) = delete;
    static bool Inside();
};

}  // namespace qor
