/*
 * Holds hooks as shared entries, so that Dispatch can copy the matching ones under the lock and
 * call them after releasing it. A per-thread depth counter, raised by HookScope during the calls,
 * tells whether a thread is inside a hook routine.
 */
#include "qor/core/HookList.h"

namespace qor {

namespace {
// A count, not a flag: when a nested dispatch ends, the outer one still counts as inside.
thread_local int tHookDepth = 0;
}

HookScope::HookScope() { ++tHookDepth; }
HookScope::~HookScope() { --tHookDepth; }
bool HookScope::Inside() { return tHookDepth > 0; }

void HookList::Add(int32_t type, QHOOKFCTPTR routine, void* userData)
{
    auto entry = std::make_shared<Entry>();
    entry->type = type;
    entry->routine = routine;
    entry->userData = userData;
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.push_back(std::move(entry));
}

bool HookList::Remove(int32_t type, QHOOKFCTPTR routine, void* userData)
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        Entry& e = **it;
        if (e.type == type && e.routine == routine && e.userData == userData) {
            // A dispatch under way may hold this entry in its snapshot; the flag stops it from
            // being called.
            e.active = false;
            entries_.erase(std::next(it).base());
            return true;
        }
    }
    return false;
}

bool HookList::Has(int32_t type) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& e : entries_)
        if (e->type == type)
            return true;
    return false;
}

void HookList::Clear()
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& e : entries_)
        e->active = false;
    entries_.clear();
}

void HookList::Dispatch(int32_t type, QHOOKEVENT event) const
{
    // The mutex is not recursive, so a routine that calls Add or Remove would deadlock if it were
    // still held.
    std::vector<std::shared_ptr<Entry>> snapshot;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& e : entries_)
            if (e->type == type)
                snapshot.push_back(e);
    }
    HookScope scope;
    for (const auto& e : snapshot)
        if (e->active)
            e->routine(type, event, e->userData);
}

}  // namespace qor
