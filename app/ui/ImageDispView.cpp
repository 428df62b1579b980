/*
 * Shows an image buffer through a display of the imaging library and keeps that display in step
 * with the view. OnInitialUpdate attaches the display and sizes the scroll area; after that,
 * scrolling and resizing pan the display, OnDraw paints its rendered image, and a callback from
 * the library queues repaints. The display identifier is the state they share, and zero means
 * there is no display. In dual-screen mode it is the system's identifier, so the view selects
 * buffers into it but does not pan, paint or free it. Timer ticks feed the synchronisation watch.
 */
#include "app/ui/ImageDispView.h"

#include <QFontDatabase>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>

#include "app/AppStrings.h"
#include "app/core/InterpreterHost.h"
#include "app/core/QuillonApp.h"
#include "app/core/System.h"
#include "app/core/SystemManager.h"
#include "app/ui/ImagePrint.h"
#include "platform/LogSink.h"
#include "platform/qt/Colors.h"

namespace {

constexpr uint32_t kCannotDisplayId = 1106;
constexpr uint32_t kNoDisplayTextId = 1110;
constexpr uint32_t kNonDisplayTextId = 1127;
constexpr uint32_t kOtherScreenTextId = 1128;
constexpr uint32_t kSyncRestoredId = 61467;
constexpr uint32_t kSyncLostId = 61468;
constexpr uint32_t kFlashGreen = 0x00FF00;
constexpr int kThreadPriority = 3;
constexpr int kNonDisplayFrameHeight = 125;
constexpr int kTextOrigin = 10;
constexpr uint32_t kFilePrint = 57607;
constexpr uint32_t kFilePrintPreview = 57609;

}  // namespace

CImageDispView::CImageDispView(QWidget* parent) : CImageView(parent) {}

// An earlier release has zeroed the identifier, so this call then returns at once.
CImageDispView::~CImageDispView() { ReleaseDisplay(); }

// Set-up ---------------------------------------------------------------------------------

int32_t CImageDispView::WidthFactor() const
{
    // The factor depends on the bit depth and on the display's 16-to-8 mapping. The fallback of 1
    // also keeps the division in ClientToImage defined when there is no document or display.
    CImageDoc* document = GetImageDocument();
    if (!document || !m_display) return 1;
    // Any answer other than Q_DISABLE counts as the mapping being on.
    const bool display16To8 = QdispInquire(m_display, Q_DISPLAY_16_TO_8, nullptr) != Q_DISABLE;
    return DisplayWidthFactor(document->GetBitDepth(), display16To8);
}

void CImageDispView::SetupScrolling()
{
    // Both callers have tested the document before they come here, so it is used without a test.
    CImageDoc* document = GetImageDocument();
    int32_t sizeX = 0;
    int32_t sizeY = 0;
    document->GetImageSize(sizeX, sizeY);
    QPoint size(sizeX, sizeY);
    // Only the width is scaled: with a factor of 2, an image of 640 by 480 gets a scroll area of
    // 1280 by 480.
    ImageToLogical(size);
    const QSize total(size.x(), size.y());
    // A page step is half the image, not the visible part, and a line step is one pixel.
    SetScrollSizes(total, total / 2, QSize(1, 1));
}

void CImageDispView::AttachDisplay(CSystem& system, QID buffer)
{
    CSystemManager& manager = Manager();
    int32_t mode = 0;
    system.GetDisplayMode(mode);
    m_dualScreen = mode == Q_DUAL_SCREEN_MODE;
    if (m_dualScreen) {
        // The system's own display on the other screen shows the buffer.
        m_display = system.GetDisplayId();
        if (m_display) QdispSelect(m_display, buffer);
        return;
    }
    // A display of the view's own: the system's display stays the system's.
    manager.SuppressBoxesForNextCall();
    // The suppression is requested right before this call because it is meant for the next one
    // only; a failure is reported below with the program's own message instead.
    m_display = QdispAlloc(system.GetSystemId(), Q_DEFAULT, "Q_WINDOWED", Q_WINDOWED_DISPLAY, nullptr);
    if (!m_display) {
        manager.ErrorBox(true, kCannotDisplayId);
        return;
    }
    // The window given is the viewport, not the scroll area around it, because the viewport is
    // what OnDraw paints.
    QdispSelectWindow(m_display, buffer, viewport());
    manager.SuppressBoxesForNextCall();
    QdispControl(m_display, Q_THREAD_PRIORITY, kThreadPriority);
    // Registered last, once the display has its buffer and window. The library keeps a raw pointer
    // to this view, so ReleaseDisplay must clear the callback before the view goes.
    QorDisplaySetNotify(m_display, &CImageDispView::DisplayChanged, this);
}

void CImageDispView::DisplayChanged(QID, void*, void* view)
{
    // On the thread that rendered: the window repaints on its own thread (a
    // call to a viewport that went is dropped).
    QWidget* viewport = static_cast<CImageDispView*>(view)->viewport();
    // The viewport is the context object of the queued call, which is how Qt finds the thread to
    // run it on. Qt merges pending updates, so several frames rendered in quick succession may
    // cost a single paint.
    QMetaObject::invokeMethod(viewport, [viewport] { viewport->update(); }, Qt::QueuedConnection);
}

void CImageDispView::OnInitialUpdate()
{
    CImageDoc* document = GetImageDocument();
    CSystem* system = document ? document->GetAttachedSystem() : nullptr;
    if (!document) return;
    m_displayable = (document->GetAttribute() & Q_DISP) != 0;
    // A buffer without the Q_DISP attribute never gets a display; the view then lives on with a
    // zero identifier and shows a line of text.
    if (m_displayable && system) AttachDisplay(*system, document->GetImageBuffer());
    // Must follow AttachDisplay: the width factor is 1 until there is a display to ask about the
    // 16-to-8 mapping.
    SetupScrolling();
    // Done on the first update only, so a later one leaves the height the frame has by then.
    if (m_firstUpdate && (!m_displayable || !m_display || m_dualScreen)) {
        // Only the text line shows: a low frame.
        for (QWidget* parent = parentWidget(); parent; parent = parent->parentWidget()) {
            // The nearest enclosing MDI frame is the one resized; for a view outside such a frame
            // the loop ends without effect.
            if (auto* frame = qobject_cast<QMdiSubWindow*>(parent)) {
                frame->resize(frame->width(), kNonDisplayFrameHeight);
                break;
            }
        }
    }
    m_firstUpdate = false;
    if (m_display && Manager().Interpreter().Exists()) {
        document->DefineMacro(document->GetDisplayMacroName(), m_display);
        // Remembers that the macro holds this view's display, so that ReleaseDisplay knows to
        // delete it.
        m_published = true;
    }
    // The base class starts the frame timer, so it comes after the display has been set up.
    CImageView::OnInitialUpdate();
}

void CImageDispView::OnUpdate(CView* sender, intptr_t hint, CUpdateHint* hintObject)
{
    CImageView::OnUpdate(sender, hint, hintObject);
    CImageDoc* document = GetImageDocument();
    if (!m_display || !document) return;
    CSystemManager& manager = Manager();
    const int32_t keyingColour = manager.GetSetting(Setting::KeyingColour);
    // The key is written only when the display reports a different colour, and only where keying
    // is supported. The system's own display keeps its key.
    if (!m_dualScreen && QdispInquire(m_display, Q_KEY_SUPPORTED, nullptr) == 1 &&
        QdispInquire(m_display, Q_KEY_COLOR, nullptr) != keyingColour)
        QdispOverlayKey(m_display, Q_KEY_ON_COLOR, Q_EQUAL, 0xFF, keyingColour);
    // The mapping concerns depths of 9 to 16 bits: a 10-bit image gets the settings, an 8-bit one
    // is skipped.
    if (document->GetBitDepth() > 8 && document->GetBitDepth() <= 16) {
        if (manager.GetSetting(Setting::Display16To8) == 0) {
            QdispControl(m_display, Q_DISPLAY_16_TO_8, Q_DISABLE);
        } else {
            QdispControl(m_display, Q_DISPLAY_16_TO_8, Q_ENABLE);
            QdispControl(m_display, Q_DISPLAY_16_TO_8_SHIFT, manager.GetSetting(Setting::Display16To8BitShift));
        }
        // Switching the mapping can change the width factor, and the scroll range is built from
        // it.
        SetupScrolling();
    }
    viewport()->update();
}

// Coordinates --------------------------------------------------------------------------------

void CImageDispView::ClientToImage(QPoint& point) const
{
    // The scroll position counts logical pixels, so it is added before the division: client x 30
    // at scroll position 100 with a factor of 2 is image column 65. Rows are not scaled.
    point += GetScrollPosition();
    point.setX(point.x() / WidthFactor());
}

// Not the full inverse of ClientToImage: the result is a position in the scroll area, with the
// scroll position not taken off.
void CImageDispView::ImageToLogical(QPoint& point) const { point.setX(point.x() * WidthFactor()); }

void CImageDispView::GetIdealFrameRect(QRect& rect) const
{
    // Only the text line shows without a display: no ideal size.
    if (!m_display || m_dualScreen || !GetImageDocument() || Manager().GetSetting(Setting::FrameWidth) != 0) return;
    // The early return leaves the caller's rectangle as it was. Otherwise the scaled image gets
    // its margins: 640 by 480 with margins of 2 becomes 644 by 484.
    rect = QRect(QPoint(0, 0), GetTotalSize()).adjusted(-m_marginX, -m_marginY, m_marginX, m_marginY);
}

// Grabs -----------------------------------------------------------------------------------------

void CImageDispView::SetGrabbing(bool grabbing)
{
    // Each grab starts the watch afresh. A grab that ends while synchronisation is lost must
    // restore the state, or the display's move and resize controls would stay disabled.
    if (grabbing) {
        m_sync.Restart();
    } else if (!m_sync.IsSynchronized()) {
        SetSyncState(true);
    }
    CImageView::SetGrabbing(grabbing);
}

void CImageDispView::SetSyncState(bool synchronized)
{
    // The watch is told even when there is no display to control, because IsSynchronized answers
    // from it.
    m_sync.SetSynchronized(synchronized);
    if (!m_display || m_dualScreen || !m_displayable) return;
    QdispControl(m_display, Q_WINDOW_MOVE, synchronized ? Q_ENABLE : Q_DISABLE);
    QdispControl(m_display, Q_WINDOW_RESIZE, synchronized ? Q_ENABLE : Q_DISABLE);
}

void CImageDispView::OnTimer(int timer)
{
    CImageDoc* document = GetImageDocument();
    CSystem* system = document ? document->GetAttachedSystem() : nullptr;
    if (document && system) {
        CSyncWatch::Input input;
        input.grabbing = IsGrabbing();
        input.watchedSystem = IsSyncWatchedSystem(system);
        // The frame rate is read only on the frame timer, during a grab on the watched system;
        // otherwise 0 is passed. The live refresh timer ticks five times as often and must not be
        // taken for a measurement.
        input.frameRate = input.grabbing && input.watchedSystem && timer == 1 ? document->GetFrameRate() : 0;
        // A system without a digitizer counts as having no trigger source and is not asked.
        input.triggerSource =
            system->GetDigitizerId() && QdigInquire(system->GetDigitizerId(), Q_GRAB_TRIGGER_SOURCE, nullptr) != 0;
        const CSyncWatch::Change change = m_sync.OnTimer(timer == 1, input);
        // SetSyncState writes the new state back to the watch and switches the display's window
        // controls along with it.
        if (change == CSyncWatch::Change::Lost) {
            SetSyncState(false);
            Manager().FlashStatusText(AppString(kSyncLostId), FLASH_RED);
        } else if (change == CSyncWatch::Change::Restored) {
            SetSyncState(true);
            Manager().FlashStatusText(AppString(kSyncRestoredId), kFlashGreen);
        }
    }
    CImageView::OnTimer(timer);
}

// Drawing ------------------------------------------------------------------------------------------

void CImageDispView::OnDraw(QPainter& painter)
{
    const QRect client = viewport()->rect();
    // Tested in this order, a buffer that cannot be displayed wins over dual-screen mode. The last
    // text covers both a missing display and a lock that was refused.
    const uint32_t textId = !m_displayable ? kNonDisplayTextId : m_dualScreen ? kOtherScreenTextId : kNoDisplayTextId;
    QDISPLAYIMAGE image{};
    // A null frame means nothing was locked, so the text branch returns without an unlock.
    QDISPLAYFRAME frame = m_display && !m_dualScreen ? QorDisplayLockImage(m_display, &image) : nullptr;
    if (!frame) {
        painter.fillRect(client, palette().color(QPalette::Dark));
        painter.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        // drawText takes the baseline, so the ascent is added to keep the top of the letters at
        // the origin.
        painter.drawText(QPoint(kTextOrigin, kTextOrigin + painter.fontMetrics().ascent()),
                         QString::fromStdString(AppString(textId)));
        return;
    }
    // The display's image from its pan position; the frame colour around it.
    const QImage shown(reinterpret_cast<const uchar*>(image.pixels), image.sizeX, image.sizeY, image.pitch,
                       QImage::Format_ARGB32_Premultiplied);
    // Fills the whole viewport first, since the image may be smaller than the window.
    painter.fillRect(client, quillon::ToQColor(static_cast<uint32_t>(Manager().GetSetting(Setting::FrameColour))));
    // The pan position is the first pixel shown: an image 640 wide panned by 100 leaves 540
    // columns, drawn unscaled from the left edge.
    painter.drawImage(QPoint(0, 0), shown, QRect(image.panX, image.panY, image.sizeX - image.panX, image.sizeY - image.panY));
    // The unlock has to wait until the drawing is done, because the QImage wraps the display's
    // pixels without copying them.
    QorDisplayUnlockImage(frame);
}

void CImageDispView::Pan()
{
    if (!m_display || m_dualScreen) return;
    const QPoint position = GetScrollPosition();
    // OnDraw takes its offset from the display's pan position, not from the scroll bars, so a
    // scroll that did not come through here would not show.
    QdispPan(m_display, position.x(), position.y());
}

void CImageDispView::scrollContentsBy(int, int)
{
    // The pan goes first so that the repaint finds the new position.
    Pan();
    viewport()->update();
}

void CImageDispView::resizeEvent(QResizeEvent* event)
{
    // The base class recomputes the scroll ranges, which can move the scroll position, so the pan
    // follows it.
    CImageView::resizeEvent(event);
    Pan();
}

// Focus and display -----------------------------------------------------------------------------

void CImageDispView::focusInEvent(QFocusEvent* event)
{
    CImageView::focusInEvent(event);
    CImageDoc* document = GetImageDocument();
    if (!document || !m_display) return;
    if (Manager().Interpreter().Exists()) {
        // Defined again on each gain of focus, so the macro names the display of the view now in
        // use.
        document->DefineMacro(document->GetDisplayMacroName(), m_display);
        m_published = true;
    }
    // The shared display of a dual screen follows the focused image.
    if (m_dualScreen && static_cast<QID>(QdispInquire(m_display, Q_SELECTED, nullptr)) != document->GetImageBuffer())
        QdispSelect(m_display, document->GetImageBuffer());
}

void CImageDispView::focusOutEvent(QFocusEvent* event)
{
    CImageView::focusOutEvent(event);
    // The macro itself stays defined; only this view's claim on it ends. Another view may define
    // it next, and ReleaseDisplay must not delete it then.
    m_published = false;
}

void CImageDispView::ReleaseDisplay()
{
    const QID display = m_display;
    // Cleared before any library call, so that code reached during the release, or a second
    // release, finds no display.
    m_display = 0;
    if (m_dualScreen || !display) return;
    // The order matters: first the callback goes, so no repaint is requested through a view being
    // torn down, then the buffer is deselected, and only then is the display freed.
    QorDisplaySetNotify(display, nullptr, nullptr);
    CImageDoc* document = GetImageDocument();
    if (m_displayable && document && document->GetImageBuffer()) QdispDeselect(display, document->GetImageBuffer());
    if (document) document->GetSystemManager().SetBenchNextCall(true);
    QdispFree(display);
    if (m_published && document) document->DeleteMacro(document->GetDisplayMacroName());
    m_published = false;
}

// Printing ---------------------------------------------------------------------------------------

bool CImageDispView::OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info)
{
    using V = CImageDispView;
    static const CommandEntry<V> kCommands[] = {
        OnCommand(kFilePrint, &V::OnFilePrint),
        OnCommand(kFilePrintPreview, &V::OnFilePrintPreview),
    };
    // The view's own commands come first; an id not handled here goes on to the base class.
    if (DispatchCommandMap(*this, kCommands, id, code, ui, info)) return true;
    return CImageView::OnCmdMsg(id, code, ui, info);
}

void CImageDispView::OnFilePrint(uint32_t)
{
    CImageDoc* document = GetImageDocument();
    if (!document || !document->CheckResponding(ImageVerb::Print)) return;
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    // PrintImage makes a single page, so the dialog offers no other range.
    dialog.setMinMax(1, 1);
    if (dialog.exec() == QDialog::Accepted) PrintImage(*document, printer);
}

void CImageDispView::OnFilePrintPreview(uint32_t)
{
    CImageDoc* document = GetImageDocument();
    if (!document || !document->CheckResponding(ImageVerb::Print)) return;
    QPrintPreviewDialog preview(this);
    // The preview may ask for the page more than once, for instance after a change of page set-up,
    // and each request copies the buffer anew. The connection ends with the local dialog, so the
    // captured document is used only while exec runs.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [document](QPrinter* printer) {
        PrintImage(*document, *printer);
    });
    preview.exec();
}
