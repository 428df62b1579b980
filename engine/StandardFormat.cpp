// A new DCF of a standard video format: the standard's timings, its name as
// the camera name, template comments and an analog gain that fits.

#include "engine/BuiltinParams.h"
#include "engine/CvdlVideoAnalog.h"
#include "engine/CvdtVideoTimings.h"
#include "engine/EngineStrings.h"
#include "engine/GenParamHandler.h"

namespace {

struct StandardFormat {
    const char* name;
    int member;
    uint32_t text;
};
const StandardFormat kStandardFormats[] = {
    {"Q_CCIR", Mbr::VDT_STD_CCIR, 2801},   // "CCIR compatible"
    {"Q_PAL", Mbr::VDT_STD_PAL, 2802},     // "PAL compatible"
    {"Q_RS170", Mbr::VDT_STD_170, 2798},   // "RS-170A compatible"
    {"Q_NTSC", Mbr::VDT_STD_NTSC, 2800},   // "NTSC compatible"
};

constexpr const char* kTemplateComments = "Korvane Quillon\r\nDigitizer configuration file\r\n\r\n";

}  // namespace

bool CGenParamHandler::ApplyStandardFormat(const std::string& name)
{
    const StandardFormat* format = nullptr;
    for (const StandardFormat& entry : kStandardFormats) {
        if (name == entry.name) format = &entry;
    }
    if (!format) return false;
    if (auto* standard = dynamic_cast<CvdtVideoTimings*>(params[Gp::GVDT_STANDARD].get())) {
        standard->SelectMember(format->member);
        standard->ApplyStandardTimings();
    }
    auto& cells = data.members;
    cells[Mbr::PCK_OFREQDV].Assign(cells[Mbr::PCK_FREQ].value);
    data.cameraName = EngineString(format->text);
    data.comments = kTemplateComments + data.cameraName + " DCF template.\r\n";
    // When no gain step of the board fits the default amplitude, the first
    // step is taken and the error stays listed.
    auto* amplitude = dynamic_cast<CvdlVideoAnalog*>(params[Gp::GVDL_AMPLITUDE].get());
    if (amplitude && (amplitude->SelectAnalogGain(nullptr) & 1)) {
        cells[Mbr::VDL_GAIN_IND].Assign(0);
        cells[Mbr::VDL_GAIN].Assign(BoardOptionElement(Bopt::ANA_VID_GAIN_AVAIL, 1));
    }
    return true;
}
