#pragma once
// Command routing without a toolkit. A command (a menu item, a toolbar
// button, a control notification) is offered along a chain of command
// targets; each target first passes it to the targets it defers to (its
// OnCmdMsg override) and then looks it up in its own command map, a static
// table of entries. The first target that has a handler takes it.
//
// Before a menu opens (and on idle) the state of each command is asked for
// with an update-UI record: the same chain is walked with the code
// CN_UPDATE_COMMAND_UI, and the handler that answers enables, checks or
// renames the item through the record. A command with a command handler
// and no update handler is enabled; one that no target handles is
// disabled (CCmdUI::DoUpdate).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The codes a command travels with: a plain command, an update-UI request,
// or a control's notification code (CBN_SELENDOK, the command box's Enter).
inline constexpr int32_t CN_COMMAND = 0;
inline constexpr int32_t CN_UPDATE_COMMAND_UI = -1;
inline constexpr int32_t CBN_SELENDOK = 9;

class CCmdTarget;

// Filled instead of running a handler when a caller only asks whether
// there is one.
struct CmdHandlerInfo {
    CCmdTarget* target = nullptr;
};

// The state of one command's user-interface items, as the update handlers
// leave it.
class CCmdUI {
public:
    explicit CCmdUI(uint32_t id) : m_id(id) {}

    uint32_t GetId() const { return m_id; }
    void Enable(bool on = true);
    // 0 unchecked, 1 checked, 2 indeterminate.
    void SetCheck(int check = 1);
    void SetText(std::string text);

    bool IsEnabled() const { return m_enabled; }
    int GetCheck() const { return m_check; }
    const std::optional<std::string>& GetText() const { return m_text; }
    // True once an update handler called Enable.
    bool IsEnableChanged() const { return m_enableChanged; }

    // Asks the chain that starts at target for the state; without an update
    // handler that enabled or disabled the item, it is enabled exactly when
    // a command handler exists (when disableIfNoHandler is set).
    void DoUpdate(CCmdTarget& target, bool disableIfNoHandler = true);

private:
    uint32_t m_id;
    bool m_enabled = true;
    bool m_enableChanged = false;
    int m_check = 0;
    std::optional<std::string> m_text;
};

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    // Offers a command (code CN_COMMAND or a notification code; ui null)
    // or an update-UI request (CN_UPDATE_COMMAND_UI with its record). With
    // info the handler is only looked for, not run. True when handled.
    virtual bool OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info) { return false; }

    // Runs a plain command along the chain; false when no target took it.
    bool ExecuteCommand(uint32_t id, int32_t code = CN_COMMAND) { return OnCmdMsg(id, code, nullptr, nullptr); }
};

// One row of a command map: ids firstId..lastId with a code, and the
// handler of T that runs for them (onCommand for commands and
// notifications, onUpdate for CN_UPDATE_COMMAND_UI).
template <class T>
struct CommandEntry {
    uint32_t firstId;
    uint32_t lastId;
    int32_t code;
    void (T::*onCommand)(uint32_t id);
    void (T::*onUpdate)(CCmdUI& ui);
};

// A command handler row for one id (or a range) and a code.
template <class T>
constexpr CommandEntry<T> OnCommand(uint32_t id, void (T::*handler)(uint32_t), int32_t code = CN_COMMAND,
                                    uint32_t lastId = 0)
{
    return {id, lastId ? lastId : id, code, handler, nullptr};
}

// An update handler row for one id (or a range).
template <class T>
constexpr CommandEntry<T> OnUpdate(uint32_t id, void (T::*handler)(CCmdUI&), uint32_t lastId = 0)
{
    return {id, lastId ? lastId : id, CN_UPDATE_COMMAND_UI, nullptr, handler};
}

// Looks the command up in a target's map (first matching row wins) and
// runs its handler; true when a row matched.
template <class T, size_t N>
bool DispatchCommandMap(T& target, const CommandEntry<T> (&map)[N], uint32_t id, int32_t code, CCmdUI* ui,
                        CmdHandlerInfo* info)
{
    for (const CommandEntry<T>& entry : map) {
        if (id < entry.firstId || id > entry.lastId || code != entry.code) continue;
        if (info) {
            info->target = &target;
            return true;
        }
        if (code == CN_UPDATE_COMMAND_UI) {
            if (!ui) return false;
            (target.*entry.onUpdate)(*ui);
        } else {
            (target.*entry.onCommand)(id);
        }
        return true;
    }
    return false;
}
