// The timings of the four video standards, built from the board options.

#include "engine/Equation.h"
#include "engine/GenParamHandler.h"

#include <limits>

namespace {

// The pixel clock a standard's clock option gives. An equation option whose
// equation is not parsed yet (the end of a load, before the equations are
// parsed) gives the option's built-in default.
uint32_t StandardClock(const CGenParamHandler& engine, int index)
{
    const brd_opt_clss& option = engine.boardOptions[index];
    if (!option.IsEquationOption()) return option.value;
    if (!option.equation) return BuiltinBoardOptionType(index);
    int32_t clock = 0;
    EvaluateInt32(option.equation.get(), true, &clock, nullptr);
    return static_cast<uint32_t>(clock);
}

void FillStdTiming(const CGenParamHandler& engine, std_timing_clss& record, int clockOption, int horizontalOption,
                   int verticalOption)
{
    const uint32_t clock = StandardClock(engine, clockOption);
    const double perMicrosecond = clock * 0.000001;
    record.pixelClock = clock;
    for (int i = 0; i < 4; ++i) {
        const uint32_t pixels = engine.BoardOptionElement(horizontalOption, i + 1);
        record.horizontal[i] = clock == 0 ? std::numeric_limits<double>::infinity() : pixels / perMicrosecond;
        record.vertical[i] = engine.BoardOptionElement(verticalOption, i + 1);
    }
}

// A standard with the same numbers as another, its own members.
void CopyStdTiming(const std_timing_clss& from, std_timing_clss& to, int standardMember, int videoStandardMember)
{
    to = from;
    to.standardMember = standardMember;
    to.videoStandardMember = videoStandardMember;
}

}  // namespace

void CGenParamHandler::ComputeStdTimings()
{
    std_timing_clss& rs170 = stdTimings[STD_TIMING_RS170];
    FillStdTiming(*this, rs170, Bopt::VID_STD_RS170_PCLK, Bopt::VID_STD_RS170_HORZ, Bopt::VID_STD_RS170_VERT);
    rs170.standardMember = Mbr::VDT_STD_170;
    rs170.videoStandardMember = Mbr::VDC_MONO;
    CopyStdTiming(rs170, stdTimings[STD_TIMING_NTSC], Mbr::VDT_STD_NTSC, Mbr::VDC_C_COLOR);

    std_timing_clss& ccir = stdTimings[STD_TIMING_CCIR];
    FillStdTiming(*this, ccir, Bopt::VID_STD_CCIR_PCLK, Bopt::VID_STD_CCIR_HORZ, Bopt::VID_STD_CCIR_VERT);
    ccir.standardMember = Mbr::VDT_STD_CCIR;
    ccir.videoStandardMember = Mbr::VDC_MONO;
    CopyStdTiming(ccir, stdTimings[STD_TIMING_PAL], Mbr::VDT_STD_PAL, Mbr::VDC_C_COLOR);
}
