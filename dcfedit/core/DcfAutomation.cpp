/*
 * Exposes a DCF document to scripts through numbered members. A call enters at Invoke, which
 * silences the engine's user interface, finds the member in a table and passes the raw arguments
 * to an adaptor; the adaptor checks the kind of call and the argument types, then runs the
 * matching CDcfAutomation method. The methods hold no state of their own: they work on the
 * document's engine, fetched anew in each call, and turn missing engines, unknown names and error
 * statuses into failure texts.
 */
#include "dcfedit/core/DcfAutomation.h"

#include "dcfedit/core/DcfDoc.h"
#include "engine/EngineStrings.h"
#include "engine/ErrorPacketList.h"
#include "engine/GenParamHandler.h"
#include "engine/HeadlessEngineUi.h"
#include "engine/HwRegister.h"
#include "platform/Format.h"

namespace {

constexpr uint32_t kLoadErrorId = 2644;   // "Error while loading the digitizer configuration file ..."
constexpr uint32_t kNoSuchFile = 0x40;    // status bit of a DCF read
constexpr uint32_t kLoadContextFlags = 15;
constexpr const char* kNoEngine = "The document has no DCF.";

using Handler = AutomationResult (*)(CDcfAutomation&, AutomationCall, const std::vector<AutomationValue>&);

// Gives null both for a missing argument and for one of another type, so callers need a single
// test. The pointer refers into the argument list and is good only as long as that list.
const std::string* Text(const std::vector<AutomationValue>& arguments, size_t i)
{
    return i < arguments.size() ? std::get_if<std::string>(&arguments[i]) : nullptr;
}

// Nothing is converted: the text "12" is not accepted where a number is expected and gives null.
const int32_t* Number(const std::vector<AutomationValue>& arguments, size_t i)
{
    return i < arguments.size() ? std::get_if<int32_t>(&arguments[i]) : nullptr;
}

AutomationResult BadCall()
{
    return AutomationResult::Failure("Member not found or arguments of the wrong type.");
}

// A method without arguments.
template <AutomationResult (CDcfAutomation::*Member)()>
AutomationResult Method(CDcfAutomation& object, AutomationCall call, const std::vector<AutomationValue>& arguments)
{
    // The member is a template argument, so each instance is a plain function that fits the
    // Handler pointer in the table.
    return call == AutomationCall::Method && arguments.empty() ? (object.*Member)() : BadCall();
}

// A method taking a path.
template <AutomationResult (CDcfAutomation::*Member)(const std::string&)>
AutomationResult PathMethod(CDcfAutomation& object, AutomationCall call, const std::vector<AutomationValue>& arguments)
{
    const std::string* path = Text(arguments, 0);
    // The null test on path must stay before the dereference; the count test then refuses surplus
    // arguments.
    return call == AutomationCall::Method && path && arguments.size() == 1 ? (object.*Member)(*path) : BadCall();
}

// A property indexed by a name: get with the name, put with the name and a number.
template <AutomationResult (CDcfAutomation::*Get)(const std::string&),
          AutomationResult (CDcfAutomation::*Put)(const std::string&, int32_t)>
AutomationResult Indexed(CDcfAutomation& object, AutomationCall call, const std::vector<AutomationValue>& arguments)
{
    const std::string* name = Text(arguments, 0);
    // Both directions need the name, so it is checked once before the kind of call is looked at.
    if (!name) return BadCall();
    if (call == AutomationCall::Get && arguments.size() == 1) return (object.*Get)(*name);
    const int32_t* value = Number(arguments, 1);
    // A Put of ("X", 5) calls the setter with "X" and 5; ("X") alone or ("X", "5") leaves value
    // null and ends in BadCall.
    if (call == AutomationCall::Put && value && arguments.size() == 2) return (object.*Put)(*name, *value);
    return BadCall();
}

AutomationResult MemoryDcfProperty(CDcfAutomation& object, AutomationCall call, const std::vector<AutomationValue>& arguments)
{
    // Writing gets its own message whatever the arguments are, as the member exists but cannot be
    // set.
    if (call == AutomationCall::Put) return AutomationResult::Failure("The MemoryDCF property is read only.");
    return call == AutomationCall::Get && arguments.empty() ? object.GetMemoryDCF() : BadCall();
}

// The engine shows nothing while a member runs: its boxes and questions
// take the batch's answers.
class QuietEngine {
public:
    // Remembers the interface in use before replacing it. A null engine is accepted and makes both
    // constructor and destructor do nothing, so Invoke needs no check of its own.
    explicit QuietEngine(CGenParamHandler* engine) : m_engine(engine), m_shown(engine ? &engine->Ui() : nullptr)
    {
        if (m_engine) m_engine->SetUi(&m_quiet);
    }
    // The body runs before m_quiet is destroyed, so the engine is never left pointing at a dead
    // interface.
    ~QuietEngine()
    {
        if (m_engine) m_engine->SetUi(m_shown);
    }
    // A copy would restore the shown interface when it dies, while the first object still expects
    // the engine to be quiet.
    QuietEngine(const QuietEngine&) = delete;
    QuietEngine& operator=(const QuietEngine&) = delete;

private:
    CGenParamHandler* m_engine;
    IEngineUi* m_shown;
    HeadlessEngineUi m_quiet;
};

struct Member {
    int32_t id;
    const char* name;
    Handler handler;
};

// Invoke searches this table by id and GetIdOfName by name, so one new row makes a member known to
// both. No row may use id 0, which GetIdOfName returns for an unknown name.
const Member kMembers[] = {
    {CDcfAutomation::DISPID_MEMORY_DCF, "MemoryDCF", MemoryDcfProperty},
    {CDcfAutomation::DISPID_COMPUTER_REGISTERS, "ComputerRegisters", Method<&CDcfAutomation::ComputerRegisters>},
    {CDcfAutomation::DISPID_LOAD, "Load", PathMethod<&CDcfAutomation::Load>},
    {CDcfAutomation::DISPID_SAVE, "Save", PathMethod<&CDcfAutomation::Save>},
    {CDcfAutomation::DISPID_VALIDATE, "Validate", Method<&CDcfAutomation::Validate>},
    {CDcfAutomation::DISPID_GENERAL_PARAMETERS, "GeneralParameters",
     Indexed<&CDcfAutomation::GetGeneralParameters, &CDcfAutomation::SetGeneralParameters>},
    {CDcfAutomation::DISPID_REGISTERS, "Registers",
     Indexed<&CDcfAutomation::GetRegisters, &CDcfAutomation::SetRegisters>},
};

}  // namespace

AutomationResult CDcfAutomation::Invoke(int32_t dispatchId, AutomationCall call,
                                        const std::vector<AutomationValue>& arguments)
{
    // Must be a named object: it has to live until the handler has returned. Code that calls the
    // member methods directly, without Invoke, does not get this silence.
    const QuietEngine quiet(m_document.GetHandler());
    for (const Member& member : kMembers) {
        if (member.id == dispatchId) return member.handler(*this, call, arguments);
    }
    return BadCall();
}

// The comparison is exact, including case: "Load" gives 3, "load" gives 0.
int32_t CDcfAutomation::GetIdOfName(const std::string& name)
{
    for (const Member& member : kMembers) {
        if (name == member.name) return member.id;
    }
    return 0;
}

AutomationResult CDcfAutomation::GetMemoryDCF()
{
    CGenParamHandler* engine = m_document.GetHandler();
    if (!engine || m_document.GetDCFMode() != DCF_MODE_MEMORY)
        return AutomationResult::Failure("The current system does not support memory DCFs.");
    std::string text;
    // Only a size estimate to avoid repeated growth: 200 registers reserve 10600 characters. A
    // longer text still fits, as the string grows.
    text.reserve(static_cast<size_t>(engine->data.registerCount) * 53);
    engine->save_conf_file(text);
    return {true, {}, text};
}

AutomationResult CDcfAutomation::ComputerRegisters()
{
    CGenParamHandler* engine = m_document.GetHandler();
    if (!engine) return AutomationResult::Failure(kNoEngine);
    // Calls the engine directly, so unlike CDcfDoc::ComputeRegisters it neither asks the user nor
    // updates the document state, the views or the digitizer.
    const uint32_t status = engine->compute_hw_register(-1, false);
    if (status != 0) return AutomationResult::Failure(engine->data.errorList.FormatComputeResult(status));
    return {};
}

AutomationResult CDcfAutomation::Load(const std::string& path)
{
    CGenParamHandler* engine = m_document.GetHandler();
    if (!engine) return AutomationResult::Failure(kNoEngine);
    const uint32_t status = engine->LoadDcf(path);
    // This bit is tested before the general check, because a status that contains it is also
    // nonzero and would otherwise get the less precise load message.
    if (status & kNoSuchFile) return AutomationResult::Failure(quillon::Format("Unable to load the '%s' file.", path));
    if (status != 0) return AutomationResult::Failure(engine->data.errorList.FormatMessage(kLoadErrorId, kLoadContextFlags));
    // Reached only after a clean status, so a failed load leaves the document's path as it was.
    m_document.SetPathName(path, false);
    return {};
}

AutomationResult CDcfAutomation::Save(const std::string& path)
{
    CGenParamHandler* engine = m_document.GetHandler();
    if (!engine) return AutomationResult::Failure(kNoEngine);
    // The file is replaced whole or not at all.
    if (IsStatusError(engine->SaveDcf(path)))
        return AutomationResult::Failure(quillon::Format("Unable to save the '%s' file.", path));
    // The qualified call runs the base class part alone. The override in CDcfDoc would compute
    // registers, write the file a second time and could show boxes.
    m_document.CBaseDoc::OnSaveDocument(path);
    m_document.SetPathName(path, false);
    return {};
}

AutomationResult CDcfAutomation::Validate()
{
    CGenParamHandler* engine = m_document.GetHandler();
    if (!engine) return AutomationResult::Failure(kNoEngine);
    engine->SetAutoAdjustMode(2);
    CErrorPacketList& errors = engine->data.errorList;
    // Packets left from earlier checks are rechecked before the full validation, whose outcome
    // decides the result.
    if (!errors.Packets().empty()) errors.Recheck(*engine, nullptr);
    if (engine->ValidateAll(true) == 0) {
        m_document.SetValidated(true);
        return {};
    }
    std::string text = "The following errors occured:\n";
    int number = 0;
    for (const CErrorPacket& packet : errors.Packets()) {
        // A packet's member index may lie outside the member table; such an error is listed with
        // an empty name instead of reading out of range.
        const bool known = packet.member >= 0 && static_cast<size_t>(packet.member) < engine->data.members.size();
        const char* member = known ? engine->data.members[static_cast<size_t>(packet.member)].GetName() : "";
        // Numbering starts at 0, so three errors appear as (0), (1) and (2).
        text += quillon::Format("(%d) %s : %s\n", number++, member, packet.text);
    }
    return AutomationResult::Failure(text);
}

AutomationResult CDcfAutomation::GetGeneralParameters(const std::string& name)
{
    CGenParamHandler* engine = m_document.GetHandler();
    gen_par_clss* member = engine ? engine->FindMember(name.c_str()) : nullptr;
    if (!member) return AutomationResult::Failure(quillon::Format("Unable to find the '%s' general parameter.", name));
    // Values are unsigned in the engine but signed for automation: 0xFFFFFFFF is returned as -1,
    // and SetGeneralParameters turns -1 back into 0xFFFFFFFF.
    return {true, {}, static_cast<int32_t>(member->value)};
}

AutomationResult CDcfAutomation::SetGeneralParameters(const std::string& name, int32_t value)
{
    CGenParamHandler* engine = m_document.GetHandler();
    gen_par_clss* member = engine ? engine->FindMember(name.c_str()) : nullptr;
    if (!member) return AutomationResult::Failure(quillon::Format("Unable to find the '%s' general parameter.", name));
    // Goes through Assign, not a plain write to the value field that the getter reads.
    member->Assign(static_cast<uint32_t>(value));
    return {};
}

AutomationResult CDcfAutomation::GetRegisters(const std::string& name)
{
    CGenParamHandler* engine = m_document.GetHandler();
    // A missing engine yields an empty view, so it ends in the same failure as an unknown register
    // name.
    const hw_reg_view_clss reg = engine ? engine->GetRegisterInfo(name.c_str()) : hw_reg_view_clss();
    if (reg.IsEmpty()) return AutomationResult::Failure(quillon::Format("Unable to find the '%s' register.", name));
    return {true, {}, static_cast<int32_t>(*reg.value)};
}

AutomationResult CDcfAutomation::SetRegisters(const std::string& name, int32_t value)
{
    CGenParamHandler* engine = m_document.GetHandler();
    // The view is const, but its value and manuallyAltered are pointers, so the writes below reach
    // the register behind it. The mark records that the value was set by hand and not computed.
    const hw_reg_view_clss reg = engine ? engine->GetRegisterInfo(name.c_str()) : hw_reg_view_clss();
    if (reg.IsEmpty()) return AutomationResult::Failure(quillon::Format("Unable to find the '%s' register.", name));
    *reg.value = static_cast<uint32_t>(value);
    *reg.manuallyAltered = true;
    return {};
}
