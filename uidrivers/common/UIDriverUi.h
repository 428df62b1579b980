#pragma once
// What a board plug-in shows: its warning box and its windows (the
// settings sheet, a board's choice dialog). The windows come later; until
// then the plug-in shows them through this interface, which the program's
// box stands behind (CHostDriverUi) and tests fake.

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
    std::string checkText;
    int32_t choice = -1;  // preselected before, chosen after the run
    bool checked = false;
};

class IUIDriverUi {
public:
    virtual ~IUIDriverUi() = default;

    // The driver warning box: warning icon, OK, caption "Korvane Quillon
    // Driver Error".
    virtual void ShowDriverError(const std::string& text) = 0;
    // The sheet, modal; true when it was closed with OK. Its pages were
    // initialised; what the user entered is written into them.
    virtual bool RunSettingsSheet(CUISettingsSheet& sheet) = 0;
    // The sheet as a visible child of the parent at the placement (left,
    // top, width right - left, height bottom - top); it stays open after the
    // call, until DestroySettingsSheet.
    virtual void ShowChildSettingsSheet(CUISettingsSheet& sheet, void* parent, const UISystemRect& placement) = 0;
    virtual void DestroySettingsSheet(CUISettingsSheet& sheet) = 0;
    // Modal; true when it was closed with OK.
    virtual bool RunChoiceDialog(CUIChoiceDialog& dialog) = 0;
};

// The box goes to the program's warning box; there are no windows yet, so
// a sheet or dialog is closed at once without a choice.
class CHostDriverUi final : public IUIDriverUi {
public:
    void SetHost(IUIDriverHost* host) { m_host = host; }

    void ShowDriverError(const std::string& text) override;
    bool RunSettingsSheet(CUISettingsSheet&) override { return false; }
    void ShowChildSettingsSheet(CUISettingsSheet&, void*, const UISystemRect&) override {}
    void DestroySettingsSheet(CUISettingsSheet&) override {}
    bool RunChoiceDialog(CUIChoiceDialog&) override { return false; }

private:
    IUIDriverHost* m_host = nullptr;
};
