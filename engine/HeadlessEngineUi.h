#pragma once
// The engine's user interface without windows, for the batch run and for an
// engine that no document has taken yet: nothing opens, every question gets
// the answer that keeps the user's data, and messages go to a stream when
// one is given.

#include "engine/EngineUi.h"

#include <iosfwd>

class HeadlessEngineUi : public IEngineUi {
public:
    explicit HeadlessEngineUi(std::ostream* messages = nullptr, bool developperMode = false,
                              bool logging = false);

    bool IsBatchMode() const override { return true; }
    bool IsDevelopperMode() const override { return m_developperMode; }
    bool IsLogging() const override { return m_logging; }

    void ShowMessageBox(const std::string& text, EngineBoxKind kind, uint32_t helpId) override;
    void FlashStatusText(const std::string& text, uint32_t colour) override;
    // Hand-edited registers are kept.
    RegOverwriteAnswer AskOverwriteRegisters() override { return RegOverwriteAnswer::No; }
    RegConfirmAnswer ConfirmRegisterOverwrite(const std::string&) override { return RegConfirmAnswer::No; }
    int ChooseBoardValue(const BoardValueRequest& request) override { return request.defaultLine; }
    int FindPageByCaption(const std::string&) override { return 0; }

private:
    void Write(const std::string& text);

    std::ostream* m_messages;
    bool m_developperMode;
    bool m_logging;
};

// The shared headless interface that writes nothing; an engine uses it
// until it is given another.
IEngineUi& SilentEngineUi();
