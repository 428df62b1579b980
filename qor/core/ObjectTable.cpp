/*
 * Maps ids to shared objects under one mutex. Remove and Clear take objects out under the lock but
 * call Released after dropping it, so that Released may use the table itself.
 */
#include "qor/core/ObjectTable.h"

#include <algorithm>

namespace qor {

QID ObjectTable::Insert(std::shared_ptr<Object> object)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // After the counter wraps, ids may still be in use and are passed over. Past kIdLimit - 1 it
    // restarts at 1, so 0 is not given out.
    while (objects_.count(next_) != 0)
        next_ = next_ + 1 < kIdLimit ? next_ + 1 : 1;
    QID id = next_;
    next_ = next_ + 1 < kIdLimit ? next_ + 1 : 1;
    object->SetId(id);
    objects_.emplace(id, std::move(object));
    return id;
}

std::shared_ptr<Object> ObjectTable::Find(QID id) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : it->second;
}

// The caller holds mutex_. The search recurses through dependents of dependents; the test for id
// itself matters because a system owns itself.
void ObjectTable::CollectDependents(QID id, std::vector<std::shared_ptr<Object>>& out) const
{
    for (const auto& [key, object] : objects_) {
        if (key == id || (object->Parent() != id && object->OwnerSystem() != id))
            continue;
        // A child buffer is both its parent's dependent and its system's: take it once.
        if (std::find(out.begin(), out.end(), object) != out.end())
            continue;
        out.push_back(object);
        CollectDependents(key, out);
    }
}

bool ObjectTable::Remove(QID id)
{
    std::vector<std::shared_ptr<Object>> removed;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = objects_.find(id);
        if (it == objects_.end())
            return false;
        // The named object goes in first, so the reverse walk below releases it last.
        removed.push_back(it->second);
        CollectDependents(id, removed);
        for (const auto& object : removed)
            objects_.erase(object->Id());
    }
    // Children first, so that a parent is released last.
    for (auto it = removed.rbegin(); it != removed.rend(); ++it)
        (*it)->Released();
    return true;
}

void ObjectTable::Clear()
{
    std::unordered_map<QID, std::shared_ptr<Object>> all;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        all.swap(objects_);
    }
    for (auto& [id, object] : all)
        object->Released();
}

std::vector<std::shared_ptr<Object>> ObjectTable::Select(const std::function<bool(const Object&)>& pred) const
{
    // The predicate runs with the table locked and must not call the table.
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::shared_ptr<Object>> out;
    for (const auto& [id, object] : objects_)
        if (pred(*object))
            out.push_back(object);
    return out;
}

size_t ObjectTable::Size() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return objects_.size();
}

}  // namespace qor
