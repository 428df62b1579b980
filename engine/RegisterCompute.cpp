// Computing the hardware registers from their equations, registers edited by
// hand, and the views and copies of the registers.

#include "engine/EngineUi.h"
#include "engine/Equation.h"
#include "engine/EquationOperators.h"
#include "engine/GenParamHandler.h"
#include "engine/HwRegister.h"
#include "platform/LogSink.h"

#include <tuple>

namespace {

constexpr uint32_t kComputeRefused = 2670;  // "Error while validating the whole general parameters. ..."

// How registers edited by hand are treated.
enum class OverwriteMode { All, Keep, Each };

// Computes one value from its equation, clamped into its width; without an
// equation it takes its default. False when the evaluation or the range
// check failed; *failure then names why.
bool ComputeValue(hw_value_clss& target, const char** failure)
{
    if (!target.equation) {
        target.value = target.defaultValue;
        return true;
    }
    const quillon::EquationResult result = target.equation->Evaluate();
    double x = result.value;
    bool inRange = result.Ok();
    if (inRange) inRange = target.equation->CheckRange(&x, target.isUnsigned, target.width);
    if (!inRange) *failure = result.Ok() ? target.equation->GetExceptionName() : result.exception;
    target.value = quillon::IntegerPart32(x) & WidthMask(target.width);
    return inRange;
}

// Computes a register (each of its fields, then their packing). An overflow
// of a value that flags overflows is recorded in the error list and gives
// 0x80000000; other overflows are clamped silently.
uint32_t ComputeRegister(hw_reg_clss& reg, CErrorPacketList& errors)
{
    uint32_t status = ST_OK;
    auto compute = [&](hw_value_clss& target, const hw_field_clss* field) {
        const char* failure = nullptr;
        if (ComputeValue(target, &failure) || !target.flagOverflow) return;
        errors.overflowRegister = &reg;
        errors.overflowField = field;
        errors.overflowException = failure;
        status |= ST_REGISTER_OVERFLOW;
    };
    if (reg.fieldCount <= 1) {
        compute(reg, nullptr);
        return status;
    }
    for (int i = 0; i < reg.fieldCount && i < hw_reg_clss::MAX_FIELDS; ++i) {
        if (reg.fields[i]) compute(*reg.fields[i], reg.fields[i].get());
    }
    reg.value = reg.ComposeFields();
    return status;
}

}  // namespace

uint32_t CGenParamHandler::compute_hw_register(int /*reserved*/, bool showInBox)
{
    CErrorPacketList& errors = data.errorList;
    if (errors.loadStatus != ST_OK) {
        errors.ShowMessage(kComputeRefused, MSG_IN_BOX | MSG_FILE_CONTEXT);
        return ST_FAILURE;
    }
    const int bench = BenchStart();
    errors.lastParamCode = 0;
    ComputeDefineValues();
    errors.registersComputedCode = 1;
    const uint32_t result = ComputeRegisters();
    BenchStop(bench, "CGenParamHandler::compute_hw_register()");
    if (showInBox)
        errors.ReportComputeResult(result | MSG_IN_BOX);
    else if (result != ST_OK)
        errors.ReportComputeResult(result);
    return result;
}

namespace {

// The first register edited by hand, or null.
const hw_reg_clss* FirstManualRegister(const dcf_data_clss& data)
{
    for (int i = 0; i < data.registerCount; ++i) {
        if (data.registers[i] && data.registers[i]->manuallyAltered) return data.registers[i].get();
    }
    return nullptr;
}

// Whether a register edited by hand is computed, as the mode and the user say.
bool OverwriteManualRegister(const hw_reg_clss& reg, OverwriteMode& mode, IEngineUi& ui)
{
    if (mode != OverwriteMode::Each) return mode == OverwriteMode::All;
    switch (ui.ConfirmRegisterOverwrite(reg.name)) {
    case RegConfirmAnswer::Yes:
        return true;
    case RegConfirmAnswer::YesToAll:
        mode = OverwriteMode::All;
        return true;
    case RegConfirmAnswer::NoToAll:
        mode = OverwriteMode::Keep;
        return false;
    default:
        return false;
    }
}

}  // namespace

uint32_t CGenParamHandler::ComputeRegisters()
{
    gen_par_clss& matchHw = data.members[Mbr::GEN_MATCH_HW];
    OverwriteMode mode = OverwriteMode::All;
    if (FirstManualRegister(data)) {
        mode = OverwriteMode::Keep;
        if (Ui().IsBatchMode()) {
            // Nobody can be asked: what was edited by hand stays, and the log says so.
            for (int i = 0; i < data.registerCount; ++i) {
                if (data.registers[i]->manuallyAltered)
                    LogPrintf("Register %s was edited by hand and is kept: no question is asked in this run.\n",
                              data.registers[i]->name);
            }
        } else if (data.optionWord & DCF_OPT_ASK_BEFORE_OVERWRITE) {
            switch (Ui().AskOverwriteRegisters()) {
            case RegOverwriteAnswer::Yes:
                mode = OverwriteMode::All;
                break;
            case RegOverwriteAnswer::ConfirmEach:
                mode = OverwriteMode::Each;
                break;
            case RegOverwriteAnswer::Cancel:
                matchHw.Assign(0);
                registersValid = false;
                return ST_USER_CANCELLED;
            default:
                break;
            }
        }
    }
    uint32_t result = ST_OK;
    for (int i = 0; i < data.registerCount && !IsStatusError(result); ++i) {
        hw_reg_clss& reg = *data.registers[i];
        if (reg.manuallyAltered && !OverwriteManualRegister(reg, mode, Ui())) continue;
        result |= ComputeRegister(reg, data.errorList);
        if (!IsStatusError(result)) reg.manuallyAltered = false;
    }
    registersValid = result == ST_OK;
    matchHw.Assign(registersValid ? 1 : 0);
    return result;
}

uint32_t CGenParamHandler::ComputeRegisterPreview(int index)
{
    if (index < 0 || index >= data.registerCount || !data.registers[index]) return 0;
    // The define values first, as the computation itself would.
    ComputeDefineValues();
    hw_reg_clss copy(*data.registers[index]);
    // The copy's overflows are not the engine's: the error list is left as it was.
    CErrorPacketList& errors = data.errorList;
    const auto overflow = std::make_tuple(errors.overflowRegister, errors.overflowField, errors.overflowException);
    ComputeRegister(copy, errors);
    std::tie(errors.overflowRegister, errors.overflowField, errors.overflowException) = overflow;
    return copy.value;
}

hw_reg_clss* CGenParamHandler::FindRegister(const char* name)
{
    for (int i = 0; name && i < data.registerCount; ++i) {
        if (data.registers[i] && data.registers[i]->name == name) return data.registers[i].get();
    }
    return nullptr;
}

hw_reg_view_clss CGenParamHandler::GetRegisterInfo(const char* name)
{
    hw_reg_clss* found = FindRegister(name);
    return found ? hw_reg_view_clss(*found) : hw_reg_view_clss();
}

hw_reg_view_clss CGenParamHandler::GetRegisterInfo(int index)
{
    if (index < 0 || index >= data.registerCount || !data.registers[index]) return {};
    return hw_reg_view_clss(*data.registers[index]);
}

void CGenParamHandler::SplitRegisterValue(uint32_t value, int index)
{
    if (index < 0 || index >= data.registerCount || !data.registers[index]) return;
    data.registers[index]->SplitFields(value);
}

void CGenParamHandler::ComposeRegisterValue(uint32_t* out, int index) const
{
    if (!out || index < 0 || index >= data.registerCount || !data.registers[index]) return;
    *out = data.registers[index]->ComposeFields();
}

namespace {

void ClearOverflowDetails(CErrorPacketList& errors)
{
    errors.overflowRegister = nullptr;
    errors.overflowField = nullptr;
    errors.overflowException = nullptr;
}

// Copies the registers of one data record into another, in order, until the
// source's first empty slot; the destination keeps no register past them.
// Overflow details of the destination described its old registers: they go.
void CopyRegisters(const dcf_data_clss& from, dcf_data_clss& to)
{
    size_t i = 0;
    for (; i < from.registers.size() && from.registers[i]; ++i) {
        if (to.registers[i])
            *to.registers[i] = *from.registers[i];
        else
            to.registers[i] = std::make_unique<hw_reg_clss>(*from.registers[i]);
    }
    for (; i < to.registers.size(); ++i) to.registers[i].reset();
    to.registerCount = from.registerCount;
    ClearOverflowDetails(to.errorList);
}

}  // namespace

void CGenParamHandler::CopyRegistersTo(CGenParamHandler& other) const
{
    if (&other != this) CopyRegisters(data, other.data);
}

void CGenParamHandler::CopyRegistersFrom(const CGenParamHandler& other)
{
    if (&other != this) CopyRegisters(other.data, data);
}

void CGenParamHandler::ClearRegisters()
{
    for (auto slot = data.registers.rbegin(); slot != data.registers.rend(); ++slot) slot->reset();
    data.registerCount = 0;
    ClearOverflowDetails(data.errorList);
}
