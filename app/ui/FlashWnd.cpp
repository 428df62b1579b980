/*
 * Shows a message in a small window that changes colour on a timer and then hides. The timer runs
 * from construction on, and m_counter links the parts: Show sets it to 0, each tick raises it, its
 * parity picks the fill colour, and -1 makes ticks do nothing.
 */
#include "app/ui/FlashWnd.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>
#include <algorithm>

#include "platform/qt/Colors.h"
#include "platform/qt/ControlId.h"

namespace {

constexpr int kShortestPeriodMs = 10;

}  // namespace

CFlashWnd::CFlashWnd(QWidget* parent, const QFont& barFont, int periodMs, std::function<int32_t()> flashCount)
    : QWidget(parent), m_boldFont(barFont), m_flashCount(std::move(flashCount))
{
    quillon::SetControlId(this, IDC_FLASH);
    m_boldFont.setBold(true);
    m_alternateColour = palette().color(QPalette::Mid);
    m_messageColour = palette().color(QPalette::Window);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    hide();
    m_timer.start(std::max(periodMs, kShortestPeriodMs), this);
}

void CFlashWnd::Show(const QString& text, uint32_t colour)
{
    m_text = text;
    m_messageColour = quillon::ToQColor(colour);
    if (text.isEmpty()) {
        m_counter = -1;
        hide();
        return;
    }
    m_counter = 0;
    show();
    raise();
    update();
}

void CFlashWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), CurrentFill());
    painter.setPen(Qt::black);
    painter.setFont(m_boldFont);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, m_text);
}

void CFlashWnd::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timer.timerId()) return QWidget::timerEvent(event);
    if (m_counter < 0) return;
    // Painted before the counter is raised, so with a count of 3 the ticks paint the message
    // colour, the alternate and the message colour, and the third then hides the window.
    repaint();
    ++m_counter;
    // A count of 0 or less ends a message at its first period.
    if (m_counter >= m_flashCount()) {
        m_counter = -1;
        hide();
    }
}
