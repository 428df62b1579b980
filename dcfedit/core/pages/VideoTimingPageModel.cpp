/*
 * Translates the controls of the timing page into the mode words, auto-adjust choices and up-down
 * settings that the engine's timings work with. A control id is looked up for its mode, and the
 * lock object adds the lock bits and remembers the field between calls. The lookups are linear
 * searches through fixed tables.
 */
#include "dcfedit/core/pages/VideoTimingPageModel.h"

#include <array>

#include "engine/BoardOption.h"
#include "engine/CvdtVideoTimings.h"
#include "engine/GenParamHandler.h"

namespace {

struct FieldMode {
    int32_t control;
    int32_t mode;
};

// A quantity with two fields appears twice, the microsecond one with 0x2000000 added: 6084 has
// 0x27 and 6082 has 0x2000027.
constexpr std::array<FieldMode, 17> kFieldModes = {{
    {6115, 0x28}, {6113, 0x2000028}, {6116, 0x2E},      {6054, 0x2A},      {6071, 0x2C},
    {6061, 0x2B}, {6066, 0x2D},      {6015, 0x2F},      {6082, 0x2000027}, {6076, 0x2000024},
    {6085, 0x2000026}, {6078, 0x2000025}, {6077, 0x24}, {6087, 0x26},      {6080, 0x25},
    {6084, 0x27}, {6013, 0x29},
}};

constexpr int32_t kLinesSpin = 6109, kPixelsSpin = 6112;

// Microsecond fields point to the count edit of their row: 6082 has buddy 6084 and shares its
// minimum option.
constexpr std::array<TimingSpinField, 12> kSpinFields = {{
    {6084, kPixelsSpin, 6084, Bopt::VDT_HACT_CNT_MIN},
    {6082, kPixelsSpin, 6084, Bopt::VDT_HACT_CNT_MIN},
    {6080, kPixelsSpin, 6080, Bopt::VDT_HBP_CNT_MIN},
    {6078, kPixelsSpin, 6080, Bopt::VDT_HBP_CNT_MIN},
    {6087, kPixelsSpin, 6087, Bopt::VDT_HFP_CNT_MIN},
    {6085, kPixelsSpin, 6087, Bopt::VDT_HFP_CNT_MIN},
    {6077, kPixelsSpin, 6077, Bopt::VDT_HSY_CNT_MIN},
    {6076, kPixelsSpin, 6077, Bopt::VDT_HSY_CNT_MIN},
    {6054, kLinesSpin, 6054, Bopt::VDT_VSY_CNT_MIN},
    {6061, kLinesSpin, 6061, Bopt::VDT_VBP_CNT_MIN},
    {6066, kLinesSpin, 6066, Bopt::VDT_VACT_CNT_MIN},
    {6071, kLinesSpin, 6071, Bopt::VDT_VFP_CNT_MIN},
}};

// The horizontal frequency and the vertical fields keep the auto-adjust quantity.
bool KeepsAutoAdjust(int32_t mode)
{
    return (mode >= 0x29 && mode <= 0x2D) || mode == 0x2F;
}

}  // namespace

int32_t TimingFieldMode(int32_t controlId)
{
    for (const FieldMode& field : kFieldModes) {
        if (field.control == controlId) return field.mode;
    }
    return 0;
}

int32_t CTimingLockMode::Word(int32_t mode, bool remember, bool lockActiveAndTotal, bool lockActive)
{
    if (remember) {
        // The mode is stored before the lock bits are set. Word(0x2000027, true, false, true)
        // returns 0x12000027 but remembers 0x2000027, so a later -1 takes its locks from the boxes
        // of that moment.
        if (mode == -1) mode = m_remembered;
        else m_remembered = mode;
    }
    uint32_t word = static_cast<uint32_t>(mode);
    word &= ~(CvdtVideoTimings::EDIT_LOCK_ACTIVE_TOTAL | CvdtVideoTimings::EDIT_LOCK_ACTIVE);
    if (lockActiveAndTotal) word |= CvdtVideoTimings::EDIT_LOCK_ACTIVE_TOTAL;
    if (lockActive) word |= CvdtVideoTimings::EDIT_LOCK_ACTIVE;
    return static_cast<int32_t>(word);
}

int32_t AutoAdjustAfterLeaving(int32_t mode)
{
    // Mode 0, which a control without a mode gets, changes nothing.
    if (mode == 0 || KeepsAutoAdjust(mode)) return 0;
    return (static_cast<uint32_t>(mode) & CvdtVideoTimings::EDIT_DURATION) ? AUTO_ADJUST_COUNTS : AUTO_ADJUST_DURATIONS;
}

const TimingSpinField* FindTimingSpinField(int32_t editId)
{
    for (const TimingSpinField& field : kSpinFields) {
        if (field.edit == editId) return &field;
    }
    return nullptr;
}

int32_t TimingSpinMinimum(CGenParamHandler& engine, int option)
{
    // Only the low 16 bits of the option count, so 0x00010008 gives 8.
    return static_cast<int32_t>(engine.BoardOptionValue(option) & 0xFFFF);
}
