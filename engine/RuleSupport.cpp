// What the category rules and the pages share of the engine: array board
// options read safely, updates of parameter ranges, the video signal
// values, the pixel clock dividers, the auto-adjust mode of the video
// timings and the frequency text.

#include "engine/BuiltinParams.h"
#include "engine/ErrorPacketList.h"
#include "engine/GenParamHandler.h"
#include "engine/NewGenParam.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

constexpr uint32_t kPllTooHighText = 2654;  // "Pixel clock frequency used is too high for the PLL limitation."
constexpr uint32_t kPllTooLowText = 2655;   // "Pixel clock frequency used is too low for the PLL limitation."
constexpr int kMaxPllFactor = 4;            // the PLL input is the pixel clock times 1, 2, 4, 8 or 16

// value times or divided by 2^exponent, in 32 bits (0 once every bit is shifted out).
uint32_t TimesPowerOfTwo(uint32_t value, uint32_t exponent)
{
    return exponent >= 32 ? 0 : static_cast<uint32_t>(value << exponent);
}
uint32_t ByPowerOfTwo(uint32_t value, uint32_t exponent)
{
    return exponent >= 32 ? 0 : value >> exponent;
}

}  // namespace

uint32_t CGenParamHandler::BoardOptionElement(int option, int element) const
{
    if (option < 0 || static_cast<size_t>(option) >= boardOptions.size()) return 0;
    const brd_opt_array* array = boardOptions[option].array.get();
    if (!array || element < 0) return 0;
    if (element == 0) return array->count;
    if (static_cast<uint32_t>(element) > array->count || element > brd_opt_array::MAX_VALUES) return 0;
    return array->values[element - 1];
}

void CGenParamHandler::UpdateParams(int first, int last)
{
    const bool all = first == -1 && last == -1;
    for (const std::unique_ptr<CNewGenParam>& param : params) {
        if (param && (all || (param->index >= first && param->index <= last))) param->Update(0, false);
    }
}

void CGenParamHandler::GetVideoSignalValues(uint32_t* standard, uint32_t* type, uint32_t* width, uint32_t* format)
{
    const std::pair<int, uint32_t*> wanted[] = {
        {Gp::GVDC_VID_SIGNAL_STD, standard},
        {Gp::GVDC_VID_SIGNAL_TYPE, type},
        {Gp::GVDC_VID_WIDTH, width},
        {Gp::GVDC_DIG_VID_FORMAT, format},
    };
    for (const auto& [index, out] : wanted) {
        if (!out) continue;
        CNewGenParam* param = params[index].get();
        if (param) param->SyncWithMembers(1);
        *out = param ? param->value : 0;
    }
}

int CGenParamHandler::ComputePixelClockDividers(CAutoCorrectHint* hint)
{
    CNewGenParam* external = params[Gp::GPCK_EXT_SIGNAL].get();
    auto& members = data.members;
    int result = 1;
    for (int member : {Mbr::PCK_CAM_REC, Mbr::PCK_CAM_GEN, Mbr::PCK_CAM_R_G, Mbr::PCK_OTH_REC, Mbr::PCK_CAM_XCHG}) {
        result = external && external->CheckMember(member, hint) ? 1 : 0;
        if (!result) break;
    }
    const uint32_t frequency = members[Mbr::PCK_FREQ].value;
    const uint32_t outputFactor = members[Mbr::PCK_ODIVF].value;
    members[Mbr::PCK_OFREQDV].Assign(members[Mbr::PCK_ODVED].value == 1 ? ByPowerOfTwo(frequency, outputFactor)
                                                                       : TimesPowerOfTwo(frequency, outputFactor));
    if (result != 1) return result;
    if (members[Mbr::PCK_CAM_XCHG].value == 0 && members[Mbr::SYC_CAM_GEN].value == 1) {
        if (!ChoosePllFactor()) result = 0;
    } else if (members[Mbr::PCK_CAM_GEN].value == 0) {
        members[Mbr::PCK_INTDVED].Assign(0);
        members[Mbr::PCK_INTDIVF].Assign(0);
    }
    if (CNewGenParam* clock = params[Gp::GPCK_FREQUENCY].get()) {
        clock->CheckMember(Mbr::PCK_INTDVED, hint);
        clock->CheckMember(Mbr::PCK_INTDIVF, hint);
    }
    if (CNewGenParam* output = params[Gp::GPCK_OUT_FREQ].get()) {
        output->CheckMember(Mbr::PCK_ODVED, hint);
        output->CheckMember(Mbr::PCK_ODIVF, hint);
    }
    return result;
}

// The board's PLL makes the pixel clock from a multiple 2^f of it that must
// lie within PLL_FREQ_LIMIT; the smallest multiple reaching the lower limit
// is taken, unless the board's largest factor comes first. Outside the
// limits the dividers stay as they were and the user is told.
bool CGenParamHandler::ChoosePllFactor()
{
    auto& members = data.members;
    const uint32_t frequency = members[Mbr::PCK_FREQ].value;
    const uint32_t lower = BoardOptionElement(Bopt::PLL_FREQ_LIMIT, 1);
    const uint32_t upper = BoardOptionElement(Bopt::PLL_FREQ_LIMIT, 2);
    const uint32_t largestFactor = BoardOptionValue(Bopt::PCK_INTMAX_DIV_FACT);
    bool reached = false;
    uint32_t factor = 0;
    uint32_t multiple = frequency;
    for (uint32_t f = 0; f <= kMaxPllFactor; ++f) {
        factor = f;
        multiple = TimesPowerOfTwo(frequency, f);
        if (multiple >= lower) {
            reached = true;
            break;
        }
        if ((1u << f) == largestFactor) break;
    }
    // Not reached: the largest factor came first, or even 16 times the
    // pixel clock stays below the limit.
    if (reached && multiple > upper) {
        data.errorList.ShowMessage(kPllTooHighText, MSG_IN_BOX | MSG_FILE_CONTEXT);
        return false;
    }
    if (!reached) {
        data.errorList.ShowMessage(kPllTooLowText, MSG_IN_BOX | MSG_FILE_CONTEXT);
        return false;
    }
    members[Mbr::PCK_INTDVED].Assign(factor != 0 ? 1 : 0);
    members[Mbr::PCK_INTDIVF].Assign(factor);
    return true;
}

int CGenParamHandler::GetAutoAdjustUnit() const
{
    switch (autoAdjustMode) {
    case AUTO_ADJUST_COUNTS:
        return AUTO_ADJUST_DURATIONS;
    case AUTO_ADJUST_DURATIONS:
        return AUTO_ADJUST_COUNTS;
    case AUTO_ADJUST_FOLLOW_CLOCK:
        return autoAdjustKept;
    default:
        return 0;
    }
}

void CGenParamHandler::SetAutoAdjustMode(int quantity)
{
    if (quantity == autoAdjustKept) return;
    ToggleAutoAdjust(quantity, false);
    autoAdjustKept = quantity;
}

void CGenParamHandler::ToggleAutoAdjust(int quantity, bool on)
{
    const int before = autoAdjustMode;
    if (on) {
        if (autoAdjustKept == AUTO_ADJUST_FOLLOW_CLOCK) autoAdjustKept = AUTO_ADJUST_COUNTS;
        autoAdjustMode = AUTO_ADJUST_FOLLOW_CLOCK;
        return;
    }
    // The mode each kept quantity and previous mode lead to: {kept, before, after}.
    static constexpr int kTransitions[][3] = {
        {AUTO_ADJUST_DURATIONS, AUTO_ADJUST_FOLLOW_CLOCK, AUTO_ADJUST_COUNTS},
        {AUTO_ADJUST_DURATIONS, AUTO_ADJUST_COUNTS, AUTO_ADJUST_FOLLOW_CLOCK},
        {AUTO_ADJUST_COUNTS, AUTO_ADJUST_FOLLOW_CLOCK, AUTO_ADJUST_DURATIONS},
        {AUTO_ADJUST_COUNTS, AUTO_ADJUST_DURATIONS, AUTO_ADJUST_FOLLOW_CLOCK},
        {AUTO_ADJUST_FOLLOW_CLOCK, AUTO_ADJUST_DURATIONS, AUTO_ADJUST_COUNTS},
        {AUTO_ADJUST_FOLLOW_CLOCK, AUTO_ADJUST_COUNTS, AUTO_ADJUST_DURATIONS},
    };
    for (const auto& transition : kTransitions) {
        if (transition[0] == autoAdjustKept && transition[1] == before) {
            autoAdjustMode = transition[2];
            break;
        }
    }
    if (quantity == autoAdjustMode) autoAdjustMode = before;
}

bool CGenParamHandler::FormatFrequency(double hz, std::string* out, bool withUnit)
{
    static const char* const kUnits[] = {" Hz", " KHz", " MHz", " GHz"};
    if (!std::isfinite(hz)) {
        *out = "ERR";
        return true;
    }
    // Five significant digits and the number of digits before the point,
    // after rounding (0 has none).
    char scientific[32];
    const auto written = std::to_chars(scientific, scientific + sizeof scientific, std::fabs(hz),
                                       std::chars_format::scientific, 4);
    *written.ptr = '\0';
    const std::string digits = std::string(1, scientific[0]) + std::string(scientific + 2, 4);
    const int exponent = hz == 0 ? 0 : std::atoi(scientific + 7) + 1;
    int group = exponent / 3;
    int lead = exponent % 3;
    if (lead == 0 && group > 0) {
        --group;
        lead = 3;
    }
    if (lead < 0) {
        *out = "ERR";
        return true;
    }
    if (group >= static_cast<int>(std::size(kUnits))) {
        *out = "** overflow **";
        return false;
    }
    *out = (hz < 0 ? "-" : "") + digits.substr(0, static_cast<size_t>(lead)) + "." + digits.substr(static_cast<size_t>(lead));
    if (withUnit) *out += kUnits[group];
    return true;
}
