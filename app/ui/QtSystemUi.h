#pragma once
// The system UI of the program with windows: boxes, the GUI thread, its
// queue and its pumped waits, all through the Qt bridge.

#include "app/core/SystemUi.h"
#include "app/ui/QtPlugInWindows.h"

class CQtSystemUi : public ISystemUi {
public:
    int32_t MessageBox(std::string_view text, std::string_view caption, quillon::BoxButtons buttons,
                       quillon::BoxIcon icon, int32_t defaultButton, uint32_t helpId) override;
    bool IsGuiThread() const override;
    bool PostToGui(std::function<void()> function) override;
    void PumpedWait(quillon::Event& event, uint32_t sliceMs) override;
    WaitEnd CancellableWait(quillon::Event& event, const CancellableWaitOptions& options) override;
    void PumpPaintMessages() override;
    bool IsBatchMode() const override;
    // Nested: the wait cursor stays until every "on" had its "off".
    void SetWaitCursor(bool on) override;
    IUIDriverWindows* PlugInWindows() override { return &m_plugInWindows; }

private:
    CQtPlugInWindows m_plugInWindows;
};
