#include "uidrivers/common/UIResource.h"

const quillon::StringTable& QuillonStrings_uidrivers();

namespace {

// Requests reach a plug-in on the program's GUI thread only. A plain
// variable, not a thread-local one: a plug-in is unloaded while the program
// runs, and a thread's block of an unloaded module's thread-local storage
// would outlive the module.
const UIResourceModule* g_current = nullptr;

}  // namespace

CUIResource::CUIResource() : m_previous(g_current) { g_current = &PlugInModule(); }

CUIResource::~CUIResource() { g_current = m_previous; }

const UIResourceModule* CUIResource::Current() { return g_current; }

const UIResourceModule& CUIResource::PlugInModule()
{
    static const UIResourceModule module{QuillonStrings_uidrivers()};
    return module;
}

const std::string& UIDriverString(uint32_t id)
{
    const UIResourceModule* module = g_current ? g_current : &CUIResource::PlugInModule();
    return module->strings.Get(id);
}
