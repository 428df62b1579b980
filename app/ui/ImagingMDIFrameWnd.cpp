/*
 * Turns the stored text of ten numbers into the window's place on the first show and writes it
 * anew on close. ShowFrame goes through RestorePlacement, which parses, clamps and then applies
 * the rectangle; when the text doesn't parse, the window is simply shown. closeEvent leaves the
 * decision to OnClose, which saves before it asks the documents, so the state is written even if
 * they then refuse.
 */
#include "app/ui/ImagingMDIFrameWnd.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QScreen>
#include <QToolBar>
#include <QUrl>
#include <string_view>

#include "platform/Format.h"
#include "platform/Numbers.h"
#include "platform/Profile.h"

namespace {

constexpr const char* kGeneral = "General";
constexpr const char* kWindowPos = "WindowPos";
constexpr int kPlacementNumbers = 10;

// Takes right and bottom as exclusive edges, while QRect keeps the last pixel inside: edges 0, 0,
// 800, 600 give right() 799, bottom() 599 and a size of 800 x 600.
QRect FromEdges(int left, int top, int right, int bottom) { return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)); }

QSize ScreenSize()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(0, 0);
}

}  // namespace

// Consumes the text from the front, one number at a time. What follows the tenth number is not
// looked at.
std::optional<WindowPlacement> WindowPlacement::Parse(const std::string& text)
{
    int32_t numbers[kPlacementNumbers] = {};
    std::string_view rest = text;
    for (int i = 0; i < kPlacementNumbers; ++i) {
        if (i > 0) {
            // The comma must come directly after the number before it, so "0 ,1" is refused.
            if (rest.empty() || rest.front() != ',') return std::nullopt;
            rest.remove_prefix(1);
        }
        const quillon::NumberScan scan = quillon::ScanInt32(rest, numbers[i], quillon::IntBase::Decimal);
        if (scan.status != quillon::NumberStatus::Ok) return std::nullopt;
        rest.remove_prefix(scan.length);
    }
    WindowPlacement placement;
    placement.flags = static_cast<uint32_t>(numbers[0]);
    placement.showCommand = static_cast<uint32_t>(numbers[1]);
    placement.minX = numbers[2];
    placement.minY = numbers[3];
    placement.maxX = numbers[4];
    placement.maxY = numbers[5];
    placement.normal = FromEdges(numbers[6], numbers[7], numbers[8], numbers[9]);
    return placement;
}

// Adds back the one that FromEdges took off: a stored right edge of 800 is held as right() 799 and
// written as 800 again, so edges don't shrink from run to run.
std::string WindowPlacement::Format() const
{
    return quillon::Format("%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", flags, showCommand, minX, minY, maxX, maxY, normal.left(),
                           normal.top(), normal.right() + 1, normal.bottom() + 1);
}

// Cuts the edges and doesn't move the window: on a screen 1920 wide, a window from -50 to 750
// becomes 0 to 750, so 50 pixels of its width are lost.
void WindowPlacement::ClampTo(int screenWidth, int screenHeight)
{
    int left = std::max(0, normal.left());
    int top = std::max(0, normal.top());
    int right = std::min(screenWidth, normal.right() + 1);
    int bottom = std::min(screenHeight, normal.bottom() + 1);
    normal = FromEdges(left, top, right, bottom);
}

CImagingMDIFrameWnd::CImagingMDIFrameWnd(QWidget* parent) : QMainWindow(parent), m_client(new QMdiArea(this))
{
    setCentralWidget(m_client);
    // This reads the flag's initial value. A later change of the flag still counts, since both
    // drag handlers test it again.
    setAcceptDrops(acceptDroppedFiles);
}

CImagingMDIFrameWnd::~CImagingMDIFrameWnd() = default;

void CImagingMDIFrameWnd::DestroyMdiChild(QMdiSubWindow* child)
{
    if (!child) return;
    child->hide();
    if (QMdiArea* area = child->mdiArea()) area->removeSubWindow(child);
    // Deletion waits for the event loop, so a child may ask for its own destruction from inside
    // one of its event handlers.
    child->deleteLater();
}

void CImagingMDIFrameWnd::ShowFrame()
{
    const bool first = restorePlacementPending && persistPlacement;
    // Cleared before the attempt and whatever persistPlacement says, so a second ShowFrame is a
    // plain show and leaves the window where the user has put it.
    restorePlacementPending = false;
    if (first && RestorePlacement()) return;
    show();
}

bool CImagingMDIFrameWnd::RestorePlacement()
{
    std::optional<WindowPlacement> placement = WindowPlacement::Parse(GetProfileString(kGeneral, kWindowPos));
    if (!placement) return false;
    const QSize screen = ScreenSize();
    placement->ClampTo(screen.width(), screen.height());
    // move() places the outer frame and resize() sets the client area, which is the mix the stored
    // rectangle holds. Both come before the show command, so that a maximized window has this
    // rectangle to return to.
    move(placement->normal.topLeft());
    resize(placement->normal.size());
    switch (placement->showCommand) {
    case SW_SHOWMAXIMIZED: showMaximized(); break;
    case SW_SHOWMINIMIZED: showMinimized(); break;
    default: showNormal(); break;
    }
    return true;
}

void CImagingMDIFrameWnd::SavePlacement()
{
    // A minimized window leaves the text of an earlier save untouched.
    if (isMinimized()) return;
    WindowPlacement placement;
    placement.showCommand = isMaximized() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    // A maximized window is saved with the rectangle it would return to; the current geometry
    // serves when Qt has no valid normal one.
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    // Shifts the client origin to the frame's corner, as move() expects it. With geometry() at
    // (108, 130) and pos() at (100, 100) the offset is (8, 30), so a normal origin of (108, 130)
    // is stored as (100, 100). Without this the window would creep by the frame's width on each
    // run.
    placement.normal = QRect(normal.topLeft() - (geometry().topLeft() - pos()), normal.size());
    WriteProfileString(kGeneral, kWindowPos, placement.Format());
}

// The bars' state, as the old framework kept it (nothing reads it back).
void CImagingMDIFrameWnd::SaveBarState()
{
    // Direct children only, so tool bars inside the document windows are not counted.
    const QList<QToolBar*> bars = findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly);
    const QSize screen = ScreenSize();
    WriteProfileInt("General-Summary", "Bars", static_cast<int32_t>(bars.size()));
    WriteProfileInt("General-Summary", "ScreenCX", screen.width());
    WriteProfileInt("General-Summary", "ScreenCY", screen.height());
    for (qsizetype i = 0; i < bars.size(); ++i) {
        const std::string section = quillon::Format("General-Bar%d", static_cast<int32_t>(i));
        WriteProfileInt(section, "Visible", bars[i]->isVisible() ? 1 : 0);
        WriteProfileInt(section, "Floating", bars[i]->isFloating() ? 1 : 0);
        WriteProfileInt(section, "Area", static_cast<int32_t>(toolBarArea(bars[i])));
    }
}

bool CImagingMDIFrameWnd::OnClose()
{
    if (persistPlacement) {
        SaveBarState();
        SavePlacement();
    }
    return CanCloseDocuments();
}

void CImagingMDIFrameWnd::closeEvent(QCloseEvent* event)
{
    if (OnClose()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void CImagingMDIFrameWnd::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt delivers no drop to a widget that hasn't accepted the drag's entry.
    if (acceptDroppedFiles && event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CImagingMDIFrameWnd::dropEvent(QDropEvent* event)
{
    if (!acceptDroppedFiles) return;
    for (const QUrl& url : event->mimeData()->urls()) {
        // Several files in one drop are handed on one by one, in the order of the list; addresses
        // that aren't local files are passed over.
        if (url.isLocalFile()) OnDropFile(url.toLocalFile().toStdString());
    }
    event->acceptProposedAction();
}
