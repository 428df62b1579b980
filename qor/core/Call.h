#pragma once
// One library call in progress: its parameters, its error record, the
// application hooks around it and the fault check at its start.
//
//   QID QbufFoo(QID buf, int32_t x)
//   {
//       qor::Call call(qor::Fn::QbufFoo, buf, x);
//       if (!call.Proceed())
//           return 0;
//       ...
//       call.Fail(QERR_INVALID_PARAMETER, {{0, "x out of range"}});
//   }
//
// Construction runs the function-start hooks and then the fault check; Fail
// records the call's error (the first one counts), prints it when printing is
// on and runs the error hooks; destruction runs the function-end hooks and
// makes the record the thread's current error.
#include <cstdint>
#include <string>
#include <vector>

#include "qor/core/Errors.h"
#include "qor/core/HookEvent.h"
#include "qor/core/Object.h"
#include "qor_function_ids.h"

namespace qor {

// One parameter as the trace hook sees it.
struct ParamValue {
    int32_t type = 0;  // Q_TYPE_...
    int32_t integer = 0;
    double real = 0;
    const void* pointer = nullptr;
};

// The fault key of a call whose board or name cannot be told from its ids.
struct CallKey {
    const BoardRef* board = nullptr;
    const char* alias = nullptr;
};

class Call {
public:
    template <class... A>
    explicit Call(Fn fn, A... args) : fn_(fn), event_(*this)
    {
        (Capture(args), ...);
        Begin(CallKey{});
    }
    template <class... A>
    Call(Fn fn, const CallKey& key, A... args) : fn_(fn), event_(*this)
    {
        (Capture(args), ...);
        Begin(key);
    }
    ~Call();
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    // False when an injected fault failed the call: the function returns at once.
    bool Proceed() const { return !record_.code; }
    bool Failed() const { return record_.code != 0; }
    void Fail(int32_t code, std::vector<SubError> subs = {});
    void Fail(int32_t code, const std::string& sub1) { Fail(code, {{0, sub1}}); }
    // Fails with a message of the caller's instead of the code's own.
    void FailWith(int32_t code, std::string message, std::vector<SubError> subs);

    Fn Function() const { return fn_; }
    const ErrorRecord& Error() const { return record_; }
    const std::vector<ParamValue>& Params() const { return params_; }

    // The current error of this thread: that of the last call it finished.
    static const ErrorRecord& ThreadError();
    // Sets the thread's current error (QfuncErrorReport with code 0 clears it).
    static void SetThreadError(const ErrorRecord& record);

private:
    void Capture(QID v) { params_.push_back({Q_TYPE_QOR_ID, static_cast<int32_t>(v), 0, nullptr}); }
    void Capture(int32_t v) { params_.push_back({Q_TYPE_LONG, v, 0, nullptr}); }
    void Capture(uint16_t v) { params_.push_back({Q_TYPE_SHORT, v, 0, nullptr}); }
    void Capture(double v) { params_.push_back({Q_TYPE_DOUBLE, 0, v, nullptr}); }
    void Capture(const char* v) { params_.push_back({Q_TYPE_STRING, 0, 0, v}); }
    void Capture(intptr_t v) { params_.push_back({Q_TYPE_PTR, 0, 0, reinterpret_cast<const void*>(v)}); }
    void Capture(QHOOKFCTPTR v) { params_.push_back({Q_TYPE_PTR, 0, 0, reinterpret_cast<const void*>(v)}); }
    template <class T>
    void Capture(T* v)
    {
        params_.push_back({Q_TYPE_PTR, 0, 0, v});
    }
    void Begin(const CallKey& key);
    const BoardRef* BoardOfParams(std::shared_ptr<Object>& holder) const;

    Fn fn_;
    std::vector<ParamValue> params_;
    ErrorRecord record_;
    CallEvent event_;
    bool hooks_ = false;
};

}  // namespace qor
