#pragma once
// CexpExposure: the category class of the exposure parameters: timer 1's
// built-in parameters 67 to 77, and the eleven parameters of each further
// timer. The rules are written against timer 1's parameters, members and
// board options; a parameter of timer N reaches its own by adding its
// timer's offsets to timer 1's indexes.

#include "engine/NewGenParam.h"

#include <cstdint>

struct ExposureSignalPair;

class CexpExposure : public CNewGenParam {
public:
    // Set in a further timer's number: its offsets are computed later, by
    // the builder, once the timer's members and options exist.
    static constexpr uint32_t TIMER_OFFSETS_LATER = 0x80000000;
    // The unit modes of Inactive and Active Time.
    static constexpr int UNIT_NOT_SET = 0;
    static constexpr int UNIT_SECONDS = 2;
    static constexpr int UNIT_COUNTS = 3;

    // A built-in parameter of timer 1; its offsets are computed at once.
    CexpExposure(CGenParamHandler* engine, int index, int timer);
    // A parameter of a further timer, with its own names.
    CexpExposure(CGenParamHandler* engine, int index, uint32_t timer, const char* displayName,
                 const char* identifier, uint32_t flags);

    // Inactive and Active Time take seconds or clock counts; Clock Type
    // fits the times to a clock; Exposure Frequency takes a frequency with
    // its unit; Trigger Format keeps the timer's delay.
    bool ValidEditor(std::string& text, bool noParse, CAutoCorrectHint* hint) override;
    int ValidMember(int member, CAutoCorrectHint* hint) override;
    // Every correction fits the timer's times again, at the clock that
    // suits them, undivided.
    int AutoCorrect(int member, int errorId, CAutoCorrectHint* hint, CAutoCorrectRecord* record) override;
    int Update(int member, bool select) override;
    // Inactive and Active Time: the unit mode; Clock Type: whether the
    // selected clock's frequency may be edited.
    void SetMode(int mode) override { unitMode = mode; }
    int GetMode() override { return unitMode; }
    void GetPage(int* dialogId, int* captionId) override;

    // The offsets of the timer (GetTimerOffset), while they are not known yet.
    void ComputeOffsets();

    // On the Clock Type parameter: the frequency of the selected clock,
    // also written to EXP_CLK_FREQ; 0 (nothing written) without a clock.
    uint32_t GetClockFrequency();
    // On the Clock Type parameter: picks a clock that fits the two
    // durations (seconds) and writes their counts, undivided. 1; 0 when no
    // clock is at or below the synchronous maximum (nothing changes). Any
    // other parameter: 1 at once.
    int ConvertTimesToCounts(double inactive, double active);
    // Whether the durations fit the timer at that frequency; when they do,
    // both are replaced by their counts.
    bool FitCounts(double* active, double* inactive, double frequency);

    double time = 0;        // Inactive and Active Time: the duration in seconds
    int memberOffset = -1;  // -1 until computed
    int optionOffset = -1;
    int paramOffset = -1;
    int timer;              // 1-based
    // Inactive and Active Time: UNIT_NOT_SET, UNIT_SECONDS (the time leads)
    // or UNIT_COUNTS (the count leads); Clock Type: 1 when the selected
    // clock's frequency may be edited.
    int unitMode = 0;

private:
    // This timer's own member, board option or parameter for timer 1's.
    int Own(int timer1Member) const { return timer1Member + memberOffset; }
    uint32_t OwnValue(int timer1Member) const { return MemberValue(Own(timer1Member)); }
    uint32_t OwnOption(int timer1Option) const { return RuleOption(timer1Option + optionOffset); }
    CexpExposure& OwnParam(int timer1Param) const;
    int Timer1Param() const { return index - paramOffset; }
    bool Generating() const;

    int CheckClock(int timer1Member, CAutoCorrectHint* hint);
    int CheckDivision(int timer1Member, CAutoCorrectHint* hint);
    int CheckDivisionWithGrab(int timer1Member, CAutoCorrectHint* hint);
    int CheckDivisionFactor(int timer1Member, CAutoCorrectHint* hint);
    int CheckMode(int timer1Member, CAutoCorrectHint* hint);
    int CheckTriggerSignal(int timer1Member, CAutoCorrectHint* hint);
    int CheckSignalPair(const ExposureSignalPair& pair, int timer1Member, CAutoCorrectHint* hint);
    int CheckDelay(int timer1Member, CAutoCorrectHint* hint);
    int CheckTimes(int timer1Member, CAutoCorrectHint* hint);

    bool ValidTimeEdit(const std::string& text, CAutoCorrectHint* hint);
    bool ValidClockEdit(std::string& text, CAutoCorrectHint* hint);
    bool ValidFrequencyEdit(const std::string& text, CAutoCorrectHint* hint);
    bool ValidTriggerFormatEdit(std::string& text, bool noParse, CAutoCorrectHint* hint);
    bool CheckCounts(CAutoCorrectHint* hint);
    void UpdateTimes();

    void HideDivisions();
    void HideChoicesOfTheOtherDelay(int firstDelayedOption, int firstNotDelayedOption, uint32_t firstText);
    void UpdateTime();
};
