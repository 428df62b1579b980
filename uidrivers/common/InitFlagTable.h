#pragma once
// The imaging library's allocation flags by name, as every board plug-in
// stores them under a system's key ("System InitFlag", "Digitizer
// InitFlag"): one name per value, never a combination.

#include <cstddef>
#include <cstdint>
#include <string>

struct InitFlagRow {
    const char* name;
    int32_t value;
};

inline constexpr size_t kInitFlagCount = 15;
extern const InitFlagRow InitFlagTable[kInitFlagCount];

// The name of the row whose value equals the flag exactly; "Q_DEFAULT" when
// none does (a combination of flags has no name).
std::string InitFlagName(int32_t flag);
// The value of the row whose name equals the text exactly (letter case
// counts); Q_DEFAULT when none does.
int32_t InitFlagValue(const std::string& name);
