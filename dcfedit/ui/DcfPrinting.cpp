/*
 * Prints a report by asking the document for its page count and then for the layout of each page,
 * which is drawn with a painter scaled to tenths of a millimetre. RunPrintCommand only settles
 * which printer is used, by dialog or preview, and leaves the drawing to the function it is given.
 */
#include "dcfedit/ui/DcfPrinting.h"

#include "platform/qt/QorHeader.h"

#include <QFont>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "dcfedit/core/DcfDoc.h"

namespace {

constexpr int kBodyHeight = 30;   // "Courier", 3 mm
constexpr int kTitleHeight = 60;  // "Arial", 6 mm
// In drawing units this is 10 m, so a text does not reach the end of its box.
constexpr int kTextWidth = 100000;

QFont FontOf(const char* face, int height)
{
    QFont font(face);
    // The painter is scaled to 0.1 mm, so a pixel size of 30 means 3 mm on paper at any
    // resolution.
    font.setPixelSize(height);
    return font;
}

void DrawLayout(QPainter& painter, const ReportPageLayout& layout)
{
    const QFont body = FontOf("Courier", kBodyHeight);
    const QFont title = FontOf("Arial", kTitleHeight);
    painter.setPen(Qt::black);
    // QPainter's y grows downwards, so the sign is turned: a line at y -500 lands 50 mm below the
    // top.
    for (const ReportPageLayout::Line& line : layout.lines) painter.drawLine(line.x1, -line.y, line.x2, -line.y);
    for (const ReportPageLayout::Text& text : layout.texts) {
        painter.setFont(text.title ? title : body);
        const int height = text.title ? kTitleHeight : kBodyHeight;
        // Texts hang below their point; a title is centred on it.
        const QRect box = text.title ? QRect(text.x - kTextWidth / 2, -text.y, kTextWidth, height)
                                     : QRect(text.x, -text.y, kTextWidth, height);
        painter.drawText(box, (text.title ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop,
                         QString::fromStdString(text.text));
    }
}

}  // namespace

// At 508 dots per inch the scale is 2, and a 30 unit font comes out 60 dots high.
void SetLowMetricMapping(QPainter& painter, int dotsPerInch)
{
    // 254 tenths of a millimetre to the inch; the drawings give y upwards
    // as negative numbers, which the callers turn round.
    const qreal scale = dotsPerInch / 254.0;
    painter.scale(scale, scale);
}

bool PrintDcfReport(CDcfDoc& document, QPrinter& printer)
{
    const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    // Fractions of a millimetre are dropped: Letter paper, 215.9 by 279.4, becomes 215 by 279. The
    // page count and the layout get the same height, so that they divide the report alike.
    const int width = static_cast<int>(paper.width());
    const int height = static_cast<int>(paper.height());
    const int pages = document.CountReportPages(height);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    SetLowMetricMapping(painter, printer.resolution());
    for (int page = 1; page <= pages; ++page) {
        // The painter already starts on a first page; a call before page 1 would put out a blank
        // sheet.
        if (page > 1) printer.newPage();
        DrawLayout(painter, document.LayoutReportPage(page, width, height));
    }
    return painter.end();
}

void RunPrintCommand(QWidget* parent, bool preview, const std::function<void(QPrinter&)>& print)
{
    QPrinter printer;
    if (preview) {
        QPrintPreviewDialog dialog(&printer, parent);
        // The preview asks for its pages whenever it needs them, so print may run more than once.
        // Holding it by reference works because exec returns before print goes out of scope.
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&print](QPrinter* shown) { print(*shown); });
        dialog.exec();
        return;
    }
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted) print(printer);
}
