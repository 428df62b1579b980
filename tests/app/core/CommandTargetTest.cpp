/*
 * Checks how commands travel along a chain of targets and how state queries use the same maps. A
 * target offers a message to the next one first and looks in its own map if that one declines, so
 * manager answers ahead of system. The same entry point runs a handler, updates a CCmdUI or, given
 * an info record, finds the handler without running it. The log shows which target ran what.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/CommandTarget.h"

namespace {

// A target with a small map that logs what ran; it defers to next first.
class LoggingTarget : public CCmdTarget {
public:
    LoggingTarget(std::string name, std::vector<std::string>& log, CCmdTarget* next = nullptr)
        : m_name(std::move(name)), m_log(log), m_next(next)
    {
    }

    bool OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info) override
    {
        if (m_next && m_next->OnCmdMsg(id, code, ui, info)) return true;
        using T = LoggingTarget;
        // One static map serves all instances, because its entries hold member pointers that are
        // applied to *this. The entry starting at 200 covers the ids 200 to 202.
        static const CommandEntry<T> kMap[] = {
            OnCommand(100, &T::OnPlain),
            OnUpdate(101, &T::OnUpdateChecked),
            OnCommand(101, &T::OnPlain),
            OnCommand(200, &T::OnPlain, CN_COMMAND, 202),
            OnCommand(300, &T::OnPlain, CBN_SELENDOK),
            OnUpdate(400, &T::OnUpdateDisabled),
            OnCommand(400, &T::OnPlain),
        };
        // With handles off this target still answers id 100 but declines the rest, so the target
        // that asked it goes on to its own map.
        return (handles || id == 100) && DispatchCommandMap(*this, kMap, id, code, ui, info);
    }

    bool handles = true;

private:
    void OnPlain(uint32_t id) { m_log.push_back(m_name + " " + std::to_string(id)); }
    void OnUpdateChecked(CCmdUI& ui) { ui.SetCheck(1); }
    void OnUpdateDisabled(CCmdUI& ui) { ui.Enable(false); }

    std::string m_name;
    std::vector<std::string>& m_log;
    // Not owned, so the chained target has to outlive this one.
    CCmdTarget* m_next;
};

struct Chain : ::testing::Test {
    // Declaration order counts: both targets refer to log and system points to manager, so what is
    // referred to is built first and destroyed last.
    std::vector<std::string> log;
    LoggingTarget manager{"manager", log};
    LoggingTarget system{"system", log, &manager};
};

}  // namespace

TEST_F(Chain, TheTargetDeferredToFirstTakesTheCommand)
{
    EXPECT_TRUE(system.ExecuteCommand(100));
    EXPECT_EQ(log, std::vector<std::string>{"manager 100"});

    // Once manager declines, system looks in its own map, where 201 lies inside the range.
    manager.handles = false;
    EXPECT_TRUE(system.ExecuteCommand(201));
    EXPECT_EQ(log.back(), "system 201");
}

TEST_F(Chain, RangesAndNotificationCodesMatchExactly)
{
    EXPECT_TRUE(system.ExecuteCommand(202));
    EXPECT_FALSE(system.ExecuteCommand(203));
    EXPECT_FALSE(system.ExecuteCommand(300));                // a plain command is not the notification
    EXPECT_TRUE(system.ExecuteCommand(300, CBN_SELENDOK));
    EXPECT_EQ(log, (std::vector<std::string>{"manager 202", "manager 300"}));
}

TEST_F(Chain, UpdateRecordsFollowHandlersOrTheirAbsence)
{
    struct Case {
        uint32_t id;
        bool disableIfNoHandler;
        bool enabled;
        int check;
    };
    const Case cases[] = {
        {100, true, true, 0},   // a command handler alone enables
        {101, true, true, 1},   // the update handler checks, the command handler enables
        {400, true, false, 0},  // the update handler disables despite a command handler
        {999, true, false, 0},  // nobody handles it
        {999, false, true, 0},  // ... but the caller keeps it enabled
    };
    for (const Case& c : cases) {
        CCmdUI ui(c.id);
        ui.DoUpdate(system, c.disableIfNoHandler);
        EXPECT_EQ(ui.IsEnabled(), c.enabled) << c.id;
        EXPECT_EQ(ui.GetCheck(), c.check) << c.id;
    }
    EXPECT_TRUE(log.empty()) << "asking for the state runs no command";
}

TEST_F(Chain, ProbingFindsTheHandlerWithoutRunningIt)
{
    // Passing this record turns the dispatch into a search, and the target found is noted in it.
    CmdHandlerInfo info;
    EXPECT_TRUE(system.OnCmdMsg(100, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.target, &manager);
    EXPECT_TRUE(log.empty());
}
