#pragma once
// CUIResource: while it lives, the plug-in's own resources are the current
// ones, and the ones current before come back when it goes. A plug-in is
// asked on the program's GUI thread only, so there is one current module.
// Resource ids that the program and several plug-ins share (dialog 133 is
// another page in another plug-in) thereby resolve to the plug-in's own.
// Every handler that loads texts, builds pages or dialogs or shows a box
// holds one.

#include <cstdint>
#include <string>

#include "platform/StringTable.h"

// The resources of one module.
struct UIResourceModule {
    const quillon::StringTable& strings;
};

class CUIResource {
public:
    CUIResource();
    ~CUIResource();
    CUIResource(const CUIResource&) = delete;
    CUIResource& operator=(const CUIResource&) = delete;

    // The current module; null outside every guard.
    static const UIResourceModule* Current();
    // The plug-in's own module.
    static const UIResourceModule& PlugInModule();

private:
    const UIResourceModule* m_previous;
};

// A text of the current module (the plug-in's own outside every guard).
const std::string& UIDriverString(uint32_t id);

// The plug-in's string ids.
inline constexpr uint32_t IDS_SYSTEM_INFORMATION = 1;
inline constexpr uint32_t IDS_SYSTEM_ALLOCATION = 2;
inline constexpr uint32_t IDS_SYSTEM_INITFLAG = 3;
inline constexpr uint32_t IDS_DIGITIZER_INITFLAG = 4;
inline constexpr uint32_t IDS_ERROR_IN_FUNCTION = 5;
inline constexpr uint32_t IDS_CANNOT_ALLOCATE_DEVICE = 6;
inline constexpr uint32_t IDS_DRIVER_ERROR_CAPTION = 7;
