/*
 * Forwards the plug-in's warning box and windows to the host set by SetHost. Windows() is asked
 * again on each call, so a change of host takes effect at once and no window pointer is kept.
 */
#include "uidrivers/common/UIDriverUi.h"

#include <cstdio>

#include "uidrivers/common/UIResource.h"

void CHostDriverUi::ShowDriverError(const std::string& text)
{
    const std::string& caption = UIDriverString(IDS_DRIVER_ERROR_CAPTION);
    // Returning here keeps the text from also going to stderr, which serves only when no host is
    // set.
    if (m_host) return m_host->ShowWarningBox(text, caption);
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

bool CHostDriverUi::RunSettingsSheet(CUISettingsSheet& sheet)
{
    IUIDriverWindows* windows = Windows();
    // Without windows the answer is false, the same as a sheet closed without OK, so callers need
    // no separate case.
    return windows && windows->RunSettingsSheet(sheet);
}

void CHostDriverUi::ShowChildSettingsSheet(CUISettingsSheet& sheet, void* parent, const UISystemRect& placement)
{
    if (IUIDriverWindows* windows = Windows()) windows->ShowChildSettingsSheet(sheet, parent, placement);
}

void CHostDriverUi::DestroySettingsSheet(CUISettingsSheet& sheet)
{
    if (IUIDriverWindows* windows = Windows()) windows->DestroySettingsSheet(sheet);
}

bool CHostDriverUi::RunChoiceDialog(CUIChoiceDialog& dialog)
{
    IUIDriverWindows* windows = Windows();
    return windows && windows->RunChoiceDialog(dialog);
}
