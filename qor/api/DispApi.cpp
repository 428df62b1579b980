// The display entry points: allocation, the buffer shown (on the display or
// in a window), inquiry and control, pan and keying.
#include "qor/api/BufferLookup.h"
#include "qor/core/Output.h"
#include "qor/display/Display.h"

using qor::Call;
using qor::Display;
using qor::Fn;

namespace {

// Holds the Proceed gate for the entry points below that use it; null means refused or already
// reported, and they then do nothing more.
std::shared_ptr<Display> LookupDisplay(Call& call, QID id)
{
    return call.Proceed() ? qor::Lookup<Display>(call, id, "display") : nullptr;
}

// The buffer argument of a selection: 0 is none; false after an error.
bool SelectedBuffer(Call& call, QID id, std::shared_ptr<qor::Buffer>& buffer)
{
    // Id 0 skips the lookup, so asking for no buffer raises no error.
    buffer = id ? qor::LookupBuffer(call, id) : nullptr;
    // Separates the two empty results: id 0 gives true with an empty pointer, while an unknown id
    // such as 9 gives false after LookupBuffer raised the error.
    return !id || buffer;
}

}  // namespace

extern "C" QOR_API QID QdispAlloc(QID systemId, int32_t displayNumber, const char* displayFormat, int32_t initFlag,
                                  QID* displayIdPtr)
{
    Call call(Fn::QdispAlloc, systemId, displayNumber, displayFormat, initFlag, displayIdPtr);
    // The display is made only after AllocOnSystem has passed the Proceed check and found the
    // system; on any failure the caller's id is 0.
    return qor::AllocOnSystem(call, systemId, displayIdPtr, [&](const std::shared_ptr<qor::System>& system) {
        return Display::Allocate(call, system, displayNumber, displayFormat, initFlag);
    });
}

extern "C" QOR_API void QdispFree(QID displayId)
{
    Call call(Fn::QdispFree, displayId);
    qor::FreeObject<Display>(call, displayId, "display");
}

extern "C" QOR_API void QdispSelect(QID displayId, QID bufId)
{
    Call call(Fn::QdispSelect, displayId, bufId);
    std::shared_ptr<qor::Buffer> buffer;
    auto display = LookupDisplay(call, displayId);
    // The display is tested first, so a refused call never gets as far as the buffer lookup.
    // Select may receive an empty pointer, which stands for no buffer.
    if (display && SelectedBuffer(call, bufId, buffer))
        display->Select(call, buffer);
}

extern "C" QOR_API void QdispSelectWindow(QID displayId, QID bufId, void* windowHandle)
{
    Call call(Fn::QdispSelectWindow, displayId, bufId, windowHandle);
    std::shared_ptr<qor::Buffer> buffer;
    auto display = LookupDisplay(call, displayId);
    // With buffer id 0 the window handle is replaced by null, whatever the caller passed, so a
    // selection of nothing never carries a window.
    if (display && SelectedBuffer(call, bufId, buffer))
        display->SelectWindow(call, buffer, bufId ? windowHandle : nullptr);
}

extern "C" QOR_API void QdispDeselect(QID displayId, QID bufId)
{
    Call call(Fn::QdispDeselect, displayId, bufId);
    // The buffer id goes on as a plain number without a lookup here, unlike in QdispSelect.
    if (auto display = LookupDisplay(call, displayId))
        display->Deselect(call, bufId);
}

extern "C" QOR_API int32_t QdispInquire(QID displayId, int32_t inquireType, void* userVarPtr)
{
    Call call(Fn::QdispInquire, displayId, inquireType, userVarPtr);
    return qor::InquireObject<Display>(call, displayId, "display", inquireType, userVarPtr);
}

extern "C" QOR_API int32_t QdispControl(QID displayId, int32_t controlType, intptr_t controlValue)
{
    Call call(Fn::QdispControl, displayId, controlType, controlValue);
    auto display = LookupDisplay(call, displayId);
    if (display)
        display->Control(call, controlType, controlValue);
    // Returns 1 only if the display was found and Control raised no error on the call; a refused
    // call returns 0 as well.
    return display && !call.Failed() ? 1 : 0;
}

extern "C" QOR_API void QdispPan(QID displayId, int32_t offX, int32_t offY)
{
    Call call(Fn::QdispPan, displayId, offX, offY);
    // Pan is not given the Call, so unlike OverlayKey it cannot raise an error on it.
    if (auto display = LookupDisplay(call, displayId))
        display->Pan(offX, offY);
}

extern "C" QOR_API void QdispOverlayKey(QID displayId, int32_t keyMode, int32_t keyCondition, int32_t keyMask,
                                        int32_t keyColor)
{
    Call call(Fn::QdispOverlayKey, displayId, keyMode, keyCondition, keyMask, keyColor);
    if (auto display = LookupDisplay(call, displayId))
        display->OverlayKey(call, keyMode, keyCondition, keyMask, keyColor);
}
