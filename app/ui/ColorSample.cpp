/*
 * Paints one colour inside a one-pixel frame; SetColor only stores the value and asks for a
 * repaint, which paintEvent does later.
 */
#include "app/ui/ColorSample.h"

#include <QPainter>

#include "platform/qt/Colors.h"

CColorSample::CColorSample(QWidget* parent) : QWidget(parent) { setMinimumSize(24, 16); }

void CColorSample::SetColor(uint32_t color)
{
    m_color = color;
    update();
}

void CColorSample::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = rect();
    const QColor light(Qt::white), shadow(0x80, 0x80, 0x80);
    // One pixel short, leaving the corner to the shadow: at width 24 the light covers columns 0 to
    // 22 and the shadow column 23.
    painter.fillRect(area.left(), area.top(), area.width() - 1, 1, light);
    painter.fillRect(area.left(), area.top(), 1, area.height() - 1, light);
    painter.fillRect(area.left(), area.bottom(), area.width(), 1, shadow);
    painter.fillRect(area.right(), area.top(), 1, area.height(), shadow);
    painter.fillRect(area.adjusted(1, 1, -1, -1), quillon::ToQColor(m_color));
}
