#pragma once
// CMDIMainFrame: the program's main window. It carries the menus of the
// active document's template (115 without a document), the main toolbar
// with the "Active System" combo, the interpreter toolbar with its command
// box, and the status bar that every part of the program writes to. It
// runs the program's commands: a command goes to the active child frame
// (its view, document, template and system), then to the frame's own
// commands, then to the application (the active system, the system manager,
// the application's own). Closing it asks for a hard close when a device
// does not respond, else halts every grab, keeps the window's place and
// closes the documents with their prompts.
//
// Other parts plug in here:
// - GetCommandActions().Action(id): the QAction of any command (menus and
//   toolbars share it); its handler lives in a command map on the chain.
// - GetInterpreterToolBar(), GetCommandBox(): the interpreter's bar and box.
// - the status bar (GetStatusBar()) takes WM_SETSTATUSTEXT,
//   WM_FLASHSTATUSTEXT and WM_SETSTATUSTEXT2 from any thread; the
//   application's SetStatusText/FlashInfo/FlashError send them.

#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/core/CommandTarget.h"
#include "app/ui/ImagingMDIFrameWnd.h"
#include "platform/qt/ControlId.h"

class CActiveSystemCombo;
class CCommandActions;
class CHistoryCombo;
class CMDIChildFrame;
class CQuillonApp;
class CQuillonStatusBar;
class CQuillonToolBar;
class CSystemManager;
class QMdiSubWindow;
class QMenu;
class QPrinter;
class ISystemCombo;

// The prompt of a command in the status bar (wParam the command, 0 the
// idle prompt).
inline constexpr uint32_t WM_SETMESSAGESTRING = 0x0362;
// "For Help, press F1".
inline constexpr uint32_t AFX_IDS_IDLEMESSAGE = 57345;

class CMDIMainFrame : public CImagingMDIFrameWnd, public CCmdTarget, public quillon::CommandTarget {
    Q_OBJECT

public:
    static constexpr uint32_t IDS_MAIN_TOOLBAR = 61476;
    static constexpr uint32_t IDS_INTER_TOOLBAR = 61477;
    static constexpr uint32_t IDS_HARD_CLOSE = 61472;

    // Creates the status bar, the toolbars and the menus, registers the
    // status bar with the application and starts the splash window.
    explicit CMDIMainFrame(CQuillonApp& app);
    ~CMDIMainFrame() override;

    CQuillonApp& GetApp() const { return m_app; }
    CQuillonStatusBar* GetStatusBar() const override { return m_statusBar; }
    CCommandActions& GetCommandActions() const { return *m_actions; }
    CQuillonToolBar* GetMainToolBar() const { return m_mainToolBar; }
    // Null when "QOR Interpreter Usage" was 0 at start.
    CQuillonToolBar* GetInterpreterToolBar() const { return m_interToolBar; }
    CHistoryCombo* GetSystemComboBox() const { return m_systemCombo; }
    ISystemCombo& GetSystemCombo() const;
    CHistoryCombo* GetCommandBox() const { return m_commandBox; }
    // The printer the Print Setup command sets up and printing uses.
    QPrinter& GetPrinter();

    // The active child frame; null when none.
    CMDIChildFrame* GetActiveChildFrame() const;
    uint32_t GetMenuResourceId() const { return m_menuResource; }
    // The "I&nterpreter" menu goes from this and every later menu.
    void RemoveInterpreterMenu();

    // Runs a command as a menu or key does: nothing when its update says
    // it is disabled. The actions' state is refreshed after it.
    void RunCommand(uint32_t id);
    // Queues the command to run from the message loop.
    void PostCommand(uint32_t id);
    // Every action's state from the update-UI chain (what idle does).
    void UpdateCommandUi();

    void FocusCommandBox();
    std::string GetCommandBoxText() const;

    bool OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info) override;
    // A toolbar control's notification (the combos) runs as a command.
    bool OnCommand(int32_t id, uint32_t code, QWidget* control) override;
    quillon::LResult OnMessage(uint32_t msg, quillon::WParam wParam, quillon::LParam lParam) override;

    // Ends the process at once (a hard close); tests replace it.
    std::function<void(int exitCode)> hardExit;
    // Called when the frame has closed.
    std::function<void()> onClosed;

protected:
    bool OnClose() override;
    bool CanCloseDocuments() override;
    void OnDropFile(const std::string& path) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void CreateStatusBar();
    void CreateMainToolBar();
    void CreateInterpreterToolBar();
    void SetMenuResource(uint32_t resourceId);
    void AddMenuExtras();
    void UpdateRecentFileItems(QMenu* menu);
    void UpdateWindowList(QMenu* menu);
    void OnSubWindowActivated(QMdiSubWindow* window);
    void UpdateFrameTitle();
    void SetMessageString(uint32_t id);
    CSystemManager* Manager() const;

    // Commands.
    void OnViewToolBar(uint32_t id);
    void OnUpdateViewToolBar(CCmdUI& ui);
    void OnViewStatusBar(uint32_t id);
    void OnUpdateViewStatusBar(CCmdUI& ui);
    void OnWindowCascade(uint32_t id);
    void OnWindowTile(uint32_t id);
    void OnWindowArrange(uint32_t id);
    void OnUpdateMdiWindowCmd(CCmdUI& ui);
    void OnWindowNew(uint32_t id);
    void OnUpdateWindowNew(CCmdUI& ui);
    void OnAppExit(uint32_t id);
    void OnIgnoredCommand(uint32_t id);
    void OnHelpIndex(uint32_t id);
    void OnHelp(uint32_t id);
    void OnFilePrintSetup(uint32_t id);
    void OnUpdateRegisterEditor(CCmdUI& ui);
    void OnUpdateRecentFile(CCmdUI& ui);

    CQuillonApp& m_app;
    CCommandActions* m_actions;
    CQuillonToolBar* m_mainToolBar = nullptr;
    CQuillonToolBar* m_interToolBar = nullptr;
    CHistoryCombo* m_systemCombo = nullptr;
    CHistoryCombo* m_commandBox = nullptr;
    std::unique_ptr<CActiveSystemCombo> m_systemComboRows;
    CQuillonStatusBar* m_statusBar = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    uint32_t m_menuResource = 0;
    bool m_interpreterMenuRemoved = false;
    QTimer m_idleTimer;
};
