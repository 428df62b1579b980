#include "uidrivers/pages/core/MultiTapPreview.h"

#include <bitset>
#include <cstdint>

#include "platform/Format.h"

namespace {

using Pictures = std::array<uint32_t, 4>;

constexpr Pictures kEmpty = {IDB_TAP_EMPTY, IDB_TAP_EMPTY, IDB_TAP_EMPTY, IDB_TAP_EMPTY};
constexpr uint32_t kSingleTapMask = 1;

// A single tap of up to 8 bits: the picture of each destination.
constexpr Pictures kSingleTap8 = {156, 165, 166, 167};
// A single tap of 9 to 16 bits, into one or two destinations.
constexpr Pictures kSingleTap16 = {168, 169, IDB_TAP_EMPTY, IDB_TAP_EMPTY};

// Two taps: first destination by width, a second one (up to 8 bits) when
// the camera is not 0.
struct TwoTapRow {
    uint32_t mask;
    uint32_t first8;
    uint32_t second8;
    uint32_t first16;
};
constexpr TwoTapRow kTwoTaps[] = {
    {3, 143, 161, 170},
    {17, 146, 162, 172},
    {129, 149, 163, 171},
    {1025, 152, 164, 173},
};

// Four taps: one picture in the first destination whatever the width.
struct FourTapRow {
    uint32_t mask;
    uint32_t first;
};
constexpr FourTapRow kFourTaps[] = {
    {15, 145}, {51, 158}, {85, 148}, {897, 151}, {3075, 159}, {5137, 160}, {9473, 154},
};

enum class WidthClass { UpTo8, UpTo16, Wider };

WidthClass ClassOfWidth(uint32_t width)
{
    if (width <= 8) return WidthClass::UpTo8;
    if (width <= 16) return WidthClass::UpTo16;
    return WidthClass::Wider;
}

// The first count destinations of pictures, the rest empty.
Pictures FirstOf(const Pictures& pictures, uint32_t count)
{
    Pictures result = kEmpty;
    for (uint32_t i = 0; i < count && i < result.size(); ++i) result[i] = pictures[i];
    return result;
}

Pictures SingleTap(const TapPreviewInput& input, WidthClass width)
{
    if (width == WidthClass::UpTo8) {
        // Camera 0 takes one destination, the one of its analog channel;
        // cameras 1 to 3 fill the first camera + 1.
        if (input.camera == 0) {
            Pictures result = kEmpty;
            if (input.analogChannel < result.size()) result[input.analogChannel] = kSingleTap8[input.analogChannel];
            return result;
        }
        return input.camera <= 3 ? FirstOf(kSingleTap8, input.camera + 1) : kEmpty;
    }
    if (width == WidthClass::UpTo16 && input.camera <= 1) return FirstOf(kSingleTap16, input.camera + 1);
    return kEmpty;
}

}  // namespace

const TapBox* FindTapBoxById(int32_t id)
{
    for (const TapBox& box : kTapBoxes) {
        if (box.id == id) return &box;
    }
    return nullptr;
}

const TapBox* FindTapBoxAt(int32_t row, int32_t column)
{
    for (const TapBox& box : kTapBoxes) {
        if (box.row == row && box.column == column) return &box;
    }
    return nullptr;
}

std::array<uint32_t, 4> ComputeTapPreview(const TapPreviewInput& input)
{
    const WidthClass width = ClassOfWidth(input.width);
    if (input.mask == kSingleTapMask) return SingleTap(input, width);
    for (const TwoTapRow& row : kTwoTaps) {
        if (row.mask != input.mask) continue;
        if (width == WidthClass::UpTo8) return {row.first8, input.camera != 0 ? row.second8 : IDB_TAP_EMPTY,
                                                IDB_TAP_EMPTY, IDB_TAP_EMPTY};
        if (width == WidthClass::UpTo16) return {row.first16, IDB_TAP_EMPTY, IDB_TAP_EMPTY, IDB_TAP_EMPTY};
        return kEmpty;
    }
    for (const FourTapRow& row : kFourTaps) {
        if (row.mask == input.mask) return {row.first, IDB_TAP_EMPTY, IDB_TAP_EMPTY, IDB_TAP_EMPTY};
    }
    return kEmpty;
}

void CTapSelection::Reset(uint32_t mask)
{
    m_mask = mask;
    m_count = static_cast<int32_t>(std::bitset<16>(mask & 0xFFFFu).count());
}

CTapSelection::ClickResult CTapSelection::Click(int32_t bit, bool nowChecked, uint32_t taps)
{
    if (bit == 0) return {true, false};
    if (bit < 0 || bit >= static_cast<int32_t>(kTapBoxes.size())) return {nowChecked, false};
    const uint32_t bitMask = 1u << bit;
    if (!nowChecked) {
        if (IsSet(bit)) --m_count;
        m_mask &= ~bitMask;
        return {false, true};
    }
    // 2 to the power of the taps; from 31 taps on there is no limit a mask
    // of 14 boxes can reach.
    const int64_t limit = taps < 31 ? (int64_t{1} << taps) : INT64_MAX;
    if (IsSet(bit)) return {true, true};
    if (m_count >= limit) return {false, true};
    m_mask |= bitMask;
    ++m_count;
    return {true, true};
}

std::string CTapSelection::MaskText() const { return quillon::Format("%li", static_cast<int32_t>(m_mask)); }
