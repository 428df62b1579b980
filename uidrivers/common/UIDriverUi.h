#pragma once
// What a board plug-in shows: its warning box and its windows (the
// settings sheet, a board's choice dialog). The plug-in itself holds no
// toolkit: it shows them through this interface, behind which the program
// puts its box and, when it runs with windows, its own form of the windows
// (CHostDriverUi); tests fake it.

#include <cstdint>
#include <string>
#include <vector>

#include "uidrivers/common/UISystemProtocol.h"

class CUISettingsSheet;

// A modal dialog with one group of radio buttons, a check box and an OK
// button only.
struct CUIChoiceDialog {
    uint32_t templateId = 0;
    std::string caption;
    std::string groupText;
    std::vector<std::string> choices;  // the radio buttons, in order
    std::vector<int32_t> choiceIds;    // their control ids
    std::string checkText;
    int32_t checkId = 0;
    int32_t choice = -1;  // preselected before, chosen after the run
    bool checked = false;
};

// The windows, as the program shows them for its plug-ins.
class IUIDriverWindows {
public:
    // The sheet, modal; true when it was closed with OK. Its pages were
    // initialised; what the user entered is written into them.
    virtual bool RunSettingsSheet(CUISettingsSheet& sheet) = 0;
    // The sheet as a visible child of the parent at the placement (left,
    // top, width right - left, height bottom - top); it stays open after the
    // call, until DestroySettingsSheet.
    virtual void ShowChildSettingsSheet(CUISettingsSheet& sheet, void* parent, const UISystemRect& placement) = 0;
    virtual void DestroySettingsSheet(CUISettingsSheet& sheet) = 0;
    // Modal; true when it was closed with OK. What the user chose is
    // written into the dialog.
    virtual bool RunChoiceDialog(CUIChoiceDialog& dialog) = 0;

protected:
    ~IUIDriverWindows() = default;
};

class IUIDriverUi : public IUIDriverWindows {
public:
    virtual ~IUIDriverUi() = default;

    // The driver warning box: warning icon, OK, caption "Korvane Quillon
    // Driver Error".
    virtual void ShowDriverError(const std::string& text) = 0;
};

// The box goes to the program's warning box, the windows to the program's
// windows. When the program shows none (no windows, or a host that offers
// none), a sheet or dialog is closed at once without a choice.
class CHostDriverUi final : public IUIDriverUi {
public:
    void SetHost(IUIDriverHost* host) { m_host = host; }

    void ShowDriverError(const std::string& text) override;
    bool RunSettingsSheet(CUISettingsSheet& sheet) override;
    void ShowChildSettingsSheet(CUISettingsSheet& sheet, void* parent, const UISystemRect& placement) override;
    void DestroySettingsSheet(CUISettingsSheet& sheet) override;
    bool RunChoiceDialog(CUIChoiceDialog& dialog) override;

private:
    IUIDriverWindows* Windows() const { return m_host ? m_host->PlugInWindows() : nullptr; }

    IUIDriverHost* m_host = nullptr;
};
