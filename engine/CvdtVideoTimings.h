#pragma once
// CvdtVideoTimings: the category class of the video timing parameters 18 to
// 22 (clamping, standard, type, and the horizontal and vertical timing
// groups, which are of no parameter kind and whose choices are the counts).

#include "engine/NewGenParam.h"

#include <cstdint>

class CvdtVideoTimings : public CNewGenParam {
public:
    // Flags of the edit mode, beside the member being edited (low 26 bits).
    static constexpr uint32_t EDIT_MEMBER_MASK = 0x3FFFFFF;
    static constexpr uint32_t EDIT_DURATION = 0x2000000;           // the text is a duration in microseconds
    static constexpr uint32_t EDIT_LOCK_ACTIVE_TOTAL = 0x8000000;  // "Lock Active and Total" (horizontal)
    static constexpr uint32_t EDIT_LOCK_ACTIVE = 0x10000000;       // "Lock Active" (vertical)

    CvdtVideoTimings(CGenParamHandler* engine, int index) : CNewGenParam(engine, index) {}

    void SetMode(int mode) override { editMode = static_cast<uint32_t>(mode); }
    int GetMode() override { return static_cast<int>(editMode); }
    // The clamping is on the Video Signal page, the rest on the Video Timing page.
    void GetPage(int* dialogId, int* captionId) override;

    // Loads the timings of the standard chosen (the last standard timing
    // record whose standard member is 1): video standard, horizontal
    // durations, vertical counts, interlaced, and the pixel clock while it
    // follows the timings; the two timing groups are updated. Nothing
    // without such a record.
    void ApplyStandardTimings();

    double syncTime = 0;        // horizontal sync, microseconds
    double backPorchTime = 0;   // microseconds
    double activeTime = 0;      // microseconds
    double frontPorchTime = 0;  // microseconds
    double totalTime = 0;       // horizontal: line period in microseconds; vertical: from VDT_HTOTAL
    // The counts of the last accepted edit (used by the locks).
    int previousSync = 0;
    int previousBackPorch = 0;
    int previousFrontPorch = 0;
    bool verticalTimingsPresent = false;  // false while VDT_NOVERT is set
    uint32_t editMode = 0;                // the member being edited and the EDIT_ flags
    bool lastResult = true;               // result of the last ValidEditor
    bool correcting = false;              // set while this class runs AutoCorrect
};
