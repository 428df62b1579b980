/*
 * Draws board page pictures into pixmaps and shows them in two kinds of widget. Each widget looks
 * up a BoardPagePicture, by id or by name, and passes it to RenderBoardPagePicture with its own
 * fixed size, so both share the same drawing code. The label skips an id it already shows, while
 * the button redraws on every call.
 */
#include "uidrivers/pages/PagePicture.h"

#include <QPainter>

#include "uidrivers/pages/core/BoardPagePictures.h"

namespace {

const QColor kFrame(0x40, 0x40, 0x40);
const QColor kDiagram(0xF0, 0xF4, 0xFF);
const QColor kInvalid(0xC0, 0x00, 0x00);

void DrawDiagram(QPainter& painter, const QRect& area, const BoardPagePicture& picture)
{
    painter.fillRect(area, kDiagram);
    QFont font = painter.font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    painter.setFont(font);
    // Title and detail share this rectangle, one aligned to its top and one to its bottom, so long
    // texts can meet in the middle.
    const QRect inner = area.adjusted(3, 3, -3, -3);
    painter.drawText(inner, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, QString::fromUtf8(picture.title));
    painter.drawText(inner, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap, QString::fromUtf8(picture.detail));
}

void DrawInvalid(QPainter& painter, const QRect& area)
{
    painter.setPen(QPen(kInvalid, 2));
    painter.drawLine(area.topLeft(), area.bottomRight());
    painter.drawLine(area.topRight(), area.bottomLeft());
}

}  // namespace

QPixmap RenderBoardPagePicture(const BoardPagePicture* picture, QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    // A one-pixel outline covers one pixel more than the rectangle's size each way. A 120 x 72
    // pixmap therefore gets an area of 119 x 71, and the right and bottom edges stay inside.
    const QRect area(QPoint(0, 0), size - QSize(1, 1));
    if (picture && picture->style == PictureStyle::Diagram) DrawDiagram(painter, area, *picture);
    if (picture && picture->style == PictureStyle::Invalid) DrawInvalid(painter, area);
    // The frame comes last, so it lies over the diagram's fill and the ends of the cross.
    painter.setPen(kFrame);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area);
    return pixmap;
}

CPagePicture::CPagePicture(QWidget* parent) : QLabel(parent)
{
    setFixedSize(PictureSize());
}

void CPagePicture::SetPicture(uint32_t id)
{
    // On a new label, id 0 equals the initial m_picture, so setting it draws nothing.
    if (id == m_picture) return;
    m_picture = id;
    setPixmap(RenderBoardPagePicture(FindBoardPagePicture(id), PictureSize()));
}

// As the old bitmap buttons did, the caption names the picture of the
// button's up state: "Ch1" shows "CH1U".
CBitmapButton::CBitmapButton(const QString& caption, QWidget* parent)
    : QPushButton(parent), m_name(caption.toUpper().toStdString() + "U")
{
    setIconSize(PictureSize());
    setFixedSize(PictureSize() + QSize(8, 8));
}

void CBitmapButton::LoadDefaultBitmap()
{
    m_bitmap = 0;
    ShowPicture(FindBoardPagePicture(m_name.c_str()));
}

void CBitmapButton::LoadBitmap(uint32_t id)
{
    m_bitmap = id;
    ShowPicture(FindBoardPagePicture(id));
}

void CBitmapButton::ShowPicture(const BoardPagePicture* picture)
{
    setIcon(QIcon(RenderBoardPagePicture(picture, PictureSize())));
    update();
}
