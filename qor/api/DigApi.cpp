// The digitizer entry points: allocation, inquiry and control, channels and
// references, grabs, hooks.
#include "qor/api/BufferLookup.h"
#include "qor/api/HookRequest.h"
#include "qor/core/Output.h"
#include "qor/digitizer/Digitizer.h"

using qor::Call;
using qor::Digitizer;
using qor::Fn;

namespace {

// Joins the Proceed gate with the lookup. A null result means the call was refused or the error is
// already raised, so callers just stop without reporting anything.
std::shared_ptr<Digitizer> LookupDigitizer(Call& call, QID id)
{
    return call.Proceed() ? qor::Lookup<Digitizer>(call, id, "digitizer") : nullptr;
}

// Passed to ApplyHookRequest as the test for the hook types a digitizer has; the error text in
// QdigHookFunction lists the same three and must change with it.
bool IsDigitizerHook(int32_t type) { return type == Q_GRAB_END || type == Q_GRAB_FRAME_END || type == Q_DCF_REALLOC; }

}  // namespace

extern "C" QOR_API QID QdigAlloc(QID systemId, int32_t deviceNumber, const char* dataFormat, int32_t initFlag,
                                 QID* digIdPtr)
{
    Call call(Fn::QdigAlloc, systemId, deviceNumber, dataFormat, initFlag, digIdPtr);
    // The lambda runs inside AllocOnSystem, and only once the call may proceed and the system was
    // found, so capturing the arguments by reference is sound.
    return qor::AllocOnSystem(call, systemId, digIdPtr, [&](const std::shared_ptr<qor::System>& system) {
        return Digitizer::Allocate(call, system, deviceNumber, dataFormat, initFlag);
    });
}

extern "C" QOR_API void QdigFree(QID digId)
{
    Call call(Fn::QdigFree, digId);
    // FreeObject makes the Proceed check itself, so none is needed here.
    qor::FreeObject<Digitizer>(call, digId, "digitizer");
}

extern "C" QOR_API int32_t QdigInquire(QID digId, int32_t inquireType, void* userVarPtr)
{
    Call call(Fn::QdigInquire, digId, inquireType, userVarPtr);
    // A refused call or an unknown id returns 0 without reaching the digitizer's Inquire.
    return qor::InquireObject<Digitizer>(call, digId, "digitizer", inquireType, userVarPtr);
}

extern "C" QOR_API void QdivIdedizi(QID digId, int32_t controlType, double controlValue)
{
    // The key adds the control type to the function name, so calls can be told apart by what they
    // control: type 7 gives "QdivIdedizi:7". The string is declared before the Call because
    // c_str() points into it; locals are destroyed in reverse order, so it outlives the Call.
    const std::string alias = "QdivIdedizi:" + std::to_string(controlType);
    Call call(Fn::QdivIdedizi, qor::CallKey{nullptr, alias.c_str()}, digId, controlType, controlValue);
    if (auto digitizer = LookupDigitizer(call, digId))
        digitizer->Control(call, controlType, controlValue);
}

extern "C" QOR_API void QdigChannel(QID digId, int32_t channel)
{
    Call call(Fn::QdigChannel, digId, channel);
    if (auto digitizer = LookupDigitizer(call, digId))
        digitizer->Channel(call, channel);
}

extern "C" QOR_API void QdigReference(QID digId, int32_t referenceType, int32_t referenceLevel)
{
    Call call(Fn::QdigReference, digId, referenceType, referenceLevel);
    if (auto digitizer = LookupDigitizer(call, digId))
        digitizer->Reference(call, referenceType, referenceLevel);
}

extern "C" QOR_API void QdigGrab(QID digId, QID dstBufId)
{
    Call call(Fn::QdigGrab, digId, dstBufId);
    // The digitizer is looked up first and the buffer only if it was found, so two wrong ids raise
    // one error, for the digitizer.
    auto digitizer = LookupDigitizer(call, digId);
    if (auto buffer = digitizer ? qor::LookupBuffer(call, dstBufId) : nullptr)
        digitizer->Grab(call, buffer);
}

extern "C" QOR_API void QdigGrabContinuous(QID digId, QID dstBufId)
{
    Call call(Fn::QdigGrabContinuous, digId, dstBufId);
    auto digitizer = LookupDigitizer(call, digId);
    // The shared pointer keeps the buffer alive while GrabContinuous runs, even if its id is freed
    // meanwhile.
    if (auto buffer = digitizer ? qor::LookupBuffer(call, dstBufId) : nullptr)
        digitizer->GrabContinuous(call, buffer);
}

extern "C" QOR_API void QdigGrabWait(QID digId, int32_t waitFlag)
{
    Call call(Fn::QdigGrabWait, digId, waitFlag);
    auto digitizer = LookupDigitizer(call, digId);
    if (!digitizer)
        return;
    // Checked after the digitizer, so a wrong id is reported ahead of a wrong flag.
    if (waitFlag != Q_GRAB_END)
        return call.Fail(QERR_INVALID_PARAMETER, "A grab is waited for with Q_GRAB_END.");
    digitizer->GrabWait(call);
}

extern "C" QOR_API void QdigHalt(QID digId)
{
    Call call(Fn::QdigHalt, digId);
    // Halt is not given the Call, so it has no way to raise an error on it.
    if (auto digitizer = LookupDigitizer(call, digId))
        digitizer->Halt();
}

extern "C" QOR_API void QdigHookFunction(QID digId, int32_t hookType, QHOOKFCTPTR hookHandlerPtr, void* userDataPtr)
{
    Call call(Fn::QdigHookFunction, digId, hookType, hookHandlerPtr, userDataPtr);
    // Adding and removing both come through here, as hookType is passed on unsplit.
    if (auto digitizer = LookupDigitizer(call, digId))
        qor::ApplyHookRequest(call, digitizer->Hooks(), hookType, IsDigitizerHook, hookHandlerPtr, userDataPtr,
                              "Digitizers have the hook types Q_GRAB_END, Q_GRAB_FRAME_END and Q_DCF_REALLOC.");
}
