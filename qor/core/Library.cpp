/*
 * Counts the users of one application object: the first allocation creates it and sets printing,
 * and the last free empties the hooks and the object table.
 */
#include "qor/core/Library.h"

namespace qor {

namespace {

class Application : public Object {
public:
    int32_t ObjectType() const override { return Q_APPLICATION; }
};

}  // namespace

Library& Library::Instance()
{
    static Library* library = new Library;  // lives until the process ends
    return *library;
}

QID Library::AllocApplication(int32_t initFlag)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (users_++ == 0) {
        printing_ = (initFlag & Q_QUIET) == 0;
        appId_ = objects_.Insert(std::make_shared<Application>());
    }
    return appId_;
}

bool Library::FreeApplication(QID appId)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (users_ == 0 || appId != appId_)
        return false;
    if (--users_ == 0) {
        // Injected faults are kept. Released runs under mutex_ here, so it must not allocate or
        // free the application.
        appHooks_.Clear();
        objects_.Clear();
        appId_ = 0;
    }
    return true;
}

}  // namespace qor
