/*
 * Draws a status bar whose right pane holds three lamps, lit according to the state given to
 * SetState. A new state only schedules a repaint; the pane then reads the state back from the bar,
 * works out the positions from its current size and picks each colour, so neither positions nor
 * colours are stored.
 */
#include "dcfedit/ui/DcfStatusBar.h"

#include <QLabel>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

#include "engine/EngineConstants.h"
#include "platform/qt/Colors.h"
#include "platform/qt/ControlId.h"

namespace {

struct Lamp {
    int32_t state;
    uint32_t lit;
    uint32_t unlit;
};
// An entry's index is also its lamp's place, counted from the left.
constexpr Lamp kLamps[] = {
    {DCF_STATE_VALID, 0x00FF00, 0x008000},
    {DCF_STATE_ERRORS, 0x00FFFF, 0x008080},
    {DCF_STATE_OTHER_PAGE, 0x0000FF, 0x000080},
};

// The owner-drawn pane of the lamps.
class LampPane : public QWidget {
public:
    explicit LampPane(const CDcfStatusBar& bar, QWidget* parent) : QWidget(parent), m_bar(bar) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const DcfLampGeometry lamps = ComputeLampGeometry(0, 0, width(), height());
        for (int i = 0; i < 3; ++i)
            CDcfStatusBar::DrawLamp(lamps.x[static_cast<size_t>(i)], lamps.y, lamps.radius,
                                    LampColour(i, m_bar.GetState()), painter);
    }

private:
    // The bar is also the pane's parent; its state is read at each paint.
    const CDcfStatusBar& m_bar;
};

}  // namespace

DcfLampGeometry ComputeLampGeometry(int left, int top, int width, int height)
{
    DcfLampGeometry geometry;
    // The radius is held to an eighth of the width, so three lamps leave room for four equal gaps.
    // A pane of 200 by 20 gives radius 10, gap (200 - 60) / 4 = 35 and centres at x 45, 100 and
    // 155.
    geometry.radius = std::min(height, width / 4) / 2;
    const int gap = (width - 6 * geometry.radius) / 4;
    geometry.y = top + height / 2;
    for (size_t i = 0; i < geometry.x.size(); ++i)
        geometry.x[i] = left + gap + geometry.radius + static_cast<int>(i) * (2 * geometry.radius + gap);
    return geometry;
}

// The lamp must be 0 to 2, as it indexes the table directly. A state found in no entry leaves all
// three lamps unlit.
uint32_t LampColour(int lamp, int32_t state)
{
    const Lamp& entry = kLamps[lamp];
    return entry.state == state ? entry.lit : entry.unlit;
}

CDcfStatusBar::CDcfStatusBar(QWidget* parent)
    : QStatusBar(parent), m_systemPane(new QLabel(this)), m_lampPane(new LampPane(*this, this)), m_state(DCF_STATE_VALID)
{
    quillon::SetControlId(this, kControlId);
    setSizeGripEnabled(false);
    addWidget(m_systemPane, 1);
    addPermanentWidget(m_lampPane);
    m_lampPane->setMinimumHeight(fontMetrics().height());
}

CDcfStatusBar::~CDcfStatusBar() = default;

void CDcfStatusBar::SetState(int32_t state)
{
    // The bar starts as DCF_STATE_VALID, so a first call with that state changes nothing.
    if (state == m_state) return;
    m_state = state;
    m_lampPane->update();
}

void CDcfStatusBar::resizeEvent(QResizeEvent* event)
{
    // The lamps take a fifth of the bar, which spans the frame.
    m_lampPane->setFixedWidth(event->size().width() / 5);
    QStatusBar::resizeEvent(event);
}

void CDcfStatusBar::DrawLamp(int x, int y, int radius, uint32_t colour, QPainter& painter)
{
    painter.save();
    const QRect circle(x - radius, y - radius, 2 * radius, 2 * radius);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::white);
    // Drawn first and one pixel down and right, the white circle is then covered by the lamp
    // except for an edge at the lower right.
    painter.drawEllipse(circle.translated(1, 1));
    painter.setPen(Qt::black);
    painter.setBrush(quillon::ToQColor(colour));
    painter.drawEllipse(circle);
    // The highlight: an arc in the lamp's upper left, from the square's
    // top-right corner round to the middle of its bottom side.
    const int e = std::max(1, 2 * radius / 4);
    painter.setPen(Qt::white);
    painter.setBrush(Qt::white);
    // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock: 45 degrees
    // plus a span of 225 ends at 270, straight down. For radius 10, e is 5 and the square's corner
    // lies 5 left of and 5 above the centre.
    painter.drawArc(QRect(x + e - radius, y + e - radius, e, e), 45 * 16, 225 * 16);
    painter.restore();
}
