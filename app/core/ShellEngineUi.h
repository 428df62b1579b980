#pragma once
// What the parameter engines of the shell's documents show, through the
// system UI's boxes and the status bar. Its questions are the headless
// ones, which take the answer that keeps the user's data (hand-edited
// registers stay, a converted DCF keeps the values read); the program's
// windows override them with dialogs.

#include "engine/HeadlessEngineUi.h"
#include "platform/MessageTarget.h"

class ISystemUi;

class CShellEngineUi : public HeadlessEngineUi {
public:
    explicit CShellEngineUi(ISystemUi& ui) : m_ui(ui) {}

    // The status bar that flashes go to; none: they are dropped.
    void SetStatusBar(quillon::MessageTarget* statusBar) { m_statusBar = statusBar; }

    bool IsBatchMode() const override;
    bool IsDevelopperMode() const override;
    bool IsLogging() const override;

    void ShowMessageBox(const std::string& text, EngineBoxKind kind, uint32_t helpId) override;
    void FlashStatusText(const std::string& text, uint32_t colour) override;

private:
    ISystemUi& m_ui;
    quillon::MessageTarget* m_statusBar = nullptr;
};
