#pragma once
// The member-by-member checks that some category pages run when they are
// left, in place of (or before) the check of every bound parameter: one
// hint for the whole chain, stopped at the first member that fails.

#include <functional>
#include <vector>

class CAutoCorrectHint;
class CNewGenParam;

// One member of one parameter (a member index of timer 1's table).
struct PageMemberCheck {
    const char* parameter;
    int member;
};

// How a page finds a parameter by identifier (its GetGenParam).
using PageParamLookup = std::function<CNewGenParam*(const char* identifier)>;

// CheckMember of each row in order with hint, until one fails. A row whose
// parameter the page does not find is skipped. True when none failed.
bool RunPageMemberChecks(const PageParamLookup& find, const std::vector<PageMemberCheck>& rows,
                         CAutoCorrectHint& hint);

// The Digital Synchro. page: every HSync, VSync and CSync member, then the
// serration and equalisation pulses.
const std::vector<PageMemberCheck>& DigitalSynchroChecks();
// The Video Timing page: the horizontal and vertical counts and totals,
// then the vertical timing type.
const std::vector<PageMemberCheck>& VideoTimingChecks();
// The Pixel Clock page: the frequency, then the output clock divider.
const std::vector<PageMemberCheck>& PixelClockChecks();
