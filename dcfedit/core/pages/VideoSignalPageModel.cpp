/*
 * Exchanges the channel boxes with stored states and remembers which channel changed last. Save
 * and Load both compare the states before and after, and the text for validation carries that
 * result.
 */
#include "dcfedit/core/pages/VideoSignalPageModel.h"

#include "platform/Format.h"

void CVideoChannelStates::Save(const std::array<ChannelBox, kChannels>& boxes)
{
    const std::array<int32_t, kChannels> before = m_states;
    for (int i = 0; i < kChannels; ++i) m_states[i] = boxes[i].enabled ? boxes[i].check : -1;
    TrackChange(before);
}

void CVideoChannelStates::Load(std::array<ChannelBox, kChannels>& boxes)
{
    const std::array<int32_t, kChannels> before = m_states;
    for (int i = 0; i < kChannels; ++i) {
        int32_t& state = m_states[i];
        if (state == -1) {
            boxes[i].enabled = false;
            continue;
        }
        if (state < 0 || state > 2) state = 0;
        boxes[i].enabled = true;
        boxes[i].check = state;
    }
    TrackChange(before);
}

void CVideoChannelStates::SetStates(const std::array<int32_t, kChannels>& states)
{
    m_states = states;
}

void CVideoChannelStates::TrackChange(const std::array<int32_t, kChannels>& before)
{
    // Searching from the top makes the highest channel win: if channels 1 and 3 both change, 3 is
    // kept.
    for (int i = kChannels - 1; i >= 0; --i) {
        if (before[i] != m_states[i]) {
            m_changed = i;
            return;
        }
    }
}

bool CVideoChannelStates::ValidText(std::string& text) const
{
    if (m_states[0] == -1) return false;
    // States 1, 0, 2 and -1 with changed channel 2 give "1 0 2 -1 2".
    text = quillon::Format("%d %d %d %d %d", m_states[0], m_states[1], m_states[2], m_states[3], m_changed);
    return true;
}
