/*
 * Settles whether a command's item is enabled, first by asking the update handlers and then, if
 * none called Enable, by looking for a command handler.
 */
#include "app/core/CommandTarget.h"

#include <utility>

void CCmdUI::Enable(bool on)
{
    m_enabled = on;
    m_enableChanged = true;
}

void CCmdUI::SetCheck(int check) { m_check = check; }

void CCmdUI::SetText(std::string text) { m_text = std::move(text); }

void CCmdUI::DoUpdate(CCmdTarget& target, bool disableIfNoHandler)
{
    target.OnCmdMsg(m_id, CN_UPDATE_COMMAND_UI, this, nullptr);
    // A handler that only checks or renames the item leaves its enabling to the search below.
    if (!disableIfNoHandler || m_enableChanged) return;
    CmdHandlerInfo info;
    m_enabled = target.OnCmdMsg(m_id, CN_COMMAND, nullptr, &info);
}
