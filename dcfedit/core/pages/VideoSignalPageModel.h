#pragma once
// The Video Signal page's input-channel boxes without their windows: four
// tri-state check boxes exchanged with four channel states, a state of -1
// standing for a disabled box.

#include <array>
#include <cstdint>
#include <string>

// A tri-state check box as the exchange sees it.
struct ChannelBox {
    bool enabled = true;
    int32_t check = 0;  // 0 unchecked, 1 checked, 2 indeterminate
};

class CVideoChannelStates {
public:
    static constexpr int kChannels = 4;

    // From the boxes (saving): a box's check, -1 when it is disabled.
    void Save(const std::array<ChannelBox, kChannels>& boxes);
    // Into the boxes (loading): -1 disables a box and leaves its check; any
    // other state, 0 when outside 0..2, enables it and becomes its check.
    void Load(std::array<ChannelBox, kChannels>& boxes);
    // From the channel members (VDC_IN_CH0 .. VDC_IN_CH3, as signed
    // values); not an exchange, so no change is tracked.
    void SetStates(const std::array<int32_t, kChannels>& states);

    const std::array<int32_t, kChannels>& States() const { return m_states; }
    // The highest channel whose state changed at the last exchange (a
    // state held to 0..2 by a load counts); it
    // stays when none changed (-1 before any change).
    int32_t ChangedChannel() const { return m_changed; }
    // What a click on a box validates for GVDC_ANA_VID_CH: the four states
    // and the changed channel; false (nothing to validate) while channel 0
    // is disabled.
    bool ValidText(std::string& text) const;

private:
    void TrackChange(const std::array<int32_t, kChannels>& before);

    std::array<int32_t, kChannels> m_states{};
    int32_t m_changed = -1;
};
