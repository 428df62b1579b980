/*
 * Paints one page from a document's active buffer, which is copied as a bitmap block, turned into
 * a picture and laid out in tenths of a millimetre.
 */
#include "app/ui/ImagePrint.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>

#include "app/core/ImageDoc.h"
#include "app/ui/ImageDocumentUi.h"

namespace {

// In tenths of a millimetre from the top of the page.
constexpr int kTitleY = 100;
constexpr int kTitleHeight = 60;
constexpr int kLineY = 200;
constexpr int kLineInset = 100;
constexpr int kPictureTop = 300;

}  // namespace

bool PrintImage(CImageDoc& document, QPagedPaintDevice& device)
{
    std::vector<uint8_t> dib;
    if (!document.CopyActiveBufferAsDib(dib)) return false;
    const QImage picture = DibToImage(dib);
    if (picture.isNull()) return false;
    // The painter starts only after both early returns, so a failed copy does not begin a page.
    QPainter painter(&device);
    const int width = device.widthMM() * 10;
    const int height = device.heightMM() * 10;
    // A4 paper, 210 by 297 mm, becomes 2100 by 2970 units at any device resolution.
    painter.setWindow(0, 0, width, height);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, kPictureTop, width, height - kPictureTop), picture);
    painter.drawLine(kLineInset, kLineY, width - kLineInset, kLineY);
    QFont font("Arial");
    font.setPixelSize(kTitleHeight);
    painter.setFont(font);
    // The box runs from 40 to 160, so the title is centred on kTitleY.
    painter.drawText(QRect(0, kTitleY - kTitleHeight, width, 2 * kTitleHeight), Qt::AlignCenter, "Korvane Quillon Image");
    return true;
}
