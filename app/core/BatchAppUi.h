#pragma once
// The application's UI in batch mode (`generate`): no window, no dialog, no
// display. Boxes answer their default button; what a box or the status bar
// would show goes to stderr and, with the `log` switch, to the log.

#include "app/core/AppUi.h"
#include "app/core/BatchSystemUi.h"
#include "app/core/ShellEngineUi.h"
#include "platform/MessageTarget.h"

// The status bar of a run without windows: flashed texts are messages and
// are written; plain status texts (prompts, panes) are not.
class CBatchStatusBar : public quillon::MessageTarget {
public:
    quillon::LResult OnMessage(uint32_t msg, quillon::WParam wParam, quillon::LParam lParam) override;
};

class CBatchAppUi : public IAppUi {
public:
    CBatchAppUi() : m_engineUi(m_systemUi) { m_engineUi.SetStatusBar(&m_statusBar); }

    ISystemUi& SystemUi() override { return m_systemUi; }
    IEngineUi& EngineUi() override { return m_engineUi; }
    IDocFrameFactory* Frames() override { return nullptr; }
    IFilePrompt* FilePrompt() override { return nullptr; }

    void CreateMonoFont(const std::string&, int32_t) override {}
    bool InitAutomation() override { return true; }
    void EnableSplash(bool) override {}
    void RegisterAutomationServer(CDocTemplate&) override {}
    // No window: the status bar is the batch one.
    bool CreateMainFrame(CQuillonApp& app) override;
    void RemoveInterpreterMenu() override {}
    void PostCommand(uint32_t) override {}
    void RegisterShellFileTypes(CQuillonApp&) override {}
    void ShowMainWindow(bool) override {}
    int RunMessageLoop() override { return 0; }

    CDocument* RunNewDocumentSheet(CDynViewDocTemplate*) override { return nullptr; }
    void ShowAboutBox() override {}
    void ShowTipOfTheDay(bool) override {}
    bool RunPreferences(uint32_t, int32_t&) override { return false; }
    void ShowSystemSelection() override {}
    void FocusCommandBox() override {}
    std::string GetCommandBoxText() override { return {}; }
    BuiltInSheetResult RunBuiltInSystemSheet(const BuiltInSheetRequest&) override { return {}; }
    void UpdateMainWindow() override {}
    void ReleaseResources() override {}

private:
    CBatchSystemUi m_systemUi;
    CBatchStatusBar m_statusBar;
    CShellEngineUi m_engineUi;
};
