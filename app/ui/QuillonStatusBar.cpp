/*
 * Shows status texts in two labels and lays a flash window over the second. Messages arrive in
 * OnMessage, which turns their text pointer into a QString and passes it to a pane or to the flash
 * window. The flash window is created at the first resize and from then on follows pane 1, both
 * from resizeEvent and through an event filter.
 */
#include "platform/qt/QorHeader.h"

#include "app/ui/QuillonStatusBar.h"

#include <QLabel>
#include <QResizeEvent>
#include <QStyle>

#include "app/AppStrings.h"
#include "app/core/QuillonApp.h"
#include "app/ui/FlashWnd.h"
#include "platform/qt/ControlId.h"

namespace {

QString TextOf(quillon::LParam lParam)
{
    // The pointer is read as zero-terminated UTF-8 and copied into the QString. A null pointer
    // gives an empty text, which clears a pane.
    const char* text = reinterpret_cast<const char*>(lParam);
    return text ? QString::fromUtf8(text) : QString();
}

}  // namespace

CQuillonStatusBar::CQuillonStatusBar(QWidget* parent, int flashTimeMs, std::function<int32_t()> flashCount)
    : QStatusBar(parent), m_flashTimeMs(flashTimeMs), m_flashCount(std::move(flashCount))
{
    quillon::SetControlId(this, IDC_STATUS_BAR);
    for (QLabel*& pane : m_panes) {
        pane = new QLabel(this);
        pane->setFrameShape(QFrame::StyledPanel);
        pane->setFrameShadow(QFrame::Sunken);
    }
    // The indicator's string only sets pane 1's first width.
    m_panes[1]->setMinimumWidth(fontMetrics().horizontalAdvance(QString::fromStdString(AppString(ID_INDICATOR_ERROR))));
    addWidget(m_panes[0]);
    // The stretch of 1 gives pane 1 the width that pane 0 leaves.
    addWidget(m_panes[1], 1);
    m_panes[1]->installEventFilter(this);
}

CQuillonStatusBar::~CQuillonStatusBar() = default;

QLabel* CQuillonStatusBar::GetPane(int pane) const { return pane == 0 || pane == 1 ? m_panes[pane] : nullptr; }

QString CQuillonStatusBar::GetPaneText(int pane) const
{
    QLabel* label = GetPane(pane);
    return label ? label->text() : QString();
}

void CQuillonStatusBar::SetPaneText(int pane, const QString& text)
{
    if (QLabel* label = GetPane(pane)) label->setText(text);
}

quillon::LResult CQuillonStatusBar::OnMessage(uint32_t msg, quillon::WParam wParam, quillon::LParam lParam)
{
    switch (msg) {
    case WM_SETSTATUSTEXT: SetPaneText(0, TextOf(lParam)); return 1;
    case WM_SETSTATUSTEXT2: SetPaneText(1, TextOf(lParam)); return 1;
    case WM_FLASHSTATUSTEXT:
        // Until the first sizing there is no flash window, and the message then counts as handled
        // without showing anything.
        if (m_flash) m_flash->Show(TextOf(lParam), wParam ? static_cast<uint32_t>(wParam) : FLASH_RED);
        return 1;
    default: return 0;
    }
}

void CQuillonStatusBar::resizeEvent(QResizeEvent* event)
{
    QStatusBar::resizeEvent(event);
    LayOutPanes();
}

// Pane 0 takes half of the bar beside the size grip; pane 1 the rest, with
// the flash window over it.
void CQuillonStatusBar::LayOutPanes()
{
    const int thumb = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // A bar 800 wide with a scroll bar extent of 16 gives pane 0 (800 - 16) / 2 = 392. The lower
    // bound keeps a bar narrower than the extent from asking for a negative width.
    m_panes[0]->setFixedWidth(std::max(0, (width() - thumb) / 2));
    if (!m_flash) {
        m_flash = new CFlashWnd(this, font(), m_flashTimeMs, m_flashCount);
        m_panes[1]->clear();
    }
    m_flash->setGeometry(m_panes[1]->geometry());
}

bool CQuillonStatusBar::eventFilter(QObject* watched, QEvent* event)
{
    const bool moved = event->type() == QEvent::Resize || event->type() == QEvent::Move;
    // The bar's layout can move pane 1 after LayOutPanes has read its geometry, so the overlay is
    // realigned here. The event still goes on to the base class.
    if (watched == m_panes[1] && moved && m_flash) m_flash->setGeometry(m_panes[1]->geometry());
    return QStatusBar::eventFilter(watched, event);
}
