#pragma once
// What an Exposure Signal page shows of its timer, without its windows.
// The page is written against timer 1's names; timer k's parameters and
// members are timer 1's indexes plus the timer's offsets.

#include <cstdint>
#include <string>

class CGenParamHandler;

// Timer k of the engine, by its two offsets (both 0 for timer 1).
struct ExposureTimer {
    CGenParamHandler& engine;
    int paramOffset;
    int memberOffset;

    uint32_t Member(int timer1Member) const;
    // Whether the timer generates a signal (periodic or on trigger): the
    // duration edits are enabled only then.
    bool Generating() const;
    // The preview of the signal: "mode:periodic;pol:pos;high:%u;low:%u".
    std::string PreviewText() const;
    // Generation mode 3: the signal follows a trigger after a delay.
    bool DelayedGeneration() const;
    // The string ids of the inactive and active duration labels: "Delay"
    // and "Pulse Width" for generation mode 3, else "Inactive Time" and
    // "Active Time".
    uint32_t InactiveLabelId() const;
    uint32_t ActiveLabelId() const;
};

// A duration in seconds with two significant digits; "0.0" for 0.
std::string ExposureSecondsText(double seconds);
