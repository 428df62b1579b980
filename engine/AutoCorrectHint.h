#pragma once
// CAutoCorrectHint: the context of one validation, passed down every call
// that it makes. A caller makes a fresh one for each top-level validation.

class CAutoCorrectHint {
public:
    int activeStep = 1;         // step by which a video-timing correction moves an active count
    int porchStep = -1;         // step by which it moves a front porch
    int noCorrection = 0;       // not 0: errors are never auto-corrected
    int correctionApplied = 0;  // 1 once an outermost automatic correction succeeded
    int initialResult = 0;      // the result ValidMember starts from
    int packetFlag = 0;         // passed to the error list with every error
    int retry = 0;              // set: an error is re-checked after an Update first
    int lastErrorId = -1;       // error id of the last correction attempt
};

// The record of one automatic correction.
class CAutoCorrectRecord;
