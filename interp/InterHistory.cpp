/*
 * Keeps entered lines in a fixed ring, where m_write is the next slot to fill and m_browse the
 * slot that Step moves and Add compares with. Complete searches by calling Step, so even a failed
 * search moves the browse position.
 */
#include "interp/InterHistory.h"

void CInterHistory::Add(const std::string& line)
{
    m_firstStep = true;
    if (line.empty()) {
        m_browse = m_write;
        return;
    }
    if (line != m_lines[static_cast<size_t>(m_browse)]) {
        m_lines[static_cast<size_t>(m_write)] = line.substr(0, kLineMax);
        m_write = (m_write + 1) % kSize;
        m_browse = m_write;
        if (m_count < kSize)
            ++m_count;
        return;
    }
    m_browse = m_browse >= m_count ? 0 : m_browse + 1;
    if (m_browse >= kSize)
        m_browse = 0;
}

void CInterHistory::Step(int direction, std::string& line)
{
    if (m_firstStep && direction > 0)
        --m_browse;
    m_firstStep = false;
    m_browse += direction;
    if (m_browse < 0)
        m_browse = m_count > 0 ? m_count - 1 : 0;
    else if (m_browse >= m_count)
        m_browse = 0;
    line = m_lines[static_cast<size_t>(m_browse)];
}

bool CInterHistory::Complete(std::string& text)
{
    if (m_count == 0)
        return false;
    std::string candidate;
    for (int i = 0; i < kSize; ++i) {
        Step(-1, candidate);
        if (candidate.compare(0, text.size(), text) == 0) {
            text = candidate;
            return true;
        }
    }
    return false;
}

void CInterHistory::Clear()
{
    for (auto& l : m_lines)
        l.clear();
    m_write = m_count = m_browse = 0;
    m_firstStep = true;
}
