#pragma once
// The Video Timing page's fields without its windows. Nearly every field is
// one element of GVDT_HORIZONTAL or GVDT_VERTICAL; the page tells those
// parameters which element the user edits, in which unit and what is
// locked, through a mode word: the member index of the field, 0x2000000
// for a microsecond field, 0x8000000 "Lock Active and Total", 0x10000000
// "Lock Active".

#include <cstdint>

class CGenParamHandler;

// The mode of a field of the page; 0 for a control without one.
int32_t TimingFieldMode(int32_t controlId);

// The mode word the timing parameters get, with the remembered field:
// the field last entered or left.
class CTimingLockMode {
public:
    // With remember, -1 stands for the remembered field and any other
    // mode becomes the remembered one; the lock bits follow the two boxes.
    int32_t Word(int32_t mode, bool remember, bool lockActiveAndTotal, bool lockActive);
    int32_t Remembered() const { return m_remembered; }

private:
    int32_t m_remembered = 0x24;  // the pixel-clock sync field
};

// The quantity the timings keep when the pixel clock changes, after the
// user left a field: 2 (the counts) for a microsecond field, 3 for a
// pixel-clock one, 0 (unchanged) for a vertical field and the frequencies.
int32_t AutoAdjustAfterLeaving(int32_t mode);

// The up-down control that follows the focus to a count field.
struct TimingSpinField {
    int32_t edit;       // the field that took the focus
    int32_t spin;       // its row's up-down control
    int32_t buddy;      // the count edit of that row
    int minimumOption;  // the board option of its minimum count
};

// The up-down of a count field (its microsecond twin included); null for another control.
const TimingSpinField* FindTimingSpinField(int32_t editId);
// The minimum of a count: its board option (an equation option computed), as 16 bits.
int32_t TimingSpinMinimum(CGenParamHandler& engine, int option);
