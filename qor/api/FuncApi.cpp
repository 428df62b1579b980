// Named function contexts: a caller's own function, started and reported on
// like a library function.
#include "qor/api/BufferLookup.h"
#include "qor/core/Output.h"

using qor::Call;
using qor::Fn;

namespace {

// Keeps a named object in the library's object table and wraps the caller's own work in Call
// records. QfuncAlloc inserts the object and hands out its id, QfuncStart and QfuncErrorReport
// record activity against that id, and QfuncFree takes it out again. The stored name is what
// QfuncStart passes on as the key of its Call. Errors go through the local Call, so an entry point
// signals failure by its return value or by the recorded error.
class FunctionContext : public qor::Object {
public:
    explicit FunctionContext(std::string n) : name(std::move(n)) {}
    int32_t ObjectType() const override { return Q_FUNCTION; }
    std::string name;
};

}  // namespace

extern "C" QOR_API QID QfuncAlloc(const char* functionName, int32_t maxParameters, int32_t reserved1,
                                  int32_t reserved2, int32_t reserved3, int32_t reserved4, int32_t initFlag,
                                  QID* funcIdPtr)
{
    Call call(Fn::QfuncAlloc, functionName, maxParameters, reserved1, reserved2, reserved3, reserved4, initFlag,
              funcIdPtr);
    // The output is zeroed before the first check, so the failing exits below leave 0 there and
    // not an old id.
    qor::WriteId(funcIdPtr, 0);
    if (!call.Proceed())
        return 0;
    if (qor::Library::Instance().ApplicationId() == 0) {
        call.Fail(QERR_NO_APPLICATION);
        return 0;
    }
    if (!functionName || !*functionName) {
        call.Fail(QERR_INVALID_PARAMETER, "A function context needs a name.");
        return 0;
    }
    QID id = qor::Library::Instance().Objects().Insert(std::make_shared<FunctionContext>(functionName));
    qor::WriteId(funcIdPtr, id);
    return id;
}

extern "C" QOR_API int32_t QfuncStart(QID funcId)
{
    // The lookup comes before the Call because the Call's key needs the name. This first search
    // reports nothing; an unknown id becomes an error at the Lookup below, once a Call exists to
    // carry it.
    auto context = qor::Library::Instance().Objects().FindAs<FunctionContext>(funcId);
    // A copy, declared ahead of the Call, so the pointer given to CallKey outlives the Call.
    const std::string name = context ? context->name : "";
    Call call(Fn::QfuncStart, qor::CallKey{nullptr, name.c_str()}, funcId);
    if (!call.Proceed())
        return 0;
    return qor::Lookup<FunctionContext>(call, funcId, "function context") ? 1 : 0;
}

extern "C" QOR_API void QfuncFree(QID funcId)
{
    Call call(Fn::QfuncFree, funcId);
    if (call.Proceed() && qor::Lookup<FunctionContext>(call, funcId, "function context"))
        qor::Library::Instance().Objects().Remove(funcId);
}

extern "C" QOR_API void QfuncErrorReport(QID funcId, int32_t errorCode, const char* message,
                                         const char* subMessage1, const char* subMessage2, const char* subMessage3)
{
    Call call(Fn::QfuncErrorReport, funcId, errorCode, message, subMessage1, subMessage2, subMessage3);
    if (!call.Proceed() || errorCode == 0)
        return;  // code 0 reports nothing: the thread's current error ends up cleared
    std::vector<qor::SubError> subs;
    // Null and empty sub-messages are dropped and the rest keep their order: "a", null, "b" gives
    // two entries.
    for (const char* s : {subMessage1, subMessage2, subMessage3})
        if (s && *s)
            subs.push_back({0, s});
    call.FailWith(errorCode, message && *message ? message : qor::ErrorMessage(errorCode), std::move(subs));
}
