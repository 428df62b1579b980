#include "uidrivers/common/UIDriverUi.h"

#include <cstdio>

#include "uidrivers/common/UIResource.h"

void CHostDriverUi::ShowDriverError(const std::string& text)
{
    const std::string& caption = UIDriverString(IDS_DRIVER_ERROR_CAPTION);
    if (m_host) return m_host->ShowWarningBox(text, caption);
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}
