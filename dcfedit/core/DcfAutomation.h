#pragma once
// CDcfAutomation: a DCF document as an automation object. Its seven
// members keep their dispatch ids (1 to 7) in one table, which the bus
// adaptor calls by id; every failure is an error with a description and
// nothing is shown on screen.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

class CDcfDoc;

// An argument or result: nothing, a text or a 32-bit number.
using AutomationValue = std::variant<std::monostate, std::string, int32_t>;

struct AutomationResult {
    bool ok = true;
    std::string error;      // the description of a failure
    AutomationValue value;  // what a get gives

    static AutomationResult Failure(std::string description) { return {false, std::move(description), {}}; }
};

enum class AutomationCall { Method, Get, Put };

class CDcfAutomation {
public:
    static constexpr int32_t DISPID_MEMORY_DCF = 1;
    static constexpr int32_t DISPID_COMPUTER_REGISTERS = 2;
    static constexpr int32_t DISPID_LOAD = 3;
    static constexpr int32_t DISPID_SAVE = 4;
    static constexpr int32_t DISPID_VALIDATE = 5;
    static constexpr int32_t DISPID_GENERAL_PARAMETERS = 6;
    static constexpr int32_t DISPID_REGISTERS = 7;

    explicit CDcfAutomation(CDcfDoc& document) : m_document(document) {}

    CDcfDoc& GetDocument() const { return m_document; }

    // A member by id: a method's arguments, a property's index (and, for
    // Put, the value last). Unknown ids, calls of the wrong kind and
    // arguments of the wrong type fail. The engine shows nothing meanwhile
    // (it answers as in batch mode).
    AutomationResult Invoke(int32_t dispatchId, AutomationCall call, const std::vector<AutomationValue>& arguments);
    // The id of a member name; 0 when there is none.
    static int32_t GetIdOfName(const std::string& name);

    AutomationResult GetMemoryDCF();
    AutomationResult ComputerRegisters();
    AutomationResult Load(const std::string& path);
    AutomationResult Save(const std::string& path);
    AutomationResult Validate();
    AutomationResult GetGeneralParameters(const std::string& member);
    AutomationResult SetGeneralParameters(const std::string& member, int32_t value);
    AutomationResult GetRegisters(const std::string& name);
    AutomationResult SetRegisters(const std::string& name, int32_t value);

private:
    CDcfDoc& m_document;
};
