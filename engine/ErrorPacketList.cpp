/*
 * Keeps the list of failed parameter checks, derives the DCF state from it and formats and shows
 * the engine's messages. A failed check enters through AddError, which adds or merges a packet,
 * updates the state and then passes the change to the report window, whose rows have the same
 * indexes as the packets. Later checks remove packets again through RemoveAt, RemoveParamPackets
 * or Recheck. The current index ties these steps together: it selects the packet that a following
 * "other page" error marks.
 */
#include "engine/ErrorPacketList.h"

#include "engine/EngineStrings.h"
#include "engine/EngineUi.h"
#include "engine/GenParamCalls.h"
#include "engine/GenParamHandler.h"
#include "engine/HeadlessEngineUi.h"
#include "engine/HwRegister.h"
#include "engine/NewGenParam.h"
#include "platform/Format.h"
#include "platform/LogSink.h"

#include <utility>

namespace {

constexpr uint32_t kLineAndStatusText = 2643;
constexpr uint32_t kComputeCodeText = 2664;
constexpr uint32_t kComputeAbortedText = 2666;
constexpr uint32_t kComputeErrorText = 2668;
constexpr uint32_t kComputedText = 2669;
constexpr uint32_t kOverflowBoxText = 35008;
constexpr uint32_t kOverflowStatusText = 35009;

constexpr uint32_t kComputeCancelled = 0x2000;
constexpr uint32_t kComputeOverflow = 0x80001000;

// A packet stores its parameter as a plain index that Add does not check, so the range is tested
// here. Null means that the packet belongs to no parameter of this engine.
CNewGenParam* PacketParam(CGenParamHandler& engine, const CErrorPacket& packet)
{
    const int position = packet.parameter;
    if (position < 0 || static_cast<size_t>(position) >= engine.params.size()) return nullptr;
    return engine.params[position].get();
}

}  // namespace

// m_ui is never null: without a real interface it points to the silent one, so the message methods
// call it without a test.
CErrorPacketList::CErrorPacketList() : m_ui(&SilentEngineUi()) {}

void CErrorPacketList::SetUi(IEngineUi* ui)
{
    m_ui = ui ? ui : &SilentEngineUi();
}

std::string CErrorPacketList::FormatMessage(uint32_t id, uint32_t flags) const
{
    const std::string& format = EngineString(id);
    // The full mask 0xF contains the bits of MSG_LINE_AND_STATUS (0xA), so it must be tested first
    // and compared as a whole. Flags of 0xB fail this test and pass the next one.
    if ((flags & MSG_FILE_CONTEXT) == MSG_FILE_CONTEXT) return quillon::Format(format, fileName, line, text, loadStatus);
    if ((flags & MSG_LINE_AND_STATUS) == MSG_LINE_AND_STATUS)
        return format + quillon::Format(EngineString(kLineAndStatusText), line, loadStatus);
    return format;
}

bool CErrorPacketList::Shows() const
{
    return enabled && !m_ui->IsBatchMode();
}

int CErrorPacketList::ShowText(const std::string& message, uint32_t flags)
{
    return ShowText(message, flags, 0);
}

int CErrorPacketList::ShowText(const std::string& message, uint32_t flags, uint32_t helpId)
{
    if (!Shows()) return 1;
    if ((optionWord & DCF_OPT_SHOW_ALL_MESSAGES) == 0 && (flags & MSG_FORCE) == 0) return 1;
    // The colour flag matters only for the status bar; the help id only for a box.
    if (flags & MSG_IN_BOX) {
        m_ui->ShowMessageBox(message, EngineBoxKind::Error, helpId);
    } else {
        m_ui->FlashStatusText(message, flags & MSG_YELLOW ? STATUS_COLOUR_YELLOW : STATUS_COLOUR_RED);
    }
    return 1;
}

int CErrorPacketList::ShowTextStr(const char* message, uint32_t flags)
{
    // A std::string must not be built from a null pointer, so null is shown as an empty text.
    return ShowText(message ? message : "", flags, 0);
}

int CErrorPacketList::ShowMessage(uint32_t id, uint32_t flags)
{
    return ShowText(FormatMessage(id, flags), flags | MSG_FORCE, id);
}

int CErrorPacketList::ShowMessageById(uint32_t id, uint32_t flags)
{
    return ShowMessage(id, flags | MSG_FORCE);
}

int CErrorPacketList::ShowAllErrors()
{
    // The option is tested here as well, so the joined text is not built when ShowText would drop
    // it.
    if ((optionWord & DCF_OPT_SHOW_ALL_MESSAGES) == 0 || m_packets.empty()) return 1;
    std::string all;
    for (const CErrorPacket& packet : m_packets) all += packet.text + "\n";
    return ShowText(all, MSG_IN_BOX, 0);
}

uint32_t CErrorPacketList::ComputeResultId(uint32_t status) const
{
    // The order sets the priority: a cancelled computation is reported as aborted even when
    // overflow or error bits are set too.
    if (status & kComputeCancelled) return kComputeAbortedText;
    if (status & kComputeOverflow) return status & MSG_IN_BOX ? kOverflowBoxText : kOverflowStatusText;
    if (status & ST_ERROR_BIT) return kComputeErrorText;
    return kComputedText;
}

std::string CErrorPacketList::FormatComputeResult(uint32_t status) const
{
    const uint32_t id = ComputeResultId(status);
    // An overflow has two texts, one for a box and one for the status bar, filled with the same
    // three values.
    if (id == kOverflowBoxText || id == kOverflowStatusText) {
        const char* registerName = overflowRegister ? overflowRegister->name.c_str() : "";
        const char* fieldName = overflowField ? overflowField->name.c_str() : "n/a";
        return quillon::Format(EngineString(id), registerName, fieldName, overflowException);
    }
    if (id == kComputeErrorText) {
        // A box has room for a second line; the status bar gets everything on one.
        const char* separator = status & MSG_IN_BOX ? "\n" : " ";
        return EngineString(id) + separator +
               quillon::Format(EngineString(kComputeCodeText), registersComputedCode, lastParamCode);
    }
    return EngineString(id);
}

int CErrorPacketList::ReportComputeResult(uint32_t status)
{
    // Only Shows is asked, so a result appears even without DCF_OPT_SHOW_ALL_MESSAGES or
    // MSG_FORCE.
    if (!Shows()) return 1;
    const std::string message = FormatComputeResult(status);
    if (status & MSG_IN_BOX) {
        m_ui->ShowMessageBox(message, EngineBoxKind::Information, ComputeResultId(status));
    } else {
        m_ui->FlashStatusText(message, 0);
    }
    return 1;
}

// Returns the first packet for which either the text or the pair of parameter and member matches;
// one of the two is enough.
int CErrorPacketList::FindSame(const char* message, int parameter, int member) const
{
    for (size_t i = 0; i < m_packets.size(); ++i) {
        const CErrorPacket& packet = m_packets[i];
        if (packet.text == message || (packet.parameter == parameter && packet.member == member))
            return static_cast<int>(i);
    }
    return -1;
}

int CErrorPacketList::FindPacketOf(int parameter, int member) const
{
    for (size_t i = 0; i < m_packets.size(); ++i) {
        if (m_packets[i].parameter == parameter && m_packets[i].member == member) return static_cast<int>(i);
    }
    return -1;
}

bool CErrorPacketList::Add(const char* message, int parameter, int member, int flag)
{
    if (!message) message = "";
    const int same = FindSame(message, parameter, member);
    if (same >= 0) {
        // Only the target changes: the packet keeps its text, correction, state and flag. It
        // becomes current even though nothing was added, so a following page error marks this
        // packet.
        m_packets[same].parameter = parameter;
        m_packets[same].member = member;
        m_current = same;
        return false;
    }
    LogPrintf("Error Packet Added: %d:%d, \"%s\"\n", parameter, member, message);
    CErrorPacket packet;
    packet.text = message;
    packet.parameter = parameter;
    packet.member = member;
    packet.flag = flag;
    m_packets.push_back(std::move(packet));
    m_current = static_cast<int>(m_packets.size()) - 1;
    return true;
}

// A check that fails on another page takes two calls: the first adds the packet and makes it
// current, the second, with id 2692 or 2693, sets that packet's state and correction. Without a
// current packet the second call marks nothing.
int CErrorPacketList::AddError(uint32_t id, const std::string& message, int parameter, int member, int flag)
{
    if (!enabled) return 1;
    if (id == ERR_ID_OTHER_PAGE || id == ERR_ID_SELECT_PAGE) {
        const int marked = m_current;
        if (marked >= 0) {
            m_packets[marked].state = DCF_STATE_OTHER_PAGE;
            m_packets[marked].correction = message;
        }
        UpdateState();
        if (reportWindow && marked >= 0) reportWindow->RefreshRow(marked);
        return 1;
    }
    const bool added = Add(message.c_str(), parameter, member, flag);
    UpdateState();
    if (!reportWindow) return 1;
    // A merged packet is already a row: it is refreshed, not added again.
    if (added) {
        reportWindow->AddRow(m_current);
    } else {
        reportWindow->RefreshRow(m_current);
    }
    return 1;
}

// The index must be valid. The caller has to run UpdateState afterwards, since the state is not
// derived here.
void CErrorPacketList::Erase(int index)
{
    m_packets.erase(m_packets.begin() + index);
    if (reportWindow) reportWindow->DeleteRow(index);
    // The current index follows its packet: with current 3, erasing 1 makes it 2. If the current
    // packet itself goes, the last one takes over, or -1 when none is left.
    if (m_current > index) --m_current;
    else if (m_current == index) m_current = static_cast<int>(m_packets.size()) - 1;
}

bool CErrorPacketList::RemoveAt(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_packets.size()) return true;
    Erase(index);
    const bool none = UpdateState();
    if (none && (optionWord & DCF_OPT_REPORT_ONLY_ON_ERRORS) && reportWindow) reportWindow->Hide();
    return none;
}

bool CErrorPacketList::RemoveParamPackets(int member)
{
    bool removed = false;
    for (size_t i = 0; i < m_packets.size();) {
        if (m_packets[i].member != member) {
            ++i;
            continue;
        }
        // The next packet slides into position i, so i is not advanced after an erase.
        Erase(static_cast<int>(i));
        UpdateState();
        removed = true;
    }
    if (removed && m_packets.empty() && (optionWord & DCF_OPT_REPORT_ONLY_ON_ERRORS) && reportWindow)
        reportWindow->Hide();
    return removed;
}

int CErrorPacketList::ShowWindowIfNeeded(bool force)
{
    // Force overrides the option and the empty list, but not batch mode or a disabled list.
    if (!Shows() || !reportWindow) return 1;
    if (force || ((optionWord & DCF_OPT_REPORT_ONLY_ON_ERRORS) && !m_packets.empty()))
        reportWindow->ShowWithoutActivating();
    return 1;
}

int CErrorPacketList::Recheck(CGenParamHandler& engine, CAutoCorrectHint* hint)
{
    IGenParamCalls* calls = engine.paramCalls;
    // Only this bit is saved and put back at the end, so other option bits that validation changes
    // keep their new values.
    const uint32_t autoCorrect = engine.data.optionWord & DCF_OPT_AUTO_CORRECT;
    engine.data.optionWord &= ~DCF_OPT_AUTO_CORRECT;
    // Validation may add, merge or remove packets while the walk goes on:
    // each packet is found again by its parameter and member after its check.
    std::vector<std::pair<int, int>> checks;
    for (const CErrorPacket& packet : m_packets) {
        // Packets with a flag or without a parameter are left out and so stay in the list. Without
        // paramCalls nothing is checked at all.
        if (packet.flag == 0 && calls && PacketParam(engine, packet)) checks.emplace_back(packet.parameter, packet.member);
    }
    for (const auto& [parameter, packetMember] : checks) {
        // An earlier check in this walk may have removed this packet already.
        if (FindPacketOf(parameter, packetMember) < 0) continue;
        CNewGenParam& param = *engine.params[parameter];
        const uint32_t result = calls->ValidMember(param, packetMember, hint);
        const int position = FindPacketOf(parameter, packetMember);
        if ((result & ST_ERROR_BIT) == 0) {
            // If validation itself removed the packet, position is -1 and RemoveAt does nothing.
            RemoveAt(position);
        } else {
            calls->ClearPageLinkFlag(param);
        }
    }
    engine.data.optionWord = (engine.data.optionWord & ~DCF_OPT_AUTO_CORRECT) | autoCorrect;
    UpdateState();
    return 0;
}

bool CErrorPacketList::MarkPagePackets(CGenParamHandler& engine, int pageDialogId, int state)
{
    IGenParamCalls* calls = engine.paramCalls;
    // Without paramCalls no page can be looked up, so no packet is marked, but the state is still
    // derived.
    for (size_t i = 0; calls && i < m_packets.size(); ++i) {
        CNewGenParam* param = PacketParam(engine, m_packets[i]);
        if (!param) continue;
        std::string caption;
        const int dialogId = calls->GetPage(*param, &caption);
        // Dialog id 0 stands for no page, so such a parameter is skipped even when pageDialogId is
        // 0.
        if (dialogId == 0 || dialogId != pageDialogId) continue;
        m_packets[i].state = state;
        // Leaving the page stores a hint naming it by its caption; any other state clears the
        // hint.
        m_packets[i].correction =
            state == DCF_STATE_OTHER_PAGE ? quillon::Format(EngineString(ERR_ID_SELECT_PAGE), caption) : "";
        if (reportWindow) reportWindow->RefreshRow(static_cast<int>(i));
    }
    return UpdateState();
}

bool CErrorPacketList::UpdateState()
{
    if (m_packets.empty()) {
        m_state = DCF_STATE_VALID;
        m_current = -1;
        return true;
    }
    // Repairs a current index that no longer points into the list by choosing the last packet.
    if (m_current < 0 || static_cast<size_t>(m_current) >= m_packets.size())
        m_current = static_cast<int>(m_packets.size()) - 1;
    m_state = DCF_STATE_ERRORS;
    for (const CErrorPacket& packet : m_packets) {
        // One packet for another page decides the whole state: packets with -5, 4096 and -5 give
        // 4096.
        if (packet.state == DCF_STATE_OTHER_PAGE) m_state = DCF_STATE_OTHER_PAGE;
    }
    return false;
}
