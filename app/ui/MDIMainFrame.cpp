/*
 * Builds the main window's bars, menus and shortcuts and routes command ids between them and the
 * rest of the program. Shortcuts, menu actions and the context menu reach RunCommand, which first
 * asks the update chain whether the command is enabled and then sends it through OnCmdMsg: active
 * child frame, this window's table, application. Activating a child swaps the menu bar for that
 * child's and refreshes titles and action states, which a timer also does at intervals. The status
 * bar must exist before anything that writes a prompt. Closing goes through OnClose, the document
 * prompts and closeEvent, and any of the first two can keep the window open.
 */
#include "platform/qt/QorHeader.h"

#include "app/ui/MDIMainFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QShortcut>
#include <cstdlib>

#include "app/AppStrings.h"
#include "app/core/DocManager.h"
#include "app/core/DocTemplate.h"
#include "app/core/Document.h"
#include "app/core/InterpreterHost.h"
#include "app/core/MainWindowTarget.h"
#include "app/core/QuillonApp.h"
#include "app/core/QuillonCommandLineInfo.h"
#include "app/core/SystemManager.h"
#include "app/core/SystemUi.h"
#include "app/ui/ActiveSystemCombo.h"
#include "app/ui/CommandActions.h"
#include "app/ui/HistoryCombo.h"
#include "app/ui/MDIChildFrame.h"
#include "app/ui/MenuResources.h"
#include "app/ui/QuillonStatusBar.h"
#include "app/ui/QuillonToolBar.h"
#include "app/ui/SplashWnd.h"
#include "platform/qt/Help.h"
#include "platform/Profile.h"

using quillon::BoxButtons;
using quillon::BoxIcon;

namespace {

constexpr uint32_t kTitleId = 115;
constexpr uint32_t kInterOptionsId = 1151;
constexpr uint32_t kInterpreterUsageId = 1200;
constexpr uint32_t kRegisterEditorId = 2251;
constexpr uint32_t kRecentFileCount = 16;
constexpr uint32_t kRecentFilePlaceholderId = 57616;
// Milliseconds between refreshes of the action states, so a change that no command announces still
// shows up within about a quarter of a second.
constexpr int kIdleUpdateMs = 250;
constexpr int kSystemComboWidth = 150;
constexpr int kCommandBoxWidth = 220;
constexpr const char* kInterpreterMenu = "I&nterpreter";
constexpr const char* kRecentFileText = "Recent File";
// Marks the entries that UpdateWindowList adds, so that the next opening of the menu can tell them
// from the menu's own items.
constexpr const char* kWindowListProperty = "quillonWindowList";

QString Text(uint32_t id) { return QString::fromStdString(AppString(id)); }

QMenu* FindMenu(QMenuBar& bar, const char* title)
{
    // Menus are found by their exact title, ampersand included. A menu bar without that title
    // gives null, and the callers then skip their step.
    for (QAction* action : bar.actions()) {
        if (action->menu() && action->text() == QLatin1String(title)) return action->menu();
    }
    return nullptr;
}

}  // namespace

CMDIMainFrame::CMDIMainFrame(CQuillonApp& app)
    : m_app(app),
      m_actions(new CCommandActions(*this, this, [this](uint32_t id) { RunCommand(id); },
                                    [this](uint32_t id) { SetMessageString(id); }))
{
    // _Exit ends the process without running destructors or exit handlers, so none of them can
    // wait for a device that no longer answers.
    hardExit = [](int code) { std::_Exit(code); };
    setWindowTitle(Text(kTitleId));
    quillon::ModifiedDocumentMessage();
    // The order counts: prompts from the bars and menus go to the status bar, and the interpreter
    // toolbar docks in the area of the main one.
    CreateStatusBar();
    CreateMainToolBar();
    CreateInterpreterToolBar();
    SetMenuResource(IDR_MAINFRAME);
    for (const Accelerator& accelerator : GetAccelerators()) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(accelerator.keys)), this);
        // Copied so that the lambda holds the id itself and not a reference to the loop's entry.
        const uint32_t command = accelerator.command;
        connect(shortcut, &QShortcut::activated, this, [this, command] { RunCommand(command); });
    }
    connect(GetMdiClient(), &QMdiArea::subWindowActivated, this, &CMDIMainFrame::OnSubWindowActivated);
    connect(&m_idleTimer, &QTimer::timeout, this, &CMDIMainFrame::UpdateCommandUi);
    m_idleTimer.start(kIdleUpdateMs);
    // Registered only now because OnMessage writes to the status bar, which must exist by then.
    quillon::SetMainWindowTarget(this);
    CSplashWnd::ShowAtStartup(this, m_app.GetSplashTime(), [this] { m_app.OnSplashClosed(); });
}

CMDIMainFrame::~CMDIMainFrame()
{
    quillon::SetMainWindowTarget(nullptr);
    // The manager's combo is cleared only if it is still this window's, since the rows object goes
    // with the window; a combo set by someone else stays.
    if (CSystemManager* manager = Manager(); manager && manager->GetSystemCombo() == m_systemComboRows.get())
        manager->SetSystemCombo(nullptr);
    m_app.SetStatusBar(nullptr);
}

CSystemManager* CMDIMainFrame::Manager() const { return m_app.GetSystemManager(); }

void CMDIMainFrame::CreateStatusBar()
{
    CSystemManager* manager = Manager();
    // The flash time is read once, here, while the count is asked for through the lambda at each
    // call, so it follows later changes of the setting. Without a manager they are 600 and 7.
    const int flashTime = manager ? manager->GetSetting(Setting::ErrorFlashTime) : 600;
    auto flashCount = [this] { return Manager() ? Manager()->GetSetting(Setting::ErrorFlashCount) : 7; };
    m_statusBar = new CQuillonStatusBar(this, flashTime, flashCount);
    setStatusBar(m_statusBar);
    SetMessageString(0);
    m_app.SetStatusBar(m_statusBar);
}

void CMDIMainFrame::CreateMainToolBar()
{
    const bool large = m_app.IsLargeToolbar();
    m_mainToolBar = new CQuillonToolBar(Text(IDS_MAIN_TOOLBAR), this, [this] { SetMessageString(0); });
    m_systemCombo = new CHistoryCombo(IDC_ACTIVE_SYSTEM_COMBO, false, m_mainToolBar);
    m_systemCombo->setFixedWidth(kSystemComboWidth);
    m_systemCombo->setMaxVisibleItems(8);
    m_systemCombo->setToolTip(QString::fromStdString(CommandTooltip(AppString(IDC_ACTIVE_SYSTEM_COMBO))));
    // The rows object works on the combo by reference and is made whether or not the toolbar loads
    // below, so GetSystemCombo has something to return either way.
    m_systemComboRows = std::make_unique<CActiveSystemCombo>(*m_systemCombo);
    // The toolbar resource holds a placeholder id where the combo belongs. The callback hands over
    // the combo for that id and null for the others.
    const uint32_t place = large ? ID_COMBO_PLACE_LARGE : ID_COMBO_PLACE;
    const bool loaded = m_mainToolBar->LoadToolBar(large ? IDR_MAIN_TOOLBAR_LARGE : IDR_MAIN_TOOLBAR, *m_actions,
                                                   [this, place](uint32_t id) -> QWidget* {
                                                       return id == place ? m_systemCombo : nullptr;
                                                   });
    if (loaded) addToolBar(Qt::TopToolBarArea, m_mainToolBar);
}

void CMDIMainFrame::CreateInterpreterToolBar()
{
    // The default of 1 means a missing entry still gives the toolbar; only a stored 0 leaves it
    // out, and then both the bar and the command box stay null.
    if (GetProfileInt(AppString(kInterOptionsId), AppString(kInterpreterUsageId), 1) == 0) return;
    const bool large = m_app.IsLargeToolbar();
    m_interToolBar = new CQuillonToolBar(Text(IDS_INTER_TOOLBAR), this, [this] { SetMessageString(0); });
    if (!m_interToolBar->LoadToolBar(large ? IDR_INTER_TOOLBAR_LARGE : IDR_INTER_TOOLBAR, *m_actions)) {
        // The pointer is cleared with the bar, and the command box is not made yet, so after a
        // failed load both getters return null.
        delete m_interToolBar;
        m_interToolBar = nullptr;
        return;
    }
    m_commandBox = new CHistoryCombo(IDC_COMMAND_BOX, true, m_interToolBar);
    m_commandBox->setMinimumWidth(kCommandBoxWidth);
    m_commandBox->setToolTip(QString::fromStdString(CommandTooltip(AppString(IDC_COMMAND_BOX))));
    m_interToolBar->addWidget(m_commandBox);
    // Docked on the main toolbar's bar, just right of it.
    addToolBar(m_mainToolBar ? toolBarArea(m_mainToolBar) : Qt::TopToolBarArea, m_interToolBar);
}

ISystemCombo& CMDIMainFrame::GetSystemCombo() const { return *m_systemComboRows; }

QPrinter& CMDIMainFrame::GetPrinter()
{
    // Made at first use and then kept, so what the Print Setup dialog changes is still there when
    // printing asks for the printer.
    if (!m_printer) m_printer = std::make_unique<QPrinter>();
    return *m_printer;
}

CMDIChildFrame* CMDIMainFrame::GetActiveChildFrame() const
{
    // The current sub-window, unlike the active one, is still reported while the application is in
    // the background. A frame that is being destroyed counts as none, so no command is routed into
    // it.
    auto* frame = dynamic_cast<CMDIChildFrame*>(GetMdiClient()->currentSubWindow());
    return frame && !frame->IsDestroying() ? frame : nullptr;
}

// Menus -----------------------------------------------------------------------

void CMDIMainFrame::SetMenuResource(uint32_t resourceId)
{
    // m_menuResource starts at 0, so the constructor's call gets past this test; later calls
    // refill the bar only when the resource changes.
    if (resourceId == m_menuResource) return;
    m_menuResource = resourceId;
    m_actions->FillMenuBar(*menuBar(), resourceId);
    // Filling the bar brings the interpreter menu back, so a removal has to be repeated for each
    // new menu.
    if (m_interpreterMenuRemoved) {
        if (QMenu* menu = FindMenu(*menuBar(), kInterpreterMenu)) menuBar()->removeAction(menu->menuAction());
    }
    // Must follow the fill, because it looks up the File and Window menus now in the bar.
    AddMenuExtras();
}

void CMDIMainFrame::AddMenuExtras()
{
    // The list is rebuilt just before the menu opens, so it need not be updated each time the
    // recent files change.
    if (QMenu* file = FindMenu(*menuBar(), "&File"))
        connect(file, &QMenu::aboutToShow, this, [this, file] { UpdateRecentFileItems(file); });
    if (QMenu* window = FindMenu(*menuBar(), "&Window"))
        connect(window, &QMenu::aboutToShow, this, [this, window] { UpdateWindowList(window); });
}

void CMDIMainFrame::RemoveInterpreterMenu()
{
    // The flag makes SetMenuResource repeat the removal; the line below deals with the menu shown
    // now.
    m_interpreterMenuRemoved = true;
    if (QMenu* menu = FindMenu(*menuBar(), kInterpreterMenu)) menuBar()->removeAction(menu->menuAction());
}

// The recent files follow the placeholder, which is the first of them.
void CMDIMainFrame::UpdateRecentFileItems(QMenu* menu)
{
    QAction* first = m_actions->Action(kRecentFilePlaceholderId);
    QAction* previous = first;
    for (uint32_t i = 1; i < kRecentFileCount; ++i) {
        QAction* action = m_actions->Action(kRecentFilePlaceholderId + i);
        // Each action leaves the menu first, whether it was there or not, so a repeated opening
        // neither doubles an entry nor keeps one for a file no longer listed. With three files,
        // 57617 and 57618 go back in behind the placeholder 57616, and 57619 to 57631 stay out.
        menu->removeAction(action);
        if (i >= m_app.RecentFiles().Files().size()) continue;
        const QList<QAction*> items = menu->actions();
        const qsizetype at = items.indexOf(previous);
        // insertAction puts the action before the one given. A null, when the previous entry is
        // the last item, appends it.
        menu->insertAction(at + 1 < items.size() ? items[at + 1] : nullptr, action);
        previous = action;
    }
    m_actions->UpdateMenu(menu);
}

void CMDIMainFrame::UpdateWindowList(QMenu* menu)
{
    // actions() returns a copy of the list, so removing entries inside the loop does not disturb
    // it.
    for (QAction* action : menu->actions()) {
        if (action->property(kWindowListProperty).toBool()) {
            menu->removeAction(action);
            // Deleted later, from the event loop, because the menu is just being opened.
            action->deleteLater();
        }
    }
    const QList<QMdiSubWindow*> windows = GetMdiClient()->subWindowList();
    if (windows.isEmpty()) return;
    // The separator carries the mark too, or one more would be left behind at every opening.
    menu->addSeparator()->setProperty(kWindowListProperty, true);
    int number = 1;
    for (QMdiSubWindow* window : windows) {
        // The second window, titled "cam.dcf:2", becomes "&2 cam.dcf:2", with the digit as its
        // access key.
        QAction* action = menu->addAction(QStringLiteral("&%1 %2").arg(number++).arg(window->windowTitle()));
        action->setProperty(kWindowListProperty, true);
        action->setCheckable(true);
        action->setChecked(window == GetMdiClient()->currentSubWindow());
        connect(action, &QAction::triggered, this, [this, window] { GetMdiClient()->setActiveSubWindow(window); });
    }
}

void CMDIMainFrame::OnSubWindowActivated(QMdiSubWindow* window)
{
    // Qt also reports null when the main window loses activation. Falling back to the current
    // sub-window keeps the child's menu in place then, and the main menu returns only when no
    // child is left.
    if (!window) window = GetMdiClient()->currentSubWindow();
    auto* frame = dynamic_cast<CMDIChildFrame*>(window);
    if (frame && frame->IsDestroying()) frame = nullptr;
    // Runs before the refresh below, so that the command states are worked out with this document
    // already at the front of its system.
    if (frame) frame->OnMDIActivate(true);
    SetMenuResource(frame ? frame->GetMenuResourceId() : IDR_MAINFRAME);
    UpdateFrameTitle();
    UpdateCommandUi();
}

void CMDIMainFrame::UpdateFrameTitle()
{
    // Built anew from the resource string each time, so the title of an earlier child does not
    // stay in it.
    QString title = Text(kTitleId);
    if (CMDIChildFrame* frame = GetActiveChildFrame()) {
        if (!frame->windowTitle().isEmpty()) title += QStringLiteral(" - ") + frame->windowTitle();
    }
    setWindowTitle(title);
}

// Commands ----------------------------------------------------------------------

void CMDIMainFrame::RunCommand(uint32_t id)
{
    // The command is asked for its state afresh instead of relying on the last timer refresh, so a
    // shortcut pressed just after a change cannot run a command that is now disabled.
    CCmdUI state(id);
    state.DoUpdate(*this);
    if (state.IsEnabled()) OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
    UpdateCommandUi();
}

void CMDIMainFrame::PostCommand(uint32_t id)
{
    // Runs after the caller has returned to the event loop. As the call is tied to this window, Qt
    // drops it if the window is destroyed first.
    QMetaObject::invokeMethod(this, [this, id] { RunCommand(id); }, Qt::QueuedConnection);
}

void CMDIMainFrame::UpdateCommandUi()
{
    m_actions->UpdateAll();
    UpdateFrameTitle();
}

bool CMDIMainFrame::OnCommand(int32_t id, uint32_t code, QWidget*)
{
    // Notifications keep their own code and are sent without the enabled test that RunCommand
    // makes.
    const bool handled = OnCmdMsg(static_cast<uint32_t>(id), static_cast<int32_t>(code), nullptr, nullptr);
    UpdateCommandUi();
    return handled;
}

bool CMDIMainFrame::OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info)
{
    // The child comes first, so a document or view can take over a command that this window also
    // handles. What it does not take goes on to the table below and then to the application.
    if (CMDIChildFrame* frame = GetActiveChildFrame()) {
        if (frame->OnCmdMsg(id, code, ui, info)) return true;
    }
    using F = CMDIMainFrame;
    // Built once and shared, as the entries hold member pointers and no window. The leading :: is
    // needed because this class has an OnCommand of its own that would hide the free function. The
    // last entry covers a range: 16 ids from 57616 to 57631 with one handler.
    static const CommandEntry<F> kCommands[] = {
        ::OnCommand(ID_VIEW_TOOLBAR, &F::OnViewToolBar),
        ::OnUpdate(ID_VIEW_TOOLBAR, &F::OnUpdateViewToolBar),
        ::OnCommand(ID_VIEW_STATUS_BAR, &F::OnViewStatusBar),
        ::OnUpdate(ID_VIEW_STATUS_BAR, &F::OnUpdateViewStatusBar),
        ::OnCommand(ID_WINDOW_CASCADE, &F::OnWindowCascade),
        ::OnUpdate(ID_WINDOW_CASCADE, &F::OnUpdateMdiWindowCmd),
        ::OnCommand(ID_WINDOW_TILE_HORZ, &F::OnWindowTile),
        ::OnUpdate(ID_WINDOW_TILE_HORZ, &F::OnUpdateMdiWindowCmd),
        ::OnCommand(ID_WINDOW_ARRANGE, &F::OnWindowArrange),
        ::OnUpdate(ID_WINDOW_ARRANGE, &F::OnUpdateMdiWindowCmd),
        ::OnCommand(ID_WINDOW_NEW, &F::OnWindowNew),
        ::OnUpdate(ID_WINDOW_NEW, &F::OnUpdateWindowNew),
        ::OnCommand(ID_APP_EXIT, &F::OnAppExit),
        ::OnCommand(ID_IGNORED_1, &F::OnIgnoredCommand),
        ::OnCommand(ID_IGNORED_2, &F::OnIgnoredCommand),
        ::OnCommand(ID_HELP_FINDER, &F::OnHelpIndex),
        ::OnCommand(ID_DEFAULT_HELP, &F::OnHelpIndex),
        ::OnCommand(ID_HELP_USING, &F::OnHelpIndex),
        ::OnCommand(ID_HELP, &F::OnHelp),
        ::OnCommand(ID_CONTEXT_HELP, &F::OnHelp),
        ::OnCommand(ID_FILE_PRINT_SETUP, &F::OnFilePrintSetup),
        ::OnUpdate(kRegisterEditorId, &F::OnUpdateRegisterEditor),
        ::OnUpdate(kRecentFilePlaceholderId, &F::OnUpdateRecentFile, kRecentFilePlaceholderId + kRecentFileCount - 1),
    };
    if (DispatchCommandMap(*this, kCommands, id, code, ui, info)) return true;
    return m_app.OnCmdMsg(id, code, ui, info);
}

void CMDIMainFrame::OnViewToolBar(uint32_t) { m_mainToolBar->setVisible(!m_mainToolBar->isVisible()); }

void CMDIMainFrame::OnUpdateViewToolBar(CCmdUI& ui) { ui.SetCheck(m_mainToolBar && m_mainToolBar->isVisible()); }

void CMDIMainFrame::OnViewStatusBar(uint32_t) { m_statusBar->setVisible(!m_statusBar->isVisible()); }

void CMDIMainFrame::OnUpdateViewStatusBar(CCmdUI& ui) { ui.SetCheck(m_statusBar->isVisible()); }

void CMDIMainFrame::OnWindowCascade(uint32_t) { GetMdiClient()->cascadeSubWindows(); }

void CMDIMainFrame::OnWindowTile(uint32_t) { GetMdiClient()->tileSubWindows(); }

// The minimized windows in a row along the bottom of the client area.
void CMDIMainFrame::OnWindowArrange(uint32_t)
{
    // Left edge of the next window. In a client area 600 high, two minimized windows of 160x30 go
    // to (0, 570) and (160, 570); the row does not wrap when it gets wider than the area.
    int x = 0;
    for (QMdiSubWindow* window : GetMdiClient()->subWindowList()) {
        if (!window->isMinimized()) continue;
        const QSize size = window->size();
        window->move(x, GetMdiClient()->viewport()->height() - size.height());
        x += size.width();
    }
}

void CMDIMainFrame::OnUpdateMdiWindowCmd(CCmdUI& ui) { ui.Enable(GetMdiClient()->currentSubWindow() != nullptr); }

void CMDIMainFrame::OnWindowNew(uint32_t)
{
    CMDIChildFrame* active = GetActiveChildFrame();
    CDocument* document = active ? active->GetActiveDocument() : nullptr;
    CDocTemplate* docTemplate = document ? document->GetDocTemplate() : nullptr;
    IDocFrameFactory* frames = docTemplate ? docTemplate->GetFrameFactory() : nullptr;
    // Each pointer above is null when the one before it is, so this single test also covers the
    // document and the template used below.
    if (!frames) return;
    if (IDocFrame* frame = frames->CreateNewFrame(*docTemplate, *document)) frame->InitialUpdateFrame(*document, true);
}

// Not for the console (while the interpreter runs) nor without a document.
void CMDIMainFrame::OnUpdateWindowNew(CCmdUI& ui)
{
    CMDIChildFrame* active = GetActiveChildFrame();
    ui.Enable(active && active->GetActiveDocument());
}

// Goes through close() so that the device check, the halt of the grabs and the save prompts apply
// as they do for the close box.
void CMDIMainFrame::OnAppExit(uint32_t) { close(); }

// Having a table entry that does nothing ends the routing here, so these ids do not go on to the
// application.
void CMDIMainFrame::OnIgnoredCommand(uint32_t) {}

void CMDIMainFrame::OnHelpIndex(uint32_t) { quillon::OpenProgramHelp(0); }

// The active child's own topic (the interpreter console names one), else the menu's.
void CMDIMainFrame::OnHelp(uint32_t)
{
    const std::optional<uint32_t> own = quillon::GetHelpContext(GetMdiClient()->currentSubWindow());
    // The menu's resource id doubles as the help topic, so without a topic of its own a child gets
    // the one for its menu.
    quillon::OpenProgramHelp(HID_BASE_RESOURCE + own.value_or(m_menuResource));
}

void CMDIMainFrame::OnFilePrintSetup(uint32_t)
{
    // The dialog works on the shared printer itself, so accepted settings need no copying back.
    QPageSetupDialog dialog(&GetPrinter(), this);
    dialog.exec();
}

// No document took the register editor: without `hwreg` it leaves the menu.
void CMDIMainFrame::OnUpdateRegisterEditor(CCmdUI&)
{
    // The call names no item: it relies on running inside an update pass, for the item being
    // updated at that moment.
    if (!IsHwRegSwitch()) m_actions->RemoveItemBeingUpdated();
}

void CMDIMainFrame::OnUpdateRecentFile(CCmdUI& ui)
{
    const auto& files = m_app.RecentFiles().Files();
    // The id gives the position: 57618 is index 2 and shows as "&3 " and the path. An index past
    // the list, such as the placeholder's when there are no recent files, gets the neutral text
    // and is disabled.
    const size_t index = ui.GetId() - kRecentFilePlaceholderId;
    if (index >= files.size()) {
        ui.SetText(kRecentFileText);
        ui.Enable(false);
        return;
    }
    ui.SetText("&" + std::to_string(index + 1) + " " + files[index]);
    ui.Enable(true);
}

void CMDIMainFrame::FocusCommandBox()
{
    // There is no box when the interpreter toolbar was left out or failed to load.
    if (!m_commandBox) return;
    m_commandBox->setFocus();
    if (m_commandBox->lineEdit()) m_commandBox->lineEdit()->selectAll();
}

std::string CMDIMainFrame::GetCommandBoxText() const
{
    return m_commandBox ? m_commandBox->currentText().toStdString() : std::string();
}

// Messages ------------------------------------------------------------------------

void CMDIMainFrame::SetMessageString(uint32_t id)
{
    std::string text;
    if (id == 0) {
        text = AppString(AFX_IDS_IDLEMESSAGE);
    } else if (id >= ID_COMMAND_BUTTON_0 && id <= ID_COMMAND_BUTTON_2 && Manager() &&
               Manager()->Interpreter().Exists()) {
        // The three command buttons show the command line the interpreter holds for them, numbered
        // 0 to 2 from the first button's id.
        text = Manager()->Interpreter().GetCommandLine(static_cast<int>(id - ID_COMMAND_BUTTON_0));
    }
    // Also reached for a command button whose command line is empty, which then shows its ordinary
    // prompt.
    if (text.empty()) text = CommandPrompt(AppString(id ? id : AFX_IDS_IDLEMESSAGE));
    m_statusBar->SetPaneText(0, QString::fromStdString(text));
}

quillon::LResult CMDIMainFrame::OnMessage(uint32_t msg, quillon::WParam wParam, quillon::LParam lParam)
{
    if (msg == WM_SETMESSAGESTRING) {
        SetMessageString(static_cast<uint32_t>(wParam));
        return 0;
    }
    if (msg == quillon::ModifiedDocumentMessage()) {
        auto* document = reinterpret_cast<CDocument*>(lParam);
        // Must come before the first use of the pointer: the document may have been closed between
        // the sending of the message and its arrival.
        if (!m_app.IsOpenDocument(document)) return 0;
        document->UpdateAllViews(nullptr);
        document->SetModifiedFlag(true);
        return 0;
    }
    return CImagingMDIFrameWnd::OnMessage(msg, wParam, lParam);
}

// Closing ---------------------------------------------------------------------------

bool CMDIMainFrame::OnClose()
{
    CSystemManager* manager = Manager();
    // Tested before the grabs are halted, so the normal shutdown is not started while a device
    // does not respond. Yes ends the process through hardExit; after No, or when a replaced
    // hardExit returns, the window stays open.
    if (manager && manager->IsAnyDeviceNotResponding()) {
        const int32_t answer = m_app.SystemUi().MessageBox(AppString(IDS_HARD_CLOSE), {}, BoxButtons::YesNo,
                                                           BoxIcon::Warning, IDYES, IDS_HARD_CLOSE);
        if (answer == IDYES) hardExit(1);
        return false;
    }
    if (manager) manager->HaltAllGrabs();
    return CImagingMDIFrameWnd::OnClose();
}

bool CMDIMainFrame::CanCloseDocuments()
{
    CImagingDocManager* documents = m_app.GetDocManager();
    if (!documents) return true;
    // All prompts come before the first document is closed, so a cancelled prompt leaves every
    // document open.
    if (!documents->SaveAllModified()) return false;
    documents->CloseAllDocuments(false);
    return true;
}

void CMDIMainFrame::closeEvent(QCloseEvent* event)
{
    CImagingMDIFrameWnd::closeEvent(event);
    // A refused close leaves the window in use, so the timer must go on running and onClosed must
    // not be called.
    if (!event->isAccepted()) return;
    m_idleTimer.stop();
    if (onClosed) onClosed();
}

void CMDIMainFrame::OnDropFile(const std::string& path) { m_app.OpenDocumentFile(path); }

void CMDIMainFrame::contextMenuEvent(QContextMenuEvent* event)
{
    const std::vector<MenuItem>& menu = GetMenuResource(IDR_MAINFRAME_CONTEXT);
    if (menu.empty()) return;
    // TrackPopup gives 0 when nothing was chosen. The chosen command goes through RunCommand and
    // so gets the same enabled test as a shortcut.
    if (const uint32_t id = m_actions->TrackPopup(menu.front(), event->globalPos(), this)) RunCommand(id);
}
