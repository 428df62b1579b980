#pragma once
// The process-wide state of the library: the application, the object table,
// the application hooks and the injected faults.
#include <atomic>
#include <mutex>

#include "qor/core/Faults.h"
#include "qor/core/HookList.h"
#include "qor/core/ObjectTable.h"

namespace qor {

class Library {
public:
    static Library& Instance();

    ObjectTable& Objects() { return objects_; }
    HookList& AppHooks() { return appHooks_; }
    FaultInjector& Faults() { return faults_; }

    // Allocates the application or counts one more user; returns its id.
    QID AllocApplication(int32_t initFlag);
    // Drops one user; the last frees every object and hook. False for a wrong id.
    bool FreeApplication(QID appId);
    QID ApplicationId() const { return appId_; }

    bool Printing() const { return printing_; }
    void SetPrinting(bool on) { printing_ = on; }

private:
    Library() = default;

    std::mutex mutex_;
    int users_ = 0;
    std::atomic<QID> appId_{0};
    std::atomic<bool> printing_{true};
    ObjectTable objects_;
    HookList appHooks_;
    FaultInjector faults_;
};

}  // namespace qor
