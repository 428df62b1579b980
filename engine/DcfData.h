#pragma once
// dcf_data_clss: the data record of an engine, on which the register,
// header, option-section and DCF-section operations work.

#include "engine/EngineConstants.h"
#include "engine/ErrorPacketList.h"
#include "engine/HwRegister.h"
#include "engine/Member.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

// The slot that a queued equation text goes to once it is parsed.
enum EquationKind : int {
    EQK_DEFINE_VALUE = 1,     // owner: member index
    EQK_REGISTER = 4,         // owner: register position
    EQK_REGISTER_FIELD = 5,   // owner: register position, sub: field number
    EQK_BOARD_OPTION = 6,     // owner: option index
    EQK_ENABLE = 7,           // owner: parameter index (kinds 7 .. 10)
    EQK_VALID = 8,
    EQK_PAGELINKS = 9,
    EQK_AUTOCORRECT = 10,
    EQK_COMPAT_FILTER = 11,   // owner: compatibility entry index
};

// An equation text read from an infofile and not parsed yet.
class equation_text_clss {
public:
    uint32_t line = 0;   // the line on which the text ended
    std::string text;    // keyword line and continuation lines, joined
    int kind = 0;        // EquationKind
    int owner = 0;
    int sub = 0;
};

class dcf_data_clss {
public:
    // Names the 181 built-in members (each at its own index; DAT_INFOFILE_REV_MAJOR
    // .. DAT_CHECK volatile) and gives the texts their "nothing read yet" values.
    dcf_data_clss();
    // Deletes the registers from the last to the first, then the rest.
    ~dcf_data_clss();
    dcf_data_clss(const dcf_data_clss&) = delete;
    dcf_data_clss& operator=(const dcf_data_clss&) = delete;

    uint32_t optionWord = 0;      // DCF_OPT_* bits
    std::string infofileName;     // infofile-name line of the infofile header
    std::string product;          // current product name
    std::string revision;         // infofile revision, "%u.%u.%u"
    std::vector<equation_text_clss> equationQueue;
    std::array<std::unique_ptr<hw_reg_clss>, MAX_REGISTERS> registers;  // [PARAMETER] order
    // Built-in members, then define values and board-specific members in the
    // order they were added. A deque: equations keep pointers to the cells.
    std::deque<gen_par_clss> members;
    std::vector<uint32_t> defineValues;  // member indexes, [DEFINE_VALUE] order
    std::string infoLine = "no comments.";
    std::string date = "date not avail.";
    std::string cameraName = "no name";
    std::string comments;         // each line ends in "\r\n"
    int registerCount = 0;
    CErrorPacketList errorList;
};
