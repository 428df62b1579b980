#pragma once
// CvdtVideoTimings: the category class of the video timing parameters 18 to
// 22 (clamping, standard, type, and the horizontal and vertical timing
// groups, which are of no parameter kind and whose choices are the counts).
//
// A timing is kept twice: in members as counts (pixels horizontally, lines
// vertically) and, for the horizontal group, as durations in microseconds
// kept here. The engine's auto-adjust mode says which follows the other
// when the pixel clock changes: AUTO_ADJUST_COUNTS keeps the counts,
// AUTO_ADJUST_DURATIONS the durations, AUTO_ADJUST_FOLLOW_CLOCK the
// durations with the pixel clock following an edited active count. A
// timing equal to one of the engine's standard timings selects that
// standard; choosing a standard loads its timing.

#include "engine/NewGenParam.h"

#include <cstdint>

class std_timing_clss;

class CvdtVideoTimings : public CNewGenParam {
public:
    // Flags of the edit mode, beside the member being edited (the bits of EDIT_MEMBER_MASK).
    static constexpr uint32_t EDIT_MEMBER_MASK = 0x1FFFFFF;
    static constexpr uint32_t EDIT_DURATION = 0x2000000;           // the text is a duration in microseconds
    static constexpr uint32_t EDIT_LOCK_ACTIVE_TOTAL = 0x8000000;  // "Lock Active and Total" (horizontal)
    static constexpr uint32_t EDIT_LOCK_ACTIVE = 0x10000000;       // "Lock Active" (vertical)
    static constexpr uint32_t EDIT_FLAGS = EDIT_DURATION | EDIT_LOCK_ACTIVE_TOTAL | EDIT_LOCK_ACTIVE;

    CvdtVideoTimings(CGenParamHandler* engine, int index) : CNewGenParam(engine, index) {}

    // A standard loads its timing; the timing groups read the edited field
    // of the edit mode (a count, a duration, a frequency).
    bool ValidEditor(std::string& text, bool noParse, CAutoCorrectHint* hint) override;
    int ValidMember(int member, CAutoCorrectHint* hint) override;
    // Totals recomputed, an odd or even total moved by one front porch
    // line or pixel, an active count stepped to what the board takes.
    int AutoCorrect(int member, int errorId, CAutoCorrectHint* hint, CAutoCorrectRecord* record) override;
    // The timing groups show the field of the edit mode.
    bool Show(IParamEdit* edit) override;
    int Update(int member, bool select) override;
    void SetMode(int mode) override { editMode = static_cast<uint32_t>(mode); }
    int GetMode() override { return static_cast<int>(editMode); }
    // The clamping is on the Video Signal page, the rest on the Video Timing page.
    void GetPage(int* dialogId, int* captionId) override;
    // The timing groups report each count.
    void AddReportRow(std::vector<GenParamReportRow>& rows) override;

    // The first standard timing that the interlaced timing equals (its
    // durations within 0.05 microseconds, its counts and video standard the
    // same) is selected in the standard parameter, else "non-standard"; a
    // chosen standard that has no standard timing (RS-330) stays chosen.
    void MatchStandardTimings();
    // Loads the standard chosen (the last standard timing whose standard
    // member is 1): video standard, horizontal timing, vertical counts,
    // interlaced, and the pixel clock while it follows the timings; the two
    // timing groups are updated. Nothing without such a standard.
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

private:
    // Rules (CvdtVideoTimings.cpp).
    int ValidStandardMember(int member, CAutoCorrectHint* hint);
    bool VideoStandardSupported(int videoStandard);
    int ValidNoVertical(CAutoCorrectHint* hint);
    int ValidHorizontal(int member, CAutoCorrectHint* hint);
    int ValidHorizontalPorch(int member, int minimum, int clamp, int clampError, CAutoCorrectHint* hint);
    int ValidVertical(int member, CAutoCorrectHint* hint);
    int ValidVerticalTotal(CAutoCorrectHint* hint);
    int ValidInterlace(int member, CAutoCorrectHint* hint);
    int ValidClamping(int member, CAutoCorrectHint* hint);
    int ValidPageLinks(CAutoCorrectHint* hint);
    bool Interlaced(CAutoCorrectHint* hint);
    uint32_t ClampMinimum();
    void StepMember(int member, int step, CAutoCorrectRecord* record);

    // Updates (CvdtTimingUpdate.cpp).
    int UpdateStandard(int member, bool select);
    int UpdateType(int member, bool select);
    void UpdateHorizontal(int member);
    void UpdateVertical();
    void DurationsFromCounts(double mhz);
    void CountsFromDurations(double mhz);
    bool Matches(const std_timing_clss& timing) const;
    std::string FieldText();

    // Edits of the timing groups (CvdtTimingEdits.cpp).
    bool EditGroup(const std::string& text, CAutoCorrectHint* hint);
    bool EditPorch(int member, uint32_t count, CAutoCorrectHint* hint);
    bool EditPorchDuration(int member, const std::string& text, CAutoCorrectHint* hint);
    bool EditActiveCount(const std::string& text, CAutoCorrectHint* hint);
    bool EditActiveDuration(const std::string& text, CAutoCorrectHint* hint);
    bool ActiveAccepted(CAutoCorrectHint* hint);
    bool ClockFollowsActive(CAutoCorrectHint* hint);
    bool EditLineFrequency(const std::string& text);
    bool EditVerticalPorch(int member, const std::string& text, CAutoCorrectHint* hint);
    bool EditVerticalActive(const std::string& text, CAutoCorrectHint* hint);
    bool EditFrameFrequency(const std::string& text);
    double* DurationOf(int member);
    int* PreviousOf(int member);
};

// The board's horizontal active multiple for the video standard set (1: any count).
uint32_t HorizontalActiveMultiple(CGenParamHandler& engine);
