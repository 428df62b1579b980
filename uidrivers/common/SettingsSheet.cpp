/*
 * Prepares what the System and Digitizer pages show before a window displays them. The caller
 * fills in each page's device, mode, key and id, then InitPages runs every OnInitDialog, which
 * derives the flag name, the combo choices and the enabled state from those fields. An allocated
 * id is asked for its flag; without one, the page offers choices or, for a digitizer, may read the
 * stored name.
 */
#include "uidrivers/common/SettingsPages.h"

#include <algorithm>

#include "uidrivers/common/UIResource.h"
#include "uidrivers/common/UISystem.h"

namespace {

std::string NameOfFlag(const CUISystem& system, int32_t flag)
{
    std::string name;
    system.InitFlagToName(name, flag);
    return name;
}

std::string DescriptionOf(const CUISystem& system)
{
    // A std::string must not be built from a null pointer, so a board without a description shows
    // an empty text.
    const char* description = system.GetBoard().description;
    return description ? description : "";
}

}  // namespace

void CDialogPageInit::ShowComboChoices(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    controls.comboItems = std::move(names);
    // Replaces whatever name the page held before, so the selection starts from the default.
    initFlagName = "Q_DEFAULT";
}

void CDialogPageSystem::OnInitDialog(const CUISystem& system)
{
    controls.description = DescriptionOf(system);
    controls.comboScrollsHorizontally = system.GetBoard().systemComboScrolls;
    if (id != 0) {
        initFlagName = NameOfFlag(system, QsysInquire(id, Q_INIT_FLAG, nullptr));
    } else {
        // Only a new allocation turns -1 into device 0. In the other modes -1 survives to the test
        // at the end, which hides the controls, so this step has to come first.
        if (device == -1 && mode == UISYSTEM_DIALOG_ALLOCATE_NEW) device = 0;
        ShowComboChoices({NameOfFlag(system, Q_COMPLETE), NameOfFlag(system, Q_NO_DDRAW), NameOfFlag(system, Q_PARTIAL),
                          NameOfFlag(system, Q_DEFAULT)});
    }
    if (mode == UISYSTEM_DIALOG_INFORMATION) controls.comboEnabled = false;
    if (mode == UISYSTEM_DIALOG_INFORMATION || mode == UISYSTEM_DIALOG_ALLOCATE_LISTED) controls.editEnabled = false;
    if (device == -1) {
        // The virtual device: no number and no flag to show.
        device = 0;
        controls.editShown = false;
        controls.labelsShown = false;
    }
}

void CDialogPageDigitizer::OnInitDialog(const CUISystem& system)
{
    controls.description = DescriptionOf(system);
    if (id != 0) {
        // The live digitizer's flag takes precedence over the stored one.
        initFlagName = NameOfFlag(system, QdigInquire(id, Q_INIT_FLAG, nullptr));
    } else if (device != -1 && key) {
        // A stored name not in the table shows as "Q_DEFAULT".
        initFlagName = NameOfFlag(system, system.StoredInitFlag(key, IDS_DIGITIZER_INITFLAG));
    } else {
        // Reached without an id when the device is -1 or there is no key; the number then restarts
        // at 0.
        device = 0;
        ShowComboChoices({"Q_COMPLETE", "Q_PARTIAL", "Q_DEFAULT"});
    }
    // Unlike on the System page, the device number stays editable here when a listed entry is
    // being allocated.
    if (mode == UISYSTEM_DIALOG_INFORMATION) {
        controls.editEnabled = false;
        controls.comboEnabled = false;
    }
}

void CUISettingsSheet::AddPage(std::unique_ptr<CDialogPageInit> page) { m_pages.push_back(std::move(page)); }

namespace {

template <class Page>
Page* PageOf(const CUISettingsSheet& sheet)
{
    for (const auto& page : sheet.Pages()) {
        // The first page of the wanted class is returned; the sheet keeps ownership, so the
        // pointer lasts no longer than the sheet.
        if (auto* found = dynamic_cast<Page*>(page.get())) return found;
    }
    return nullptr;
}

}  // namespace

CDialogPageSystem* SystemPageOf(const CUISettingsSheet& sheet) { return PageOf<CDialogPageSystem>(sheet); }

CDialogPageDigitizer* DigitizerPageOf(const CUISettingsSheet& sheet) { return PageOf<CDialogPageDigitizer>(sheet); }

void CUISettingsSheet::InitPages(const CUISystem& system) const
{
    // The sheet is const, but the pages behind its pointers are not, and this call changes them.
    for (const auto& page : m_pages) page->OnInitDialog(system);
}
