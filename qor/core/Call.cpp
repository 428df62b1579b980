/*
 * Runs the life of a call: Begin fires the start hooks and applies a matching fault, FailWith
 * keeps the first error, and the destructor fires the end hooks and publishes the record. The
 * current error is thread-local, so threads do not see each other's.
 */
#include "qor/core/Call.h"

#include <cstdio>

#include "qor/core/Library.h"

namespace qor {

namespace {

thread_local ErrorRecord tCurrentError;

void Print(const ErrorRecord& r)
{
    std::fprintf(stderr, "QOR error 0x%08X in %s: %s\n", static_cast<unsigned>(r.code), r.functionName.c_str(),
                 r.message.c_str());
    for (const SubError& s : r.subs)
        if (!s.message.empty())
            std::fprintf(stderr, "    %s\n", s.message.c_str());
}

}  // namespace

const ErrorRecord& Call::ThreadError() { return tCurrentError; }

void Call::SetThreadError(const ErrorRecord& record) { tCurrentError = record; }

// The first id whose object has a board decides. The holder keeps that object alive while the
// caller uses the returned pointer.
const BoardRef* Call::BoardOfParams(std::shared_ptr<Object>& holder) const
{
    for (const ParamValue& p : params_) {
        if (p.type != Q_TYPE_QOR_ID || p.integer == 0)
            continue;
        holder = Library::Instance().Objects().Find(static_cast<QID>(p.integer));
        if (holder && holder->Board())
            return holder->Board();
    }
    return nullptr;
}

void Call::Begin(const CallKey& key)
{
    Library& lib = Library::Instance();
    // A call made from inside a hook runs no hooks itself, which would otherwise recurse.
    hooks_ = !HookScope::Inside();
    if (hooks_)
        lib.AppHooks().Dispatch(Q_TRACE_START, &event_);
    std::shared_ptr<Object> holder;
    const BoardRef* board = key.board ? key.board : BoardOfParams(holder);
    auto fault = lib.Faults().Match(FunctionName(fn_), key.alias, board);
    if (!fault)
        return;
    // The hang comes before the failure, and an aborted hang replaces the fault's own error.
    if (fault->hangMs != 0 && lib.Faults().Hang(*fault, holder ? holder->Id() : 0))
        return FailWith(QERR_DIG_ABORT, ErrorMessage(QERR_DIG_ABORT), {{0, "The call was aborted while it hung."}});
    if (fault->fail)
        FailWith(fault->code, fault->message, fault->subs);
}

void Call::Fail(int32_t code, std::vector<SubError> subs) { FailWith(code, ErrorMessage(code), std::move(subs)); }

void Call::FailWith(int32_t code, std::string message, std::vector<SubError> subs)
{
    if (record_.code != 0 || code == 0)
        return;
    record_.code = code;
    record_.function = static_cast<int32_t>(fn_);
    record_.functionName = FunctionName(fn_);
    record_.message = std::move(message);
    if (subs.size() > 3)
        subs.resize(3);
    record_.subs = std::move(subs);
    // Set before the error hooks run, so that they can already read it.
    tCurrentError = record_;
    if (Library::Instance().Printing())
        Print(record_);
    if (hooks_)
        Library::Instance().AppHooks().Dispatch(Q_ERROR_CURRENT, &event_);
}

Call::~Call()
{
    if (hooks_)
        Library::Instance().AppHooks().Dispatch(Q_TRACE_END, &event_);
    // Set again last, because calls made by the hooks leave their own result as the thread's
    // error.
    tCurrentError = record_;
}

}  // namespace qor
