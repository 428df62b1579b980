#pragma once
// CQtInterAppUi: the interpreter's windows. It makes the console window in
// the main window's MDI area, shows and hides it, runs the file dialog and
// the dialogs of the command buttons and the paths, and waits on the GUI
// thread while serving the calls other threads queue to it.
#include <QFont>
#include <QPointer>
#include <functional>

#include "interp/InterAppUi.h"
#include "interp/ui/MDIInterWnd.h"

class QMdiArea;
class QWidget;

// What the main window gives the interpreter.
struct QtInterpreterWindows {
    // The console's parent.
    QMdiArea* mdiArea = nullptr;
    // The owner of the dialogs; the MDI area's window when null.
    QWidget* owner = nullptr;
    // The application's monospace font; the system's fixed font when unset.
    QFont monoFont;
    bool hasMonoFont = false;
    // Queues a command to the main window (the Command Window command).
    std::function<void(uint32_t)> postCommand;
    // Runs a command through the main window's command routing (the
    // console's context menu).
    std::function<void(uint32_t)> runCommand;
};

class CQtInterAppUi : public IInterAppUi {
public:
    explicit CQtInterAppUi(QtInterpreterWindows windows);
    ~CQtInterAppUi() override;

    // The console window; null before it was made and after it went.
    CMDIInterWnd* Console() const { return m_console; }

    IInterConsoleView* CreateConsole(CInterApp& app) override;
    void DestroyConsole() override;
    void ShowConsole(bool show) override;
    bool IsConsoleVisible() const override;
    bool IsConsoleActive() const override;
    void PostCommand(uint32_t id) override;
    bool IsCtrlHeld() const override;
    std::string BrowseFile(const std::string& pattern, const std::string& description,
                           const std::string& title) override;
    void SetWaitCursor(bool on) override;
    void WaitServingGui(quillon::Event& event) override;
    bool EditCommandButtons(std::array<std::string, 3>& lines) override;
    bool EditPaths(InterPaths& paths, bool startupMessage) override;

private:
    QWidget* Owner() const;

    QtInterpreterWindows m_windows;
    QPointer<CMDIInterWnd> m_console;
};
