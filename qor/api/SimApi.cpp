// Library extensions that are no library calls (not traced): memory DCF
// tokens, the simulation's switches, and the rendered images of displays
// for window code.
#include "qor/core/Library.h"
#include "qor/digitizer/Digitizer.h"
#include "qor/digitizer/Simulation.h"
#include "qor/display/Display.h"

// Gives callers direct access to simulation state, using object ids where an object is concerned
// but making no Call, so failures show only as 0, null or no effect. A display image is borrowed:
// locking returns a frame that holds the display and its mutex until the unlock function deletes
// it.
struct QorDisplayFrame {
    std::shared_ptr<const qor::Display> display;
    std::unique_lock<std::mutex> lock;
};

extern "C" QOR_API uint32_t QorMemoryDcfAdd(const char* text) { return qor::AddMemoryDcf(text); }

extern "C" QOR_API void QorMemoryDcfRemove(uint32_t token) { qor::RemoveMemoryDcf(token); }

extern "C" QOR_API int32_t QorSimControl(QID objectId, int32_t item, int32_t value)
{
    // The frame rate limit belongs to the whole simulation, so it is accepted only with object id
    // 0; the signal switch needs a digitizer's id.
    if (item == QOR_SIM_FRAME_RATE_LIMIT && objectId == 0) {
        qor::SetFrameRateLimited(value != 0);
        return 1;
    }
    auto digitizer = qor::Library::Instance().Objects().FindAs<qor::Digitizer>(objectId);
    if (item == QOR_SIM_SIGNAL && digitizer) {
        digitizer->SetSignal(value != 0);
        return 1;
    }
    return 0;
}

extern "C" QOR_API QDISPLAYFRAME QorDisplayLockImage(QID displayId, QDISPLAYIMAGE* image)
{
    auto display = qor::Library::Instance().Objects().FindAs<qor::Display>(displayId);
    if (!display || !image)
        return nullptr;
    auto frame = std::make_unique<QorDisplayFrame>();
    frame->display = display;
    // LockImage moves the lock into the frame. On success the caller owns the frame; on failure
    // unique_ptr deletes it.
    return display->LockImage(*image, frame->lock) ? frame.release() : nullptr;
}

// Members are destroyed in reverse order, so the mutex is unlocked before the display reference is
// dropped. The other order could destroy a display whose mutex is still held. Deleting null does
// nothing.
extern "C" QOR_API void QorDisplayUnlockImage(QDISPLAYFRAME frame) { delete frame; }

extern "C" QOR_API void QorDisplaySetNotify(QID displayId, QDISPLAYNOTIFYPTR routine, void* userData)
{
    if (auto display = qor::Library::Instance().Objects().FindAs<qor::Display>(displayId))
        display->SetNotify(routine, userData);
}
