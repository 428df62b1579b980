/*
 * Paints the image as a grid of text cells, one for each pixel. OnInitialUpdate derives the cell
 * size from the font, the band count and the bit depth, and the scroll sizes, the coordinate
 * conversions and the painting all rest on it. A paint finds the visible cells, loads them into
 * the document's pixel cache, draws them row by row and frees the cache.
 */
#include "app/ui/ImageTextView.h"

#include <QFontDatabase>
#include <QPainter>
#include <QScrollBar>

#include "platform/LogSink.h"

namespace {

constexpr const char* kNotResponding = "Cannot refresh window (system is not responding)";
constexpr int kTextOrigin = 10;

}  // namespace

CImageTextView::CImageTextView(QWidget* parent) : CImageView(parent)
{
    // Set before anything is measured: OnInitialUpdate and OnDraw both take this font.
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // While the thumb is dragged the text starts on a cell boundary.
    connect(horizontalScrollBar(), &QScrollBar::sliderMoved, this,
            [this](int position) { AlignToCell(horizontalScrollBar(), m_cellWidth, position); });
    connect(verticalScrollBar(), &QScrollBar::sliderMoved, this,
            [this](int position) { AlignToCell(verticalScrollBar(), m_cellHeight, position); });
}

void CImageTextView::AlignToCell(QScrollBar* bar, int cell, int position)
{
    const int aligned = CellAlignedPosition(position, cell);
    if (aligned != bar->value()) bar->setValue(aligned);
}

void CImageTextView::OnInitialUpdate()
{
    CImageDoc* document = GetImageDocument();
    if (!document) return;
    const QFontMetrics metrics(font());
    // A text width of 3 with a widest character of 8 pixels makes a cell of 24.
    m_cellWidth = PixelTextWidth(document->GetBandCount(), document->GetBitDepth()) * metrics.maxWidth();
    m_cellHeight = metrics.height();
    int32_t sizeX = 0;
    int32_t sizeY = 0;
    document->GetImageSize(sizeX, sizeY);
    // The empty page size makes UpdateScrollBars page by the visible area; a line step is one
    // cell.
    SetScrollSizes(QSize(sizeX * m_cellWidth, sizeY * m_cellHeight), QSize(), QSize(m_cellWidth, m_cellHeight));
    CImageView::OnInitialUpdate();
}

void CImageTextView::ClientToImage(QPoint& point) const
{
    const QPoint logical = point + GetScrollPosition();
    // With cells 24 wide, logical x 50 falls in column 2. The cell sizes start at 1, so the
    // division is defined even before OnInitialUpdate.
    point = QPoint(logical.x() / m_cellWidth, logical.y() / m_cellHeight);
}

void CImageTextView::ImageToLogical(QPoint& point) const
{
    point = QPoint(point.x() * m_cellWidth, point.y() * m_cellHeight);
}

void CImageTextView::OnDraw(QPainter& painter)
{
    const int bench = BenchStart();
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Base));
    painter.setFont(font());
    const int ascent = painter.fontMetrics().ascent();
    CImageDoc* document = GetImageDocument();
    // Tested before the cache is loaded, so no pixels are read from a system that does not
    // respond.
    if (!IsSystemResponding()) {
        painter.drawText(QPoint(kTextOrigin, kTextOrigin + ascent), kNotResponding);
    } else if (document) {
        int32_t sizeX = 0;
        int32_t sizeY = 0;
        document->GetImageSize(sizeX, sizeY);
        const QRect visible = viewport()->rect().translated(GetScrollPosition());
        // The far edge is left plus width, because QRect's right() is one pixel less.
        const CellRange columns = VisibleCells(visible.left(), visible.left() + visible.width(), m_cellWidth, sizeX);
        const CellRange rows = VisibleCells(visible.top(), visible.top() + visible.height(), m_cellHeight, sizeY);
        // The last row and column are exclusive, as in the loop below.
        document->LoadPixelCache(rows.first, columns.first, rows.last, columns.last);
        // Each row from the left of the first visible cell.
        const int x = columns.first * m_cellWidth - visible.left();
        for (int32_t row = rows.first; row < rows.last; ++row) {
            // The first row can start above the viewport: row 2 of 16-pixel cells at scroll
            // position 40 begins at -8. The ascent then moves from the cell's top to the baseline.
            const int y = row * m_cellHeight - visible.top() + ascent;
            painter.drawText(QPoint(x, y), QString::fromStdString(PixelRowText(*document, row, columns.first, columns.last)));
        }
        document->FreePixelCache();
    }
    BenchStop(bench, "CImageTextView::OnDraw()");
}

void CImageTextView::scrollContentsBy(int, int) { viewport()->update(); }
