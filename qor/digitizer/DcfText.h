#pragma once
// The library's own reading of a DCF: the named numbers of its
// [GENERAL_PARAMETERS] and [REG_DIGIT] sections, which is all a simulated
// digitizer needs. A memory DCF is the [REG_DIGIT] section alone.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace qor {

struct DcfValues {
    std::map<std::string, uint32_t> members;    // [GENERAL_PARAMETERS]
    std::map<std::string, uint32_t> registers;  // [REG_DIGIT]

    std::optional<uint32_t> Member(const std::string& name) const;
    std::optional<uint32_t> Register(const std::string& name) const;
};

// Reads DCF text (a memory DCF must begin with [REG_DIGIT]); false with the
// reason when it is not a DCF or a value line holds no number.
bool ReadDcfText(const std::string& text, bool memory, DcfValues& out, std::string& why);
// Reads a DCF file. A bare name (no '/') is looked up in the STARTUP folder
// beside the library, letter case ignored, before the current folder. False
// with the error code (QERR_FILE_OPEN, QERR_DIG_DCF) and the reason.
bool ReadDcfFile(const std::string& name, DcfValues& out, int32_t& code, std::string& why);

}  // namespace qor
