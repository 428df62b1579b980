#pragma once
// CNewGenParam: a general parameter, the mapping between a list of choices
// and the members that hold the parameter's state.

#include <cstdint>
#include <string>

class CGenParamHandler;

// The INDEX given to a parameter created by name; the engine replaces it
// with the parameter's position when the parameter is added.
constexpr int GEN_PARAM_INDEX_PLACEHOLDER = 1;

class CNewGenParam {
public:
    // A parameter declared by name (an infofile's [NEW_GPARAM] block, or a
    // further exposure timer): DYNAMIC is added to flags.
    CNewGenParam(CGenParamHandler* engine, int index, const char* identifier, uint32_t flags);
    virtual ~CNewGenParam();
    CNewGenParam(const CNewGenParam&) = delete;
    CNewGenParam& operator=(const CNewGenParam&) = delete;

    const char* GetIdentifier() const { return identifier.c_str(); }

    CGenParamHandler* engine;  // not owned
    std::string identifier;    // such as GCT_CAMERA_TYPE
    std::string displayName;   // such as "Camera Type"
    int index;                 // INDEX: position in the engine's parameter array
    uint32_t value = 0;        // VALUE
    uint32_t flags;            // IS_INTERACTIVE .. VOLATILE
    bool enabled = true;
};
