// The application entry points: allocation, control, errors, inquiry, hooks.
#include "qor/core/Call.h"
#include "qor/core/ErrorItems.h"
#include "qor/core/Library.h"
#include "qor/core/Output.h"

using qor::Call;
using qor::Fn;
using qor::Library;

namespace {

// Compares for equality, so the caller must strip Q_UNHOOK from the type first.
bool IsAppHookType(int32_t type) { return type == Q_TRACE_START || type == Q_TRACE_END || type == Q_ERROR_CURRENT; }

// Answers from the parameters the hooked call recorded. Integer items go both to out and to the
// return value; doubles, pointers and strings reach the caller through out alone, with 0 returned.
int32_t ReadParamItem(const Call& call, int32_t info, void* out)
{
    const auto& params = call.Params();
    if (info == Q_PARAM_NB) {
        qor::WriteInt(out, static_cast<int32_t>(params.size()));
        return static_cast<int32_t>(params.size());
    }
    // Type and value items each take a range of 64 with positions counted from 1: Q_PARAM_TYPE + 3
    // gives isType true and index 3, which reads params[2].
    const bool isType = info > Q_PARAM_TYPE && info <= Q_PARAM_TYPE + 64;
    const int32_t index = info - (isType ? Q_PARAM_TYPE : Q_PARAM_VALUE);
    // A position beyond the parameters this call really has answers 0 and leaves out unwritten.
    if (index < 1 || index > static_cast<int32_t>(params.size()))
        return 0;
    const qor::ParamValue& p = params[index - 1];
    if (isType) {
        qor::WriteInt(out, p.type);
        return p.type;
    }
    switch (p.type) {
    case Q_TYPE_DOUBLE:
        // memcpy copies the bytes whatever the alignment of the caller's variable.
        if (out)
            std::memcpy(out, &p.real, sizeof p.real);
        return 0;
    case Q_TYPE_PTR:
    case Q_TYPE_STRING:
        qor::WritePointer(out, p.pointer);
        return 0;
    default:
        qor::WriteInt(out, p.integer);
        return p.integer;
    }
}

// The ranges must stay the same as in ReadParamItem: an item rejected here is passed on to the
// error reader by QappGetHookInfo.
bool IsParamItem(int32_t info)
{
    return info == Q_PARAM_NB || (info > Q_PARAM_TYPE && info <= Q_PARAM_TYPE + 64) ||
           (info > Q_PARAM_VALUE && info <= Q_PARAM_VALUE + 64);
}

}  // namespace

extern "C" QOR_API QID QappAlloc(int32_t initFlag, QID* appIdPtr)
{
    Library& lib = Library::Instance();
    // Runs only while no application is allocated, and before the Call below is constructed.
    if (lib.ApplicationId() == 0)
        lib.Faults().LoadEnvironment();
    Call call(Fn::QappAlloc, initFlag, appIdPtr);
    QID id = call.Proceed() ? lib.AllocApplication(initFlag) : 0;
    // Written on a refused or failed allocation too, so the caller's variable then holds 0.
    qor::WriteId(appIdPtr, id);
    return id;
}

extern "C" QOR_API void QappFree(QID appId)
{
    Call call(Fn::QappFree, appId);
    if (call.Proceed() && !Library::Instance().FreeApplication(appId))
        call.Fail(QERR_INVALID_ID, "The application id is not allocated.");
}

extern "C" QOR_API void QappControl(int32_t controlType, int32_t controlValue)
{
    Call call(Fn::QappControl, controlType, controlValue);
    if (!call.Proceed())
        return;
    // Q_ERROR is the one control type accepted; its value switches printing on or off, and each
    // direction has two accepted spellings.
    if (controlType != Q_ERROR)
        return call.Fail(QERR_INVALID_CONTROL_TYPE);
    if (controlValue == Q_PRINT_ENABLE || controlValue == Q_ENABLE)
        return Library::Instance().SetPrinting(true);
    if (controlValue == Q_PRINT_DISABLE || controlValue == Q_DISABLE)
        return Library::Instance().SetPrinting(false);
    call.Fail(QERR_INVALID_CONTROL_VALUE);
}

extern "C" QOR_API int32_t QappGetError(int32_t errorType, void* errorVarPtr)
{
    // Builds no Call of its own and has no Proceed gate; it reads the thread's error record
    // directly.
    return qor::ReadErrorItem(Call::ThreadError(), errorType, errorVarPtr);
}

extern "C" QOR_API int32_t QappInquire(int32_t inquireType, void* userVarPtr)
{
    Call call(Fn::QappInquire, inquireType, userVarPtr);
    if (!call.Proceed())
        return 0;
    // The range test is done unsigned, so adding the id limit cannot overflow a signed integer.
    const uint32_t type = static_cast<uint32_t>(inquireType);
    if (type < static_cast<uint32_t>(Q_OBJECT_TYPE) ||
        type >= static_cast<uint32_t>(Q_OBJECT_TYPE) + qor::ObjectTable::kIdLimit) {
        call.Fail(QERR_INVALID_INQUIRE_TYPE);
        return 0;
    }
    // The item itself carries the object id: Q_OBJECT_TYPE + 5 asks for the type of object 5. An
    // id in range with no object answers 0 without raising an error.
    auto object = Library::Instance().Objects().Find(type - static_cast<uint32_t>(Q_OBJECT_TYPE));
    int32_t value = object ? object->ObjectType() : 0;
    qor::WriteInt(userVarPtr, value);
    return value;
}

extern "C" QOR_API void QappHookFunction(int32_t hookType, QHOOKFCTPTR hookHandlerPtr, void* userDataPtr)
{
    Call call(Fn::QappHookFunction, hookType, hookHandlerPtr, userDataPtr);
    if (!call.Proceed())
        return;
    Library& lib = Library::Instance();
    if (lib.ApplicationId() == 0)
        return call.Fail(QERR_NO_APPLICATION);
    // Q_UNHOOK is a flag combined with the hook type, so it is split off before the type is
    // checked.
    const bool unhook = (hookType & Q_UNHOOK) != 0;
    const int32_t type = hookType & ~Q_UNHOOK;
    if (!IsAppHookType(type) || !hookHandlerPtr)
        return call.Fail(QERR_INVALID_PARAMETER, "Unknown hook type or no hook routine.");
    if (!unhook)
        return lib.AppHooks().Add(type, hookHandlerPtr, userDataPtr);
    // Removal is asked for with the same type, routine and user data that Add received.
    if (!lib.AppHooks().Remove(type, hookHandlerPtr, userDataPtr))
        call.Fail(QERR_HOOK_NOT_FOUND);
}

extern "C" QOR_API int32_t QappGetHookInfo(QHOOKEVENT eventId, int32_t infoType, void* userVarPtr)
{
    // The kind must be tested before the cast below, because only a kCall event is a CallEvent.
    if (!eventId || eventId->kind != QorHookEvent::kCall)
        return 0;
    const Call& call = static_cast<const qor::CallEvent*>(eventId)->call;
    if (IsParamItem(infoType))
        return ReadParamItem(call, infoType, userVarPtr);
    // Items that are no parameter items are read from the hooked call's error, together with its
    // function code and name.
    return qor::ReadErrorItem(call.Error(), infoType, userVarPtr, static_cast<int32_t>(call.Function()),
                              qor::FunctionName(call.Function()));
}
