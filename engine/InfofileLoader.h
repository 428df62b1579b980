#pragma once
// Loading an engine from the infofiles: the failure names of the load steps,
// and the load as the program runs it on a program folder.
//
// A load reads the common infofile and the board infofile in a fixed order
// (CGenParamHandler::LoadInfofiles); a step that fails throws its name, which
// the loader catches: the engine then carries the name, the load-failed flag
// and one message (string 2255) naming the file, line, failure and text.

#include <filesystem>
#include <string>

class CGenParamHandler;

inline constexpr const char* XCPT_INFOFILE_NOT_FOUND = "XCPT_INFOFILE_NOT_FOUND";
inline constexpr const char* XCPT_OVALIS_INFOFILE_NOT_FOUND = "XCPT_OVALIS_INFOFILE_NOT_FOUND";
inline constexpr const char* XCPT_CANNOT_READ_HEADER = "XCPT_CANNOT_READ_HEADER";
inline constexpr const char* XCPT_CANNOT_READ_COMMON_HEADER = "XCPT_CANNOT_READ_COMMON_HEADER";
inline constexpr const char* XCPT_CANNOT_READ_PARAMS = "XCPT_CANNOT_READ_PARAMS";
inline constexpr const char* XCPT_CANNOT_READ_COMMON_PARAMS = "XCPT_CANNOT_READ_COMMON_PARAMS";
inline constexpr const char* XCPT_CANNOT_SEEK_BOPTIONS = "XCPT_CANNOT_SEEK_BOPTIONS";
inline constexpr const char* XCPT_CANNOT_LOAD_COMMON_OPTIONS = "XCPT_CANNOT_LOAD_COMMON_OPTIONS";
inline constexpr const char* XCPT_CANNOT_LOAD_SPECIFIC_OPTIONS = "XCPT_CANNOT_LOAD_SPECIFIC_OPTIONS";
inline constexpr const char* XCPT_CANNOT_LOAD_DEFINE_VALUES = "XCPT_CANNOT_LOAD_DEFINE_VALUES";
inline constexpr const char* XCPT_CANNOT_LOAD_COMMON_DEFINE_VALUES = "XCPT_CANNOT_LOAD_COMMON_DEFINE_VALUES";
inline constexpr const char* XCPT_CANNOT_LOAD_PRODUCT_PARAMS = "XCPT_CANNOT_LOAD_PRODUCT_PARAMS";
// Thrown by the [COMPATIBILITY] reader itself.
inline constexpr const char* XCPT_CANT_LOAD_OLD_PARAM_NAME = "XCPT_CANT_LOAD_OLD_PARAM_NAME";
inline constexpr const char* XCPT_CANT_LOAD_COMPATIBILITY_FILTER_EQUATION =
    "XCPT_CANT_LOAD_COMPATIBILITY_FILTER_EQUATION";

// The common infofile's name in the program folder.
inline constexpr const char* COMMON_INFOFILE_NAME = "OVALIS.INF";

// Loads engine as the infofile watch thread does: a full load of
// COMMON_INFOFILE_NAME and boardInfofile, both found in folder whatever the
// case of their names, with the option section productSection, then every
// equation parsed. The exposure timer count must be set before. False when
// the load or a parse failed; engine.GetLoadError () then says why.
bool LoadEngineInfofiles(CGenParamHandler& engine, const std::filesystem::path& folder,
                         const std::string& boardInfofile, const std::string& productSection);
