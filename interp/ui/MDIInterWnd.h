#pragma once
// CMDIInterWnd: the interpreter's console, an MDI child of the main window
// titled "QOR Interpreter". It shows the interpreter's screen (a
// CInterConsoleScreen) and takes the screen's notices from the thread that
// writes, handing them to the GUI thread. Closing it by the user only hides
// it (the Command Window command shows it again with its text); it is
// destroyed by the interpreter's stop protocol. While it is not maximized it
// is at most 80 by 25 cells large. A right click opens the "Interpreter"
// menu, whose commands go through the main window's command routing.
#include <QMdiSubWindow>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "interp/InterConsoleModel.h"

class CInterApp;
class CInterConsoleScreen;
class QMenu;

class CMDIInterWnd : public QMdiSubWindow, public IInterConsoleView {
    Q_OBJECT

public:
    static constexpr uint32_t kCommandWindow = 32776;
    static constexpr uint32_t kCloseCommand = 61536;
    static constexpr uint32_t kHelpId = 119;

    struct MenuItem {
        uint32_t id;
        const char* text;
    };
    // Menu 128's first popup, "Interpreter".
    static const std::vector<MenuItem>& ContextMenuItems();

    // postCommand queues a command to the main window; runCommand runs it
    // through the main window's command routing.
    CMDIInterWnd(CInterApp& app, const QFont& font, std::function<void(uint32_t)> postCommand,
                 std::function<void(uint32_t)> runCommand);
    ~CMDIInterWnd() override;

    CInterConsoleScreen& Screen() const { return *m_screen; }

    // Shows the window as it last was (maximized, minimized or normal) and
    // gives it the focus; hides it, activating the next MDI child first.
    // When another child is active, both only activate the console.
    void ShowConsole(bool show);
    // Not hidden (whether or not the main window is shown yet).
    bool IsConsoleVisible() const { return !isHidden(); }

    // The "Interpreter" menu at the point on the screen; the chosen command.
    void ShowContextMenu(const QPoint& globalPos);
    // The menu's commands: Close hides the console, the others go to the
    // main window.
    void OnMenuCommand(uint32_t id);
    // The menu as it is shown (for tests).
    QMenu* BuildContextMenu();

    // The largest size while not maximized.
    QSize MaximumNormalSize() const;

    // IInterConsoleView: called on the thread that writes.
    void Invalidate(int firstRow, int lastRow) override;
    void PlaceCaret(int column, int row) override;
    void SetCaretHeight(int pixels) override;
    void Beep() override;
    void CommandWindow() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // What the thread that writes has told since the GUI thread last looked.
    struct Notices {
        int firstRow = kInterConsoleRows;
        int lastRow = -1;
        std::optional<QPoint> caret;
        std::optional<int> caretHeight;
        bool posted = false;
    };

    void PostNoticesLocked();
    void ApplyNotices();
    void ApplySizeLimit();
    bool IsActiveChild() const;

    CInterApp& m_app;
    CInterConsoleScreen* m_screen;
    std::function<void(uint32_t)> m_postCommand;
    std::function<void(uint32_t)> m_runCommand;
    bool m_wasMaximized = false;
    bool m_wasMinimized = false;
    std::mutex m_noticeMutex;
    Notices m_notices;
};
