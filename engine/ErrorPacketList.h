#pragma once
// CErrorPacketList: the engine's error list, whose state is the DCF state,
// its messages, and the error context of the last file read.
//
// One packet stands for one failed check of a member of a general parameter.
// The state follows the packets on every change: 8192 without packets, 4096
// while a packet is to be corrected on another page, -5 otherwise. Messages
// go to message boxes or the status bar through the engine's UI, and the
// Error Report window shows the packets as rows; in batch mode nothing is
// shown.

#include "engine/EngineConstants.h"

#include <cstdint>
#include <string>
#include <vector>

class CAutoCorrectHint;
class CGenParamHandler;
class IEngineUi;
class IErrorReportWindow;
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

// Flags of the message operations.
constexpr uint32_t MSG_IN_BOX = 0x100000;         // a message box instead of the status bar
constexpr uint32_t MSG_FORCE = 0x200000;          // shown even without DCF_OPT_SHOW_ALL_MESSAGES
constexpr uint32_t MSG_YELLOW = 0x800000;         // status-bar text in yellow instead of red
constexpr uint32_t MSG_FILE_CONTEXT = 0xF;        // the id is a format of file, line, text, status
constexpr uint32_t MSG_LINE_AND_STATUS = 0x8 | 0x2;  // string 2643 with line and status appended

// Error ids that mark the current packet instead of adding one.
constexpr uint32_t ERR_ID_OTHER_PAGE = 2692;    // "The error must be corrected from another page."
constexpr uint32_t ERR_ID_SELECT_PAGE = 2693;   // "Select the %s page to correct the error."

class CErrorPacketList {
public:
    CErrorPacketList();

    // Where messages go; null restores the silent interface. The engine
    // passes its own (CGenParamHandler::SetUi).
    void SetUi(IEngineUi* ui);

    // Texts of messages: the string id's text; with MSG_FILE_CONTEXT filled
    // with file name, line, text and load status; with MSG_LINE_AND_STATUS
    // followed by string 2643.
    std::string FormatMessage(uint32_t id, uint32_t flags) const;
    // Shows text unless the list is disabled, in batch mode, or neither the
    // option word has DCF_OPT_SHOW_ALL_MESSAGES nor flags MSG_FORCE. Returns 1.
    int ShowText(const std::string& text, uint32_t flags);
    int ShowTextStr(const char* text, uint32_t flags);
    // ShowText (FormatMessage (id, flags)) with MSG_FORCE; the box's help id is id.
    int ShowMessage(uint32_t id, uint32_t flags);
    int ShowMessageById(uint32_t id, uint32_t flags);
    // With DCF_OPT_SHOW_ALL_MESSAGES: the texts of all packets in one box.
    int ShowAllErrors();

    // The text of a register computation's result, and showing it (a box
    // with MSG_IN_BOX in status, else the status bar).
    std::string FormatComputeResult(uint32_t status) const;
    int ReportComputeResult(uint32_t status);

    // Appends a packet unless one has the same text, or the same parameter
    // and member: that one is re-targeted to parameter and member and
    // becomes the current packet (false).
    bool Add(const char* text, int parameter, int member, int flag);
    // An error of a check: ERR_ID_OTHER_PAGE and ERR_ID_SELECT_PAGE mark the
    // current packet as to be corrected on another page, with text as its
    // correction; any other id adds (or merges) a packet. Nothing while
    // disabled. Returns 1.
    int AddError(uint32_t id, const std::string& text, int parameter, int member, int flag);
    // Removes packet index (nothing past the end: true). True when no packet is left.
    bool RemoveAt(int index);
    // Removes every packet of member; true when any was removed.
    bool RemoveParamPackets(int member);
    // Shows the report window (not activated) when forced, or with
    // DCF_OPT_REPORT_ONLY_ON_ERRORS while packets exist. Returns 1.
    int ShowWindowIfNeeded(bool force);
    // Validates each packet's member again (automatic correction off) and
    // removes the packets that pass. Returns 0.
    int Recheck(CGenParamHandler& engine, CAutoCorrectHint* hint);
    // Marks the packets of the parameters on page pageDialogId with state
    // (entering the page: -5; leaving it: 4096). Returns UpdateState ().
    bool MarkPagePackets(CGenParamHandler& engine, int pageDialogId, int state);
    // Derives the state from the packets; true when there is none.
    bool UpdateState();

    int GetState() const { return m_state; }
    int GetCurrent() const { return m_current; }
    const std::vector<CErrorPacket>& Packets() const { return m_packets; }

    uint32_t optionWord = 0;        // a copy of the engine's, set by the document
    bool enabled = true;            // while false nothing is added or shown
    IErrorReportWindow* reportWindow = nullptr;  // the document's; may be null; not owned
    int registersComputedCode = 0;  // 1 once compute_hw_register reached the registers
    int lastParamCode = 0;          // INDEX of the parameter last validated

    // The status word of the last DCF read or write, ORed with every line read.
    uint32_t loadStatus = ST_OK;
    int line = 0;            // number of the last line read
    std::string text;        // text of the last line read, or what a reader put there
    std::string fileName;    // name of the DCF being read

    // Overflow details of the last register computation.
    const hw_reg_clss* overflowRegister = nullptr;
    const hw_field_clss* overflowField = nullptr;  // null for a one-field register
    const char* overflowException = nullptr;

private:
    int ShowText(const std::string& text, uint32_t flags, uint32_t helpId);
    bool Shows() const;
    int FindSame(const char* text, int parameter, int member) const;
    int FindPacketOf(int parameter, int member) const;
    void Erase(int index);
    uint32_t ComputeResultId(uint32_t status) const;

    int m_state = DCF_STATE_VALID;
    int m_current = -1;  // the packet last added or re-targeted, -1 without packets
    std::vector<CErrorPacket> m_packets;  // in order of addition
    IEngineUi* m_ui;
};
