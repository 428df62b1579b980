/*
 * Draws the text rows of the model held by m_app and turns key presses into codes queued in that
 * same model. The scroll bars count in cells, not pixels, so their values are the first column and
 * row shown, and painting, row invalidation and the caret all subtract them. A resize recomputes
 * the scroll ranges. Resizes, scrolls, caret moves and a gain of focus go through UpdateCaret,
 * which repaints the caret's old and new places. Focus changes also start or stop the blink timer
 * and are passed on to the model.
 */
#include "interp/ui/InterConsoleScreen.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "interp/InterApp.h"
#include "interp/InterConsoleModel.h"

namespace {

// A row with 0 in withCtrl still marks its key as a navigation key, so keyPressEvent does not go
// on to treat it as text.
struct NavigationKey {
    int qtKey;
    int plain;
    int withCtrl;  // 0: not queued with Ctrl held
};

constexpr NavigationKey kNavigationKeys[] = {
    {Qt::Key_PageUp, kInterKeyPageUp, kInterKeyCtrlPageUp},
    {Qt::Key_PageDown, kInterKeyPageDown, kInterKeyCtrlPageDown},
    {Qt::Key_End, kInterKeyEnd, kInterKeyCtrlEnd},
    {Qt::Key_Home, kInterKeyHome, kInterKeyCtrlHome},
    {Qt::Key_Left, kInterKeyLeft, kInterKeyCtrlLeft},
    {Qt::Key_Up, kInterKeyUp, 0},
    {Qt::Key_Right, kInterKeyRight, kInterKeyCtrlRight},
    {Qt::Key_Down, kInterKeyDown, 0},
    {Qt::Key_Insert, kInterKeyInsert, 0},
    {Qt::Key_Delete, kInterKeyDelete, 0},
};

const NavigationKey* FindNavigationKey(int qtKey)
{
    for (const NavigationKey& key : kNavigationKeys)
        if (key.qtKey == qtKey)
            return &key;
    return nullptr;
}

// A modifier pressed alone is dropped first in keyPressEvent, so it neither queues a code nor
// signals the model.
bool IsModifierKey(int qtKey)
{
    return qtKey == Qt::Key_Shift || qtKey == Qt::Key_Control || qtKey == Qt::Key_Alt || qtKey == Qt::Key_Meta ||
           qtKey == Qt::Key_AltGr;
}

// Ctrl+Break; keyboards without a Break key give Ctrl+Pause.
bool IsBreakKey(int qtKey, bool ctrl)
{
    // Pause without Ctrl is no break and goes on as an ordinary key.
    return qtKey == Qt::Key_Cancel || (ctrl && qtKey == Qt::Key_Pause);
}

}  // namespace

CInterConsoleScreen::CInterConsoleScreen(CInterApp& app, const QFont& font, QWidget* parent)
    : QAbstractScrollArea(parent), m_app(app), m_font(font)
{
    const QFontMetrics metrics(m_font);
    // Both sides are at least 1 because painting and the scroll ranges divide by them.
    m_cell = QSize(std::max(1, metrics.maxWidth()), std::max(1, metrics.height() + metrics.leading()));
    m_ascent = metrics.ascent();
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the exposed area itself.
    viewport()->setAutoFillBackground(false);
    viewport()->setCursor(Qt::ArrowCursor);
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setSingleStep(1);
    m_blink.setInterval(kCaretBlinkMs);
    connect(&m_blink, &QTimer::timeout, this, [this] {
        m_caretBlinkOn = !m_caretBlinkOn;
        viewport()->update(m_caretDrawn);
    });
    // Divides by m_cell, so it must come after the font has been measured.
    UpdateScrollRanges();
}

// Returns 0 both for an unknown key and for a navigation key without a Ctrl code; IsNavigationKey
// tells the two apart.
int CInterConsoleScreen::ExtendedKeyCode(int qtKey, bool ctrl)
{
    const NavigationKey* key = FindNavigationKey(qtKey);
    if (!key)
        return 0;
    return ctrl ? key->withCtrl : key->plain;
}

bool CInterConsoleScreen::IsNavigationKey(int qtKey)
{
    return FindNavigationKey(qtKey) != nullptr;
}

QPoint CInterConsoleScreen::ScrollPosition() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QRect CInterConsoleScreen::CaretRect() const
{
    const QPoint first = ScrollPosition();
    const int x = (m_caretColumn - first.x()) * m_cell.width();
    // Measured up from the lower edge of the cell. With row 2, first shown row 0, cells 16 high
    // and a caret of 3, y is 3 * 16 - 3 = 45, so the caret covers pixels 45 to 47.
    const int y = (m_caretRow - first.y() + 1) * m_cell.height() - m_caretHeight;
    return QRect(x, y, m_cell.width(), m_caretHeight);
}

// Painting --------------------------------------------------------------------

void CInterConsoleScreen::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QColor background = palette().color(QPalette::Base);
    painter.fillRect(event->rect(), background);
    painter.setFont(m_font);
    painter.setPen(palette().color(QPalette::Text));
    const QPoint first = ScrollPosition();
    const int fromRow = first.y() + std::max(0, event->rect().top() / m_cell.height());
    // A window taller than the text exposes space below the last row; the clamp keeps the loop
    // from asking the model for rows past it.
    const int toRow = std::min(kInterConsoleRows - 1, first.y() + event->rect().bottom() / m_cell.height());
    CInterConsoleModel& screen = m_app.Screen();
    for (int row = fromRow; row <= toRow; ++row) {
        // Cuts off the columns scrolled out on the left, so index 0 is the first shown cell.
        // substr throws when its start lies past the end, so a row must hold at least first.x()
        // characters.
        const std::string text = screen.Row(row).substr(static_cast<size_t>(first.x()));
        const int y = (row - first.y()) * m_cell.height();
        // One cell at a time keeps every character on its cell whatever the
        // font's spacing.
        for (size_t column = 0; column < text.size(); ++column) {
            if (text[column] == ' ')
                continue;
            painter.drawText(QPoint(static_cast<int>(column) * m_cell.width(), y + m_ascent),
                             QString(QLatin1Char(text[column])));
        }
    }
    // Drawn last, over the text, and at m_caretDrawn, the rectangle that the blink timer and
    // UpdateCaret invalidate.
    if (m_caretShown && m_caretBlinkOn)
        painter.fillRect(m_caretDrawn, palette().color(QPalette::Text));
}

// Both rows are inclusive and count from the top of the text, not of the window: 3 to 5 repaints
// three rows.
void CInterConsoleScreen::InvalidateRows(int firstRow, int lastRow)
{
    const int top = (firstRow - ScrollPosition().y()) * m_cell.height();
    const int height = (lastRow - firstRow + 1) * m_cell.height();
    viewport()->update(QRect(0, top, viewport()->width(), height));
}

// Size and scrolling ----------------------------------------------------------

void CInterConsoleScreen::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRanges();
}

void CInterConsoleScreen::UpdateScrollRanges()
{
    // What is shown once the scroll bars that are needed (and only those)
    // take their room.
    const QSize full = maximumViewportSize();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    bool horizontal = full.width() / m_cell.width() < kInterConsoleColumns;
    bool vertical = full.height() / m_cell.height() < kInterConsoleRows;
    // One bar takes room from the other direction and may make the second bar necessary. With
    // cells of 10 by 16 and bars of 16, an area of 810 by 300 fits 81 columns but only 18 rows;
    // the vertical bar leaves 794 pixels, or 79 columns, so the horizontal bar is needed too. One
    // pass is enough, as a bar once needed stays needed.
    horizontal = horizontal || (vertical && (full.width() - bar) / m_cell.width() < kInterConsoleColumns);
    vertical = vertical || (horizontal && (full.height() - bar) / m_cell.height() < kInterConsoleRows);
    const QSize shown = full - QSize(vertical ? bar : 0, horizontal ? bar : 0);
    const int columnsShown = shown.width() / m_cell.width();
    const int rowsShown = shown.height() / m_cell.height();
    // In the example above 794 by 284 pixels remain, which show 79 columns and 17 rows, so the
    // range is 1 by 8. A window with room to spare gets 0.
    m_range = QSize(std::max(0, kInterConsoleColumns - columnsShown), std::max(0, kInterConsoleRows - rowsShown));
    // Setting a range clamps the position.
    horizontalScrollBar()->setRange(0, m_range.width());
    // A page is one cell less than what is shown, so a column of the previous page stays in view;
    // the minimum of 1 keeps a tiny window scrollable by pages.
    horizontalScrollBar()->setPageStep(std::max(1, columnsShown - 1));
    verticalScrollBar()->setRange(0, m_range.height());
    verticalScrollBar()->setPageStep(std::max(1, rowsShown - 1));
    UpdateCaret();
}

void CInterConsoleScreen::scrollContentsBy(int, int)
{
    viewport()->update();
    UpdateCaret();
}

// Caret -----------------------------------------------------------------------

void CInterConsoleScreen::PlaceCaret(int column, int row)
{
    m_caretColumn = column;
    m_caretRow = row;
    UpdateCaret();
}

void CInterConsoleScreen::SetCaretHeight(int pixels)
{
    m_caretHeight = pixels;
    UpdateCaret();
}

void CInterConsoleScreen::UpdateCaret()
{
    // The old place must be invalidated before m_caretDrawn is overwritten, or a stale caret would
    // stay on the screen. Turning the blink phase on makes the caret visible at once after a move.
    viewport()->update(m_caretDrawn);
    m_caretDrawn = CaretRect();
    m_caretBlinkOn = true;
    viewport()->update(m_caretDrawn);
}

void CInterConsoleScreen::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    m_caretShown = true;
    m_blink.start();
    UpdateCaret();
    // Sets the focus-back flag and wakes a thread that waits for it.
    m_app.Screen().SetFocus(true);
}

void CInterConsoleScreen::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    m_caretShown = false;
    m_blink.stop();
    // Repaints the caret's place now that m_caretShown is false, which erases it.
    viewport()->update(m_caretDrawn);
    m_app.Screen().SetFocus(false);
}

// Keys ------------------------------------------------------------------------

void CInterConsoleScreen::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    if (IsModifierKey(key))
        return;
    if (IsBreakKey(key, ctrl)) {
        m_app.OnBreakKey();
        return;
    }
    CInterConsoleModel& screen = m_app.Screen();
    if (IsNavigationKey(key)) {
        const int code = ExtendedKeyCode(key, ctrl);
        // Ctrl+Up, for example, has no code: nothing is queued, but the model is still signalled.
        if (code)
            screen.PutKey(code);
        else
            screen.SignalKeyAvailable();
        return;
    }
    // Keys that give no usable text, such as function keys, also only signal the model.
    if (!QueueCharacters(event->text()))
        screen.SignalKeyAvailable();
}

void CInterConsoleScreen::keyReleaseEvent(QKeyEvent* event)
{
    // An accepted event stops here; Qt would pass an ignored one on to the parent widget.
    event->accept();
}

bool CInterConsoleScreen::QueueCharacters(const QString& text)
{
    bool queued = false;
    for (QChar c : text) {
        const char16_t code = c.unicode();
        // Only codes 1 to 255 are queued. Enter arrives as 13 and é as 233, while the euro sign,
        // 8364, is skipped; a text made up of skipped characters returns false.
        if (code == 0 || code > 255)
            continue;
        m_app.Screen().PutKey(code);
        queued = true;
    }
    return queued;
}

void CInterConsoleScreen::contextMenuEvent(QContextMenuEvent* event)
{
    if (onContextMenu)
        onContextMenu(event->globalPos());
}
