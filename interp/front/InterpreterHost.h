#pragma once
// The interpreter as the system manager starts, asks and stops it: the
// manager's side of the interpreter road. Start makes the CInterApp, gives it
// its string ids, line hooks, default paths and command-button lines, runs
// its start-up (with the warning or the start-up dialog when the startup
// file failed), resumes its thread and publishes the library application
// as OvalisAPP and ACTAPP. Shutdown deletes those macros, removes the button
// lines and ends the interpreter.
#include <filesystem>
#include <memory>

#include "app/core/InterpreterHost.h"
#include "interp/InterApp.h"

class CSystemManager;

class CInterpreterHost : public IInterpreterHost {
public:
    struct Options {
        // Where the interpreter's files and the library's modules are; the
        // program folder when empty.
        std::filesystem::path programFolder;
        uint32_t stopTimeoutMs = 5000;
    };

    CInterpreterHost(CSystemManager& manager, std::unique_ptr<IInterAppUi> ui, Options options);
    CInterpreterHost(CSystemManager& manager, std::unique_ptr<IInterAppUi> ui);
    ~CInterpreterHost() override;

    bool Start() override;
    void Shutdown() override;
    bool Exists() const override { return m_app != nullptr; }
    bool IsExecutingLine() const override;
    bool IsRunningGuiLine() const override;
    bool IsConsoleVisible() const override;
    bool IsConsoleActive() const override;
    void ShowConsole(bool show) override;
    std::string GetCommandLine(int button) const override;
    void OnCommandButton(uint32_t id) override;
    void RunCommandLine(const std::string& line) override;
    void ShowButtonSetup() override;
    void ShowSetup() override;
    void DefineMacro(const std::string& name, const std::string& value) override;
    void DeleteMacro(const std::string& name) override;
    void ReportActiveImage(uint32_t kindId, const std::string& macroName, const std::string& shownName) override;
    InterpreterPaths GetPaths() const override;
    void SetPaths(const InterpreterPaths& paths) override;
    void SetCommandLine(int button, const std::string& line) override;

    // The interpreter itself; null before Start and after Shutdown.
    CInterApp* App() const { return m_app.get(); }
    IInterAppUi& Ui() const { return *m_ui; }

private:
    bool HasBlobModule() const;
    void ReadCommandLines(bool full);
    void OnStartupFailed();

    CSystemManager& m_manager;
    std::unique_ptr<IInterAppUi> m_ui;
    Options m_options;
    std::unique_ptr<CInterApp> m_app;
};
