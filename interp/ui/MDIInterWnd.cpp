/*
 * Hosts the console screen in an MDI child and carries notices from the thread that writes to the
 * GUI thread. Invalidate, PlaceCaret and SetCaretHeight merge into m_notices under m_noticeMutex;
 * the first notice of a batch queues one ApplyNotices call, which takes the batch and passes it to
 * the screen. A close request is turned into a visibility toggle through m_app unless the
 * interpreter is closing. State changes update the remembered minimized and maximized flags, which
 * ShowConsole uses to bring the window back as it was.
 */
#include "interp/ui/MDIInterWnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QIcon>
#include <QMdiArea>
#include <QMenu>
#include <QMetaObject>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "interp/InterApp.h"
#include "interp/ui/InterConsoleScreen.h"
#include "platform/qt/Help.h"

namespace {

// Icon 118: a console with its prompt.
QIcon ConsoleIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(QRect(1, 3, 30, 26), Qt::black);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(14);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(4, 5, 26, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral(">_"));
    return QIcon(pixmap);
}

}  // namespace

// The list is built on the first call and shared afterwards. The part of a text after the tab is
// shown in the menu's shortcut column.
const std::vector<CMDIInterWnd::MenuItem>& CMDIInterWnd::ContextMenuItems()
{
    static const std::vector<MenuItem> items = {
        {32777, "Command Button &0"}, {32778, "Command Button &1"}, {32779, "Command Button &2"},
        {32813, "&Preferences..."},   {kCloseCommand, "&Close\tCtrl+F4"},
    };
    return items;
}

CMDIInterWnd::CMDIInterWnd(CInterApp& app, const QFont& font, std::function<void(uint32_t)> postCommand,
                           std::function<void(uint32_t)> runCommand)
    : m_app(app),
      m_screen(new CInterConsoleScreen(app, font, this)),
      m_postCommand(std::move(postCommand)),
      m_runCommand(std::move(runCommand))
{
    // The stop protocol destroys the window; closing it only hides it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("QOR Interpreter"));
    setWindowIcon(ConsoleIcon());
    quillon::SetHelpContext(*this, kHelpId);
    setWidget(m_screen);
    // Focus given to the window goes on to the screen, which handles the keys.
    setFocusProxy(m_screen);
    m_screen->onContextMenu = [this](const QPoint& at) { ShowContextMenu(at); };
}

CMDIInterWnd::~CMDIInterWnd()
{
    // The destructor still calls m_app, so the interpreter object must outlive its console window.
    m_app.ForgetConsole();
}

bool CMDIInterWnd::IsActiveChild() const
{
    // False also while the window belongs to no MDI area.
    return mdiArea() && mdiArea()->activeSubWindow() == this;
}

void CMDIInterWnd::ShowConsole(bool show)
{
    QMdiArea* area = mdiArea();
    if (!show) {
        if (!IsActiveChild()) {
            if (area)
                area->setActiveSubWindow(this);
            return;
        }
        if (area)
            area->activateNextSubWindow();
        hide();
        return;
    }
    // Minimized is tested first because m_wasMaximized keeps its value while the window is
    // minimized: a window maximized and then minimized has both flags set and must come back
    // minimized.
    if (m_wasMinimized)
        showMinimized();
    else if (m_wasMaximized)
        showMaximized();
    else
        showNormal();
    if (IsActiveChild())
        m_screen->setFocus();
    else if (area)
        area->setActiveSubWindow(this);
}

// Context menu ----------------------------------------------------------------

QMenu* CMDIInterWnd::BuildContextMenu()
{
    auto* menu = new QMenu(QStringLiteral("Interpreter"), this);
    for (const MenuItem& item : ContextMenuItems()) {
        QAction* action = menu->addAction(QString::fromUtf8(item.text));
        action->setData(item.id);
        // insertSeparator puts the line above the given action, so Close has to be in the menu
        // already.
        if (item.id == kCloseCommand)
            menu->insertSeparator(action);
    }
    return menu;
}

void CMDIInterWnd::ShowContextMenu(const QPoint& globalPos)
{
    QMenu* menu = BuildContextMenu();
    QAction* chosen = menu->exec(globalPos);
    // The id is read before the menu is deleted, because the menu owns its actions. 0 means that
    // the menu was left without a choice; no item has that id.
    const uint32_t id = chosen ? chosen->data().toUInt() : 0;
    delete menu;
    if (id)
        OnMenuCommand(id);
}

void CMDIInterWnd::OnMenuCommand(uint32_t id)
{
    if (id == kCloseCommand) {
        // Goes through closeEvent, like the close box.
        close();
        return;
    }
    if (m_runCommand)
        m_runCommand(id);
}

// Closing, state and size -------------------------------------------------------

void CMDIInterWnd::closeEvent(QCloseEvent* event)
{
    if (m_app.IsClosing()) {
        QMdiSubWindow::closeEvent(event);
        return;
    }
    // The close box toggles the console like the Command Window command.
    event->ignore();
    m_app.ShowConsole(!m_app.IsConsoleVisible());
}

void CMDIInterWnd::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) {
        m_wasMinimized = isMinimized();
        // Left alone while minimized, so that it still tells the state from before.
        if (!m_wasMinimized)
            m_wasMaximized = isMaximized();
        // Before the base class gives a maximized window the whole area.
        ApplySizeLimit();
    }
    QMdiSubWindow::changeEvent(event);
}

void CMDIInterWnd::resizeEvent(QResizeEvent* event)
{
    QMdiSubWindow::resizeEvent(event);
    ApplySizeLimit();
}

QSize CMDIInterWnd::MaximumNormalSize() const
{
    // The screen fills the contents; its own frame comes on top of the cells.
    const int border = 2 * m_screen->frameWidth();
    // What the window has beyond its contents, plus the screen's own border. A window of 820 by
    // 440 with contents of 810 by 410 and a frame width of 1 gives 12 by 32; with cells of 10 by
    // 16 the limit is then 812 by 432.
    const QSize frame = size() - contentsRect().size() + QSize(border, border);
    const QSize cell = m_screen->CellSize();
    return QSize(kInterConsoleColumns * cell.width(), kInterConsoleRows * cell.height()) + frame;
}

void CMDIInterWnd::ApplySizeLimit()
{
    const QSize limit = isMaximized() || isMinimized() ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) : MaximumNormalSize();
    // Setting a smaller maximum can resize the window and so lead back here through resizeEvent;
    // an unchanged limit ends that.
    if (maximumSize() != limit)
        setMaximumSize(limit);
}

// Notices from the thread that writes -------------------------------------------

// The notices of one burst of output are gathered and handed to the GUI
// thread in one call, so that a list printing fast cannot flood its queue.
void CMDIInterWnd::Invalidate(int firstRow, int lastRow)
{
    std::lock_guard<std::mutex> lock(m_noticeMutex);
    // The range only widens: rows 3 to 4 and then row 10 become 3 to 10, with the rows between
    // repainted too.
    m_notices.firstRow = std::min(m_notices.firstRow, firstRow);
    m_notices.lastRow = std::max(m_notices.lastRow, lastRow);
    PostNoticesLocked();
}

void CMDIInterWnd::PlaceCaret(int column, int row)
{
    std::lock_guard<std::mutex> lock(m_noticeMutex);
    // A later position replaces an earlier one that was not yet applied.
    m_notices.caret = QPoint(column, row);
    PostNoticesLocked();
}

void CMDIInterWnd::SetCaretHeight(int pixels)
{
    std::lock_guard<std::mutex> lock(m_noticeMutex);
    m_notices.caretHeight = pixels;
    PostNoticesLocked();
}

void CMDIInterWnd::PostNoticesLocked()
{
    // A call is already on its way and will pick up what was just merged. The caller must hold
    // m_noticeMutex.
    if (m_notices.posted)
        return;
    m_notices.posted = true;
    // Qt drops the queued call if the window is destroyed before it runs.
    QMetaObject::invokeMethod(this, [this] { ApplyNotices(); }, Qt::QueuedConnection);
}

void CMDIInterWnd::ApplyNotices()
{
    Notices notices;
    {
        // Copying and resetting under one lock loses no notice: one that comes later finds posted
        // false and queues a new call. The screen is updated after the lock is released, so the
        // writing thread does not wait for it.
        std::lock_guard<std::mutex> lock(m_noticeMutex);
        notices = m_notices;
        m_notices = Notices();
    }
    // False for a batch without rows, whose range is still the initial 25 to -1.
    if (notices.firstRow <= notices.lastRow)
        m_screen->InvalidateRows(notices.firstRow, notices.lastRow);
    if (notices.caretHeight)
        m_screen->SetCaretHeight(*notices.caretHeight);
    if (notices.caret)
        m_screen->PlaceCaret(notices.caret->x(), notices.caret->y());
}

void CMDIInterWnd::Beep()
{
    // Beeps are not merged; each one queues its own call.
    QMetaObject::invokeMethod(this, [] { QApplication::beep(); }, Qt::QueuedConnection);
}

void CMDIInterWnd::CommandWindow()
{
    // The callback is tested and run on the GUI thread, not on the calling one.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_postCommand)
                m_postCommand(kCommandWindow);
        },
        Qt::QueuedConnection);
}
