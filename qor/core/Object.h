#pragma once
// The base of every library object kept in the object table.
#include <cstdint>
#include <memory>
#include <string>

#include "qor/qor.h"

namespace qor {

// The board a call concerns, for fault injection: the system's family and
// device number.
struct BoardRef {
    std::string family;
    int32_t device = 0;
};

class Object {
public:
    virtual ~Object() = default;

    // Q_IMAGE, Q_LUT, Q_SYSTEM, Q_GRAPHIC, Q_FUNCTION ... (QappInquire).
    virtual int32_t ObjectType() const = 0;
    // The system that owns the object; 0 for none (a system owns itself).
    virtual QID OwnerSystem() const { return 0; }
    // The object this one depends on (a child buffer's parent); freed with it.
    virtual QID Parent() const { return 0; }
    // The board of the owning system; nullptr when the object has none.
    virtual const BoardRef* Board() const { return nullptr; }
    // Called once when the object leaves the table.
    virtual void Released() {}

    QID Id() const { return id_; }
    void SetId(QID id) { id_ = id; }

private:
    QID id_ = 0;
};

}  // namespace qor
