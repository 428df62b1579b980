#pragma once
// Injected faults: calls that fail with a given error, or wait first, so that
// the callers' error and not-responding paths can be tested.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "qor/core/Errors.h"
#include "qor/core/Object.h"

namespace qor {

class FaultInjector {
public:
    // What a matching fault asks of the call.
    struct Action {
        uint32_t id = 0;
        int32_t hangMs = 0;  // QOR_HANG_FOREVER: until removed (or aborted)
        bool abortable = false;
        bool fail = false;
        int32_t code = 0;
        std::string message;
        std::vector<SubError> subs;
    };

    uint32_t Add(const QFAULT& fault);
    void Remove(uint32_t id);
    void Clear();
    int32_t Hits(uint32_t id) const;
    // Replaces the faults of the previous QOR_FAULTS reading with its present value.
    void LoadEnvironment();
    // The fault that fires for this call, if any (counts the hit).
    std::optional<Action> Match(const char* function, const char* alias, const BoardRef* board);
    // Waits as the action says: hangMs, or until the fault is removed, or, for
    // an abortable hang, until AbortHangs names the object. True when aborted.
    bool Hang(const Action& action, QID object);
    // Ends the abortable hangs of the calls concerning this object.
    void AbortHangs(QID object);

private:
    struct Fault {
        uint32_t id = 0;
        bool fromEnvironment = false;
        std::string function, board;
        int32_t device = 0;
        int32_t skip = 0, count = 0, seen = 0, hits = 0;
        Action action;
    };
    static bool Matches(const Fault& f, const char* function, const char* alias, const BoardRef* board);
    static bool ParseEntry(const std::string& entry, Fault& f);
    uint32_t AddLocked(Fault f);

    struct Waiter {
        QID object;
        bool aborted;
    };

    mutable std::mutex mutex_;
    std::condition_variable removed_;
    std::vector<Fault> faults_;
    std::vector<Waiter*> waiters_;
    uint32_t nextId_ = 1;
};

}  // namespace qor
