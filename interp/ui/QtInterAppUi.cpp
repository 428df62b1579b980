/*
 * Serves the interpreter's window requests with Qt. CreateConsole makes the console hidden inside
 * the MDI area, and the other console methods reach it through a QPointer, which turns null by
 * itself once Qt deletes the window. The dialogs run modally under the widget Owner picks, and the
 * caller's data changes only after OK.
 */
#include "interp/ui/QtInterAppUi.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMdiArea>

#include "interp/ui/InterButtonsDlg.h"
#include "interp/ui/InterSetupDlg.h"
#include "interp/ui/MDIInterWnd.h"
#include "platform/qt/FileDialog.h"
#include "platform/qt/PumpedWait.h"

namespace {

// Short slices: the stop protocol's wait should end soon after the loop.
constexpr uint32_t kWaitSliceMs = 20;

}  // namespace

CQtInterAppUi::CQtInterAppUi(QtInterpreterWindows windows) : m_windows(std::move(windows))
{
    // QFontDatabase needs a QGuiApplication, so with no font given this object must be made after
    // the application.
    if (!m_windows.hasMonoFont)
        m_windows.monoFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

CQtInterAppUi::~CQtInterAppUi()
{
    DestroyConsole();
}

QWidget* CQtInterAppUi::Owner() const
{
    if (m_windows.owner)
        return m_windows.owner;
    return m_windows.mdiArea ? m_windows.mdiArea->window() : nullptr;
}

IInterConsoleView* CQtInterAppUi::CreateConsole(CInterApp& app)
{
    if (!m_windows.mdiArea)
        return nullptr;
    auto* console = new CMDIInterWnd(app, m_windows.monoFont, m_windows.postCommand, m_windows.runCommand);
    // The MDI area becomes the parent and deletes the console if it goes first; m_console then
    // reads null.
    m_windows.mdiArea->addSubWindow(console);
    console->hide();
    m_console = console;
    return console;
}

void CQtInterAppUi::DestroyConsole()
{
    // Deleting null does nothing, so this may run twice, or after the MDI area has already deleted
    // the console.
    delete m_console.data();
    m_console = nullptr;
}

void CQtInterAppUi::ShowConsole(bool show)
{
    if (m_console)
        m_console->ShowConsole(show);
}

bool CQtInterAppUi::IsConsoleVisible() const
{
    return m_console && m_console->IsConsoleVisible();
}

// The MDI area's current child, also while another top-level window (a
// dialog, a menu) has the focus.
bool CQtInterAppUi::IsConsoleActive() const
{
    return IsConsoleVisible() && m_windows.mdiArea && m_windows.mdiArea->currentSubWindow() == m_console.data();
}

void CQtInterAppUi::PostCommand(uint32_t id)
{
    if (m_windows.postCommand)
        m_windows.postCommand(id);
}

bool CQtInterAppUi::IsCtrlHeld() const
{
    // Asks the window system for the keys held now; keyboardModifiers() would give the state as of
    // the last event received.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

std::string CQtInterAppUi::BrowseFile(const std::string& pattern, const std::string& description,
                                      const std::string& title)
{
    // Qt separates filters with ";;": "*.mac" and "Macros" give "Macros (*.mac);;All files (*)".
    const std::string filter = description + " (" + pattern + ");;All files (*)";
    return quillon::PromptForFileName(quillon::FileDialogKind::Open, title, filter);
}

void CQtInterAppUi::SetWaitCursor(bool on)
{
    // Qt stacks override cursors, so each call with true needs its own call with false before the
    // former cursor returns.
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void CQtInterAppUi::WaitServingGui(quillon::Event& event)
{
    quillon::PumpedWaitOptions options;
    options.sliceMs = kWaitSliceMs;
    quillon::PumpedWait(event, options);
}

bool CQtInterAppUi::EditCommandButtons(std::array<std::string, 3>& lines)
{
    CInterButtonsDlg dialog(lines, Owner());
    if (dialog.DoModal() != IDOK)
        return false;
    lines = dialog.Lines();
    return true;
}

bool CQtInterAppUi::EditPaths(InterPaths& paths, bool startupMessage)
{
    // The startup dialog is held through its base class, so both kinds share the path below; on
    // cancel, paths keeps its old content.
    std::unique_ptr<CInterSetupDlg> dialog = startupMessage ? std::make_unique<CInterStartupDlg>(paths, Owner())
                                                            : std::make_unique<CInterSetupDlg>(paths, Owner());
    if (dialog->DoModal() != IDOK)
        return false;
    paths = dialog->Paths();
    return true;
}
