/*
 * Keeps a list of faults and decides, call by call, which one fires. Match returns a copy of the
 * firing fault's action; Hang then looks the action's id up in the list again, so removing the
 * fault ends the wait. One mutex guards faults, counters and waiters, and one condition variable
 * wakes the hanging calls, which then recheck their own end conditions.
 */
#include "qor/core/Faults.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>

namespace qor {

namespace {

std::string Text(const char* s) { return s ? s : ""; }

bool IsAny(const std::string& s) { return s.empty() || s == "*"; }

bool ToInt(const std::string& s, int32_t& out)
{
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 0);
    // The empty string needs its own test, since it leaves nothing unread. Base 0 reads 16, 0x10
    // and 020 all as 16.
    if (s.empty() || *end != '\0')
        return false;
    out = static_cast<int32_t>(v);
    return true;
}

}  // namespace

// The caller holds mutex_. A fault that only hangs keeps code 0; a failing one gets a default code
// and text where it has none.
uint32_t FaultInjector::AddLocked(Fault f)
{
    f.id = nextId_++;
    if (f.action.fail && f.action.code == 0)
        f.action.code = QERR_INJECTED_FAULT;
    if (f.action.fail && f.action.message.empty())
        f.action.message = ErrorMessage(QERR_INJECTED_FAULT);
    // Match hands out only the action, so the action carries the id that Hang looks for.
    f.action.id = f.id;
    faults_.push_back(f);
    return f.id;
}

uint32_t FaultInjector::Add(const QFAULT& q)
{
    Fault f;
    f.function = Text(q.function);
    f.board = Text(q.board);
    f.device = q.device;
    f.skip = q.skip;
    f.count = q.count;
    f.action.hangMs = q.hangMs;
    f.action.abortable = (q.hangFlags & QOR_HANG_ABORTABLE) != 0;
    // With hangMs 500 and errorCode 0 the call only waits; with both 0 it fails, and AddLocked
    // supplies the code.
    f.action.fail = q.errorCode != 0 || q.hangMs == 0;
    f.action.code = q.errorCode;
    f.action.message = Text(q.message);
    for (int32_t i = 0; i < std::min<int32_t>(q.subCount, 3); ++i)
        f.action.subs.push_back({q.subCodes[i], Text(q.subMessages[i])});
    std::lock_guard<std::mutex> lock(mutex_);
    return AddLocked(f);
}

void FaultInjector::Remove(uint32_t id)
{
    std::lock_guard<std::mutex> lock(mutex_);
    faults_.erase(std::remove_if(faults_.begin(), faults_.end(), [id](const Fault& f) { return f.id == id; }),
                  faults_.end());
    removed_.notify_all();
}

void FaultInjector::Clear()
{
    std::lock_guard<std::mutex> lock(mutex_);
    faults_.clear();
    removed_.notify_all();
}

int32_t FaultInjector::Hits(uint32_t id) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Fault& f : faults_)
        if (f.id == id)
            return f.hits;
    return 0;
}

// Fills f from comma-separated key=value fields. False for an unknown key, a field without '=', a
// bad number or an empty entry.
bool FaultInjector::ParseEntry(const std::string& entry, Fault& f)
{
    f.device = Q_DEFAULT;
    f.action.fail = true;
    std::string subs[3];
    std::vector<int32_t> subCodes;
    std::istringstream fields(entry);
    std::string field;
    bool any = false;
    while (std::getline(fields, field, ',')) {
        size_t eq = field.find('=');
        if (eq == std::string::npos)
            return false;
        std::string key = field.substr(0, eq), value = field.substr(eq + 1);
        any = true;
        if (key == "fn")
            f.function = value;
        else if (key == "board")
            f.board = value;
        else if (key == "msg")
            f.action.message = value;
        else if (key == "sub1" || key == "sub2" || key == "sub3")
            subs[key[3] - '1'] = value;
        else if (key == "subcodes") {
            // Reading stops at the first part that is no number: 5/6/x/7 keeps 5 and 6.
            std::istringstream codes(value);
            std::string c;
            int32_t v = 0;
            while (std::getline(codes, c, '/') && ToInt(c, v))
                subCodes.push_back(v);
        } else {
            int32_t v = 0;
            if (!ToInt(value, v))
                return false;
            if (key == "device")
                f.device = v;
            else if (key == "skip")
                f.skip = v;
            else if (key == "count")
                f.count = v;
            else if (key == "code")
                f.action.code = v;
            else if (key == "hang")
                f.action.hangMs = v;
            else if (key == "abortable")
                f.action.abortable = v != 0;
            else
                return false;
        }
    }
    if (f.action.code == 0 && f.action.hangMs != 0)
        f.action.fail = false;
    // The highest sub-error with a text or a code sets the length: sub3 alone gives three, the
    // first two with code 0 and no text.
    for (int i = 0; i < 3; ++i)
        if (!subs[i].empty() || i < static_cast<int>(subCodes.size()))
            f.action.subs.resize(i + 1);
    for (size_t i = 0; i < f.action.subs.size(); ++i)
        f.action.subs[i] = {i < subCodes.size() ? subCodes[i] : 0, subs[i]};
    return any;
}

void FaultInjector::LoadEnvironment()
{
    const char* env = std::getenv("QOR_FAULTS");
    std::lock_guard<std::mutex> lock(mutex_);
    // Faults made by Add stay. An unset variable then yields no entries.
    faults_.erase(std::remove_if(faults_.begin(), faults_.end(), [](const Fault& f) { return f.fromEnvironment; }),
                  faults_.end());
    std::istringstream entries(Text(env));
    std::string entry;
    while (std::getline(entries, entry, ';')) {
        Fault f;
        f.fromEnvironment = true;
        if (ParseEntry(entry, f))
            AddLocked(f);
    }
}

bool FaultInjector::Matches(const Fault& f, const char* function, const char* alias, const BoardRef* board)
{
    if (!IsAny(f.function) && f.function != function && !(alias && f.function == alias))
        return false;
    // With a wildcard board the device number is not looked at.
    if (IsAny(f.board))
        return true;
    if (!board || f.board != board->family)
        return false;
    return f.device == Q_DEFAULT || f.device == board->device;
}

std::optional<FaultInjector::Action> FaultInjector::Match(const char* function, const char* alias,
                                                          const BoardRef* board)
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (Fault& f : faults_) {
        if (!Matches(f, function, alias, board))
            continue;
        // seen counts the skipped calls too. With skip 2 and count 1, the first two matching calls
        // pass, the third fires, and later ones go on to the next faults. A count of 0 sets no
        // limit.
        if (f.seen++ < f.skip)
            continue;
        if (f.count > 0 && f.hits >= f.count)
            continue;
        ++f.hits;
        return f.action;
    }
    return std::nullopt;
}

bool FaultInjector::Hang(const Action& action, QID object)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // The waiter lives on this stack. It is listed and unlisted under the lock, so AbortHangs
    // finds only live pointers.
    Waiter self{object, false};
    waiters_.push_back(&self);
    // Tested before the first wait too, so a fault removed between Match and Hang causes no wait.
    auto over = [&] {
        return (action.abortable && self.aborted) ||
               std::none_of(faults_.begin(), faults_.end(), [&](const Fault& f) { return f.id == action.id; });
    };
    if (action.hangMs == QOR_HANG_FOREVER)
        removed_.wait(lock, over);
    else
        removed_.wait_for(lock, std::chrono::milliseconds(action.hangMs), over);
    waiters_.erase(std::find(waiters_.begin(), waiters_.end(), &self));
    return action.abortable && self.aborted;
}

void FaultInjector::AbortHangs(QID object)
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (Waiter* w : waiters_)
        if (w->object == object)
            w->aborted = true;
    removed_.notify_all();
}

}  // namespace qor
