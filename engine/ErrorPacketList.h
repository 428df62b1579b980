#pragma once
// CErrorPacketList: the engine's error list and the error context of the
// last file read.

#include "engine/EngineConstants.h"

#include <cstdint>
#include <string>
#include <vector>

class hw_reg_clss;
class hw_field_clss;

// One failed check of a member of a general parameter.
struct CErrorPacket {
    std::string text;        // the error message
    std::string correction;  // empty, or where to correct it
    int parameter = 0;
    int member = 0;
    int reserved = 0;
    int state = DCF_STATE_ERRORS;  // or DCF_STATE_OTHER_PAGE
    int flag = 0;                  // packets with a flag are not rechecked
};

class CErrorPacketList {
public:
    // The status word of the last DCF read or write, ORed with every line read.
    uint32_t loadStatus = ST_OK;
    int line = 0;            // number of the last line read
    std::string text;        // text of the last line read, or what a reader put there
    std::string fileName;    // name of the DCF being read

    // Overflow details of the last register computation.
    const hw_reg_clss* overflowRegister = nullptr;
    const hw_field_clss* overflowField = nullptr;  // null for a one-field register
    const char* overflowException = nullptr;

    std::vector<CErrorPacket> packets;  // in order of addition
};
