#pragma once
// The tap configuration page's logic: its fourteen live tap boxes (bits 0
// to 13 of the tap configuration mask), the choice the user makes with them
// (bit 0 always set, no more boxes than the camera has taps), and the
// pictures of the four destination buffers.

#include <array>
#include <cstdint>
#include <string>

// One live box of the 8 x 8 grid (row and column from the top left).
struct TapBox {
    int32_t bit;
    int32_t id;
    int32_t row;
    int32_t column;
};

inline constexpr int32_t kTapGridSize = 8;
inline constexpr std::array<TapBox, 14> kTapBoxes = {{
    {0, 1011, 0, 0},  {1, 1012, 0, 1},  {2, 1013, 0, 2},  {3, 1014, 0, 3},  {4, 1015, 0, 4},
    {5, 1016, 0, 5},  {6, 1017, 0, 6},  {7, 1019, 1, 0},  {8, 1020, 2, 0},  {9, 1021, 3, 0},
    {10, 1022, 4, 0}, {11, 1047, 4, 1}, {12, 1054, 4, 4}, {13, 1024, 6, 0},
}};

// The live box of the id, or of the grid cell; null for the others.
const TapBox* FindTapBoxById(int32_t id);
const TapBox* FindTapBoxAt(int32_t row, int32_t column);

// The destination buttons, in buffer order, and the picture they start
// with (the button caption names it).
inline constexpr std::array<int32_t, 4> kTapDestinationIds = {1049, 1050, 1051, 1052};
inline constexpr const char* kTapDefaultPicture = "CH1U";
// The picture of a destination that receives nothing.
inline constexpr uint32_t IDB_TAP_EMPTY = 157;

// What the preview is drawn from: the mask, GVDC_VID_WIDTH, the member
// CT_CAMERA and GVDC_ANA_VID_CH.
struct TapPreviewInput {
    uint32_t mask = 0;
    uint32_t width = 0;
    uint32_t camera = 0;
    uint32_t analogChannel = 0;
};

// The picture of each destination button, 1049 to 1052.
std::array<uint32_t, 4> ComputeTapPreview(const TapPreviewInput& input);

// The mask the user edits. It is taken from TAP_CONFIG once; from then on
// the page keeps it and the count of its set bits.
class CTapSelection {
public:
    // The count is that of the set bits among bits 0 to 15.
    void Reset(uint32_t mask);

    struct ClickResult {
        bool checked;   // the state the box must show
        bool validate;  // the mask's text goes to GTAP_CONFIGURATION
    };
    // The box of bit (0 to 13) was clicked and now shows nowChecked;
    // taps is the member CT_TAPS: at most 2 to its power boxes are checked.
    // The box of bit 0 cannot be cleared. A box beyond the limit is
    // unchecked again; the mask is validated all the same.
    ClickResult Click(int32_t bit, bool nowChecked, uint32_t taps);

    uint32_t Mask() const { return m_mask; }
    int32_t Count() const { return m_count; }
    bool IsSet(int32_t bit) const { return (m_mask >> bit) & 1u; }
    // The mask as the parameter's text ("%li").
    std::string MaskText() const;

private:
    uint32_t m_mask = 0;
    int32_t m_count = 0;
};
