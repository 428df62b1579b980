#pragma once
// CexpExposure: the category class of the exposure parameters: timer 1's
// built-in parameters 67 to 77, and the eleven parameters of each further
// timer. The rules are written against timer 1's parameters, members and
// board options; a parameter of timer N reaches its own by adding its
// timer's offsets to timer 1's indexes.

#include "engine/NewGenParam.h"

#include <cstdint>

class CexpExposure : public CNewGenParam {
public:
    // Set in a further timer's number: its offsets are computed later, by
    // the builder, once the timer's members and options exist.
    static constexpr uint32_t TIMER_OFFSETS_LATER = 0x80000000;

    // A built-in parameter of timer 1; its offsets are computed at once.
    CexpExposure(CGenParamHandler* engine, int index, int timer);
    // A parameter of a further timer, with its own names.
    CexpExposure(CGenParamHandler* engine, int index, uint32_t timer, const char* displayName,
                 const char* identifier, uint32_t flags);

    // Inactive and Active Time: the unit mode; Clock Type: whether the
    // selected clock's frequency may be edited.
    void SetMode(int mode) override { unitMode = mode; }
    int GetMode() override { return unitMode; }
    void GetPage(int* dialogId, int* captionId) override;

    // The offsets of the timer (GetTimerOffset), while they are not known yet.
    void ComputeOffsets();

    double time = 0;        // Inactive and Active Time: the duration in seconds
    int memberOffset = -1;  // -1 until computed
    int optionOffset = -1;
    int paramOffset = -1;
    int timer;              // 1-based
    // Inactive and Active Time: 0 not yet set, 2 the time in seconds leads,
    // 3 the count leads.
    int unitMode = 0;
};
