#pragma once
// The windows the board plug-ins show through the program, in Qt: the
// settings sheet (modal, or as a child of one of the program's windows
// until the plug-in closes it) and a board's choice dialog. The plug-ins
// hold no toolkit; they hand their sheet and dialog models over, and what
// the user entered is written back into them.

#include <map>

#include <QPointer>

#include "app/ui/PlugInSettingsSheet.h"
#include "uidrivers/common/UIDriverUi.h"

class CQtPlugInWindows final : public IUIDriverWindows {
public:
    CQtPlugInWindows() = default;
    ~CQtPlugInWindows();
    CQtPlugInWindows(const CQtPlugInWindows&) = delete;
    CQtPlugInWindows& operator=(const CQtPlugInWindows&) = delete;

    bool RunSettingsSheet(CUISettingsSheet& sheet) override;
    // The parent is a QWidget of the program.
    void ShowChildSettingsSheet(CUISettingsSheet& sheet, void* parent, const UISystemRect& placement) override;
    void DestroySettingsSheet(CUISettingsSheet& sheet) override;
    bool RunChoiceDialog(CUIChoiceDialog& dialog) override;

private:
    // A child sheet goes with its parent window, if that goes first.
    std::map<const CUISettingsSheet*, QPointer<CPlugInSettingsSheet>> m_childSheets;
};
