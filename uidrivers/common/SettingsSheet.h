#pragma once
// The settings sheet of a board plug-in, as models the program's windows
// show: the sheet (its caption) with a System page and a Digitizer page
// (SettingsPages.h), each with a device number and an init flag name. A
// page's OnInitDialog sets what its controls show; the window shows that,
// lets the user edit device and init flag, and writes them back. The
// program's windows see the pages through CDialogPageInit only (it has a
// System page class of its own).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qor/qor.h"
#include "uidrivers/common/UISystemProtocol.h"

class CUISystem;

// What both pages hold and show.
class CDialogPageInit {
public:
    CDialogPageInit(uint32_t templateId, std::string caption, std::string groupText)
        : templateId(templateId), caption(std::move(caption)), groupText(std::move(groupText))
    {
    }
    virtual ~CDialogPageInit() = default;

    // The page's window is made: the controls take their state.
    virtual void OnInitDialog(const CUISystem& system) = 0;
    // The range the device edit takes; another number keeps the page open.
    static constexpr int32_t kLowestDevice = 0;
    static constexpr int32_t kHighestDevice = 16;

    const uint32_t templateId;
    const std::string caption;    // the tab's text
    const std::string groupText;  // the group box around the controls

    // The page's fields.
    int32_t device = 0;                     // edit 1000
    std::string initFlagName = "Q_DEFAULT"; // combo box 1001
    int32_t mode = UISYSTEM_DIALOG_ALLOCATE_NEW;
    const IUISystemKey* key = nullptr;      // during the request only
    QID id = 0;                             // the allocated system or digitizer, 0 when none

    // What the controls show once initialised.
    struct Controls {
        std::string description;                // static 1002
        std::vector<std::string> comboItems;    // sorted
        bool editEnabled = true;
        bool comboEnabled = true;
        bool editShown = true;   // and the combo box
        bool labelsShown = true; // 1003 "Device number", 1004 "Device Init"
        bool comboScrollsHorizontally = false;
    } controls;

protected:
    void ShowComboChoices(std::vector<std::string> names);
};

// The sheet and its pages, from WM_UISYSTEM_SHOWDIALOG to
// WM_UISYSTEM_CLOSEDIALOG.
class CUISettingsSheet {
public:
    explicit CUISettingsSheet(std::string caption) : m_caption(std::move(caption)) {}

    const std::string& Caption() const { return m_caption; }
    void AddPage(std::unique_ptr<CDialogPageInit> page);
    // In the order added.
    const std::vector<std::unique_ptr<CDialogPageInit>>& Pages() const { return m_pages; }
    // Every page's window is made (all at once, so that a page the user
    // never opens shows and keeps what was stored).
    void InitPages(const CUISystem& system) const;

private:
    std::string m_caption;
    std::vector<std::unique_ptr<CDialogPageInit>> m_pages;
};
