#include "uidrivers/common/UIResource.h"

const quillon::StringTable& QuillonStrings_uidrivers();

namespace {

thread_local const UIResourceModule* t_current = nullptr;

}  // namespace

CUIResource::CUIResource() : m_previous(t_current) { t_current = &PlugInModule(); }

CUIResource::~CUIResource() { t_current = m_previous; }

const UIResourceModule* CUIResource::Current() { return t_current; }

const UIResourceModule& CUIResource::PlugInModule()
{
    static const UIResourceModule module{QuillonStrings_uidrivers()};
    return module;
}

const std::string& UIDriverString(uint32_t id)
{
    const UIResourceModule* module = t_current ? t_current : &CUIResource::PlugInModule();
    return module->strings.Get(id);
}
