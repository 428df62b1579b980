/*
 * Message boxes and status texts both end up as lines on one optional stream; box kind, help id
 * and colour are dropped.
 */
#include "engine/HeadlessEngineUi.h"

#include <ostream>

HeadlessEngineUi::HeadlessEngineUi(std::ostream* messages, bool developperMode, bool logging)
    : m_messages(messages), m_developperMode(developperMode), m_logging(logging)
{
}

void HeadlessEngineUi::ShowMessageBox(const std::string& text, EngineBoxKind, uint32_t)
{
    Write(text);
}

void HeadlessEngineUi::FlashStatusText(const std::string& text, uint32_t)
{
    Write(text);
}

void HeadlessEngineUi::Write(const std::string& text)
{
    if (!m_messages) return;
    *m_messages << text;
    // Adds the newline only where missing: "done" gets one, "done\n" no second.
    if (text.empty() || text.back() != '\n') *m_messages << '\n';
    m_messages->flush();
}

IEngineUi& SilentEngineUi()
{
    static HeadlessEngineUi silent;
    return silent;
}
