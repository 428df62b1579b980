#pragma once
// The board families whose infofiles are in data/, as their UI-driver
// plug-ins describe them: infofile, option sections, exposure timers,
// standard formats, board mode and default DCF, and what the plug-in's pages
// bind by identifier. The IEEE-1394 board has no infofile and is not listed.

#include "engine/GenParamHandler.h"
#include "engine/InfofileLoader.h"

#include <filesystem>
#include <string>
#include <vector>

namespace quillon::test {

inline std::filesystem::path ProgramDataDir()
{
    return QUILLON_DATA_DIR;
}

struct BoardFamily {
    const char* plugin;       // the UI driver
    const char* name;         // the board name the plug-in gives
    const char* infofile;
    std::vector<std::string> sections;  // in the plug-in's order; the first is its default
    int timers;
    std::vector<std::string> formats;
    int boardMode;            // 1 DCF files, 2 memory DCFs
    const char* defaultDcf;   // "Q_DEFAULT" or a DCF of STARTUP/
    std::vector<std::string> boundParams;  // identifiers the plug-in's pages bind
};

inline const std::vector<BoardFamily>& BoardFamilies()
{
    static const std::vector<BoardFamily> families = {
        {"OVATAR2CL", "Tarsel_II_CL", "halvik.inf", {"[OPTION6]"}, 2, {"Q_RS170", "Q_CCIR"}, 2, "rs170.dcf",
         {"GUSR_IN_ENABLE", "GUSR_IN_FORMAT", "GUSR_OUT_FORMAT", "GUSR_OUT_ENABLE", "GUSR_BIT_0", "GUSR_BIT_1",
          "GUSR_CAMERA_BIT_0", "GUSR_CAMERA_BIT_1", "GUSR_CAMERA_BIT_2", "GCL_CC1_SRC", "GCL_CC2_SRC", "GCL_CC3_SRC",
          "GCL_CC4_SRC", "GCL_CCOUT1_ENABLE", "GCL_CCOUT2_ENABLE", "GCL_CONFIG_MODE", "GCL_MODE_CH0", "GCL_MODE_CH1",
          "GCL_ACTIVE_CH0", "GCL_ACTIVE_CH1", "GCL_SYNC_SOURCE", "GTAP_CONFIGURATION", "GEXP_COMBINE",
          "GEXP_COMBINE_2", "GEXP_PRESCALE1", "GEXP_PRESCALE2"}},
        {"OVAHAL", "Halvik", "halvik.inf", {"[OPTION]", "[OPTION1]", "[OPTION2]", "[OPTION3]"}, 2,
         {"Q_RS170", "Q_CCIR"}, 2, "rs170.dcf",
         {"GUSR_IN_ENABLE", "GUSR_IN_FORMAT", "GUSR_OUT_FORMAT", "GUSR_OUT_ENABLE", "GUSR_BIT_0", "GUSR_BIT_1",
          "GUSR_CAMERA_BIT_0", "GUSR_CAMERA_BIT_1", "GUSR_CAMERA_BIT_2", "GTAP_CONFIGURATION", "GEXP_COMBINE",
          "GEXP_COMBINE_2", "GEXP_PRESCALE1", "GEXP_PRESCALE2"}},
        {"OVAFEN2", "Fennix_II", "fennix.inf", {"[OPTION_II]", "[OPTION_II_DIG]"}, 2, {"Q_RS170", "Q_CCIR"}, 1,
         "Q_DEFAULT",
         {"GEXP_USE_OUT", "GTAP_CONFIGURATION", "GEXP_COMBINE", "GEXP_COMBINE_2", "GEXP_PRESCALE1",
          "GEXP_PRESCALE2"}},
        {"OVADRAVIOPLUS", "Dravio Plus", "dravioplus.inf", {"[OPTION]"}, 2, {"Q_RS170", "Q_CCIR", "Q_NTSC", "Q_PAL"},
         1, "Q_DEFAULT", {}},
        {"OVADRAVIO", "Dravio", "dravio.inf", {"[OPTION]"}, 2, {"Q_RS170", "Q_CCIR", "Q_NTSC", "Q_PAL"}, 1,
         "Q_DEFAULT", {}},
        {"OVAZELMAR", "Zelmar", "zelmar.inf",
         {"[OPTION]", "[OPTION_NIMBET_II_STD]", "[OPTION_NIMBET_II_RGB]", "[OPTION_NIMBET_II_DUAL]"}, 2,
         {"Q_RS170", "Q_CCIR", "Q_NTSC", "Q_PAL"}, 1, "Q_DEFAULT", {"GGRB_RGB_PATH"}},
        {"OVABRI", "Brinto", "brinto.inf", {"[OPTION]", "[OPTION1]"}, 2, {"Q_RS170", "Q_CCIR"}, 2, "rs170.dcf",
         {"GUSR_BIT_1", "GUSR_BIT_2", "GUSR_BIT_3", "GUSR_BIT_4", "GUSR_BIT_5", "GEXP_COMBINE_2"}},
    };
    return families;
}

// The family of a plug-in.
inline const BoardFamily& FindFamily(const std::string& plugin)
{
    for (const BoardFamily& family : BoardFamilies())
        if (family.plugin == plugin) return family;
    return BoardFamilies().front();
}

// One option section of one family, as a test case.
struct BoardSection {
    const BoardFamily* family;
    std::string section;
};

inline std::vector<BoardSection> AllBoardSections()
{
    std::vector<BoardSection> all;
    for (const BoardFamily& family : BoardFamilies())
        for (const std::string& section : family.sections) all.push_back({&family, section});
    return all;
}

// The registers through which the imaging library reads the image format of
// a memory DCF.
inline const std::vector<std::string>& ImageFormatRegisters()
{
    static const std::vector<std::string> names = {"DIG_HACTIVE", "DIG_VACTIVE", "DIG_HTOTAL", "DIG_VTOTAL",
                                                   "DIG_PCLK",    "DIG_BANDS",   "DIG_BITS",   "DIG_SIGNED",
                                                   "DIG_INPUT",   "DIG_COLOR"};
    return names;
}

// A full load of the program folder's infofiles for one section, with the
// family's timer count, as the infofile watch thread makes it.
inline bool LoadBoard(CGenParamHandler& engine, const BoardFamily& family, const std::string& section,
                      const std::filesystem::path& folder = ProgramDataDir())
{
    engine.SetTimerCount(family.timers);
    return LoadEngineInfofiles(engine, folder, family.infofile, section);
}

}  // namespace quillon::test
