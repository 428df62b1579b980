#pragma once
// The table of live objects by id. Ids are nonzero, below 0x10000000 and not
// reused until the counter wraps. Thread-safe; objects are shared so that a
// call in flight keeps what it uses alive after another thread frees it.
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "qor/core/Object.h"

namespace qor {

class ObjectTable {
public:
    static constexpr QID kIdLimit = 0x10000000;

    // Gives the object a new id and keeps it; returns the id.
    QID Insert(std::shared_ptr<Object> object);
    std::shared_ptr<Object> Find(QID id) const;
    template <class T>
    std::shared_ptr<T> FindAs(QID id) const
    {
        return std::dynamic_pointer_cast<T>(Find(id));
    }
    // Removes the object and everything that depends on it (its children, and
    // for a system every object it owns); calls Released on each.
    bool Remove(QID id);
    // Removes every object.
    void Clear();
    // The objects for which the predicate holds.
    std::vector<std::shared_ptr<Object>> Select(const std::function<bool(const Object&)>& pred) const;
    size_t Size() const;

private:
    void CollectDependents(QID id, std::vector<std::shared_ptr<Object>>& out) const;

    mutable std::mutex mutex_;
    std::unordered_map<QID, std::shared_ptr<Object>> objects_;
    QID next_ = 1;
};

}  // namespace qor
