/*
 * Draws a document's listing as text, on screen and on a printer, both through DrawLine. The
 * listing is not stored: GetListing builds it afresh for each paint and each print, so an update
 * needs only to repaint the viewport. Painting also measures, raising the line height and setting
 * the scroll range from the height it reached. Printing derives its line height from that measured
 * value, and computes the registers before it fetches the listing.
 */
#include "dcfedit/ui/DcfTextView.h"

#include "platform/qt/QorHeader.h"

#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>

#include <algorithm>

#include "app/core/QuillonCommandLineInfo.h"
#include "dcfedit/core/DcfDoc.h"
#include "dcfedit/ui/DcfPrinting.h"
#include "dcfedit/ui/DcfStateFrame.h"
#include "dcfedit/ui/DcfView.h"
#include "engine/EngineStrings.h"
#include "platform/qt/Colors.h"
#include "platform/qt/MessageBox.h"

namespace {

constexpr uint32_t kComputeFailedId = 2668;  // "Error occurred while computing register values."
constexpr uint32_t kRed = 0x0000FF;
constexpr int kPrintFontHeight = 35;         // "Courier", 3.5 mm
constexpr int kLowMetricPerInch = 254;

// Draws one line at its baseline-free top y; x in the device's units.
void DrawLine(QPainter& painter, const DcfListingLine& line, int left, int top, int lineHeight,
              const std::function<int(int)>& toDevice)
{
    const QPen old = painter.pen();
    // Red holds for this line alone; the old pen is put back at the end, or the lines after it
    // would be red too.
    if (line.manuallyAltered) painter.setPen(quillon::ToQColor(kRed));
    // Cell positions are in 0.1 mm. On screen toDevice turns them into pixels; in print the
    // painter is already scaled, so they pass through unchanged.
    for (const DcfListingCell& cell : line.cells)
        painter.drawText(QRect(left + toDevice(DCF_LISTING_LEFT + cell.x), top, 1 << 20, lineHeight),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QString::fromStdString(cell.text));
    painter.setPen(old);
}

}  // namespace

// The switch is read once, here, and holds for each listing this view builds.
CDcfTextView::CDcfTextView() : m_bDevMode(IsDevModeSwitch())
{
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    viewport()->setBackgroundRole(QPalette::Base);
    setFocusPolicy(Qt::StrongFocus);
}

CDcfTextView::~CDcfTextView() = default;

CDcfDoc* CDcfTextView::GetDcfDocument() const
{
    return dynamic_cast<CDcfDoc*>(GetDocument());
}

std::vector<DcfListingSection> CDcfTextView::GetListing() const
{
    // The result is a fresh list on each call, so a caller whose steps must agree with one another
    // keeps one result, as PrintListing does.
    CDcfDoc* document = GetDcfDocument();
    CGenParamHandler* engine = document ? document->GetHandler() : nullptr;
    return engine ? BuildDcfListing(*engine, m_bDevMode, ListingTimeNow()) : std::vector<DcfListingSection>();
}

// Painting ------------------------------------------------------------------

void CDcfTextView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setFont(font());
    // 1.2 times the height of a text, kept at the largest measured.
    m_nLineHeight = std::max(m_nLineHeight, static_cast<int>(painter.fontMetrics().height() * 1.2));
    const int dpi = logicalDpiX();
    // Multiplying before dividing keeps small offsets: at 96 dpi, 254 units become 96 pixels and
    // 10 units become 3.
    const auto toDevice = [dpi](int units) { return units * dpi / kLowMetricPerInch; };
    const int left = -horizontalScrollBar()->value();
    // Drawing starts above the viewport by the scrolled distance, and the whole listing is walked,
    // because its full height is needed below.
    int y = -verticalScrollBar()->value();
    for (const DcfListingSection& section : GetListing()) {
        for (const DcfListingLine& line : section.lines) {
            DrawLine(painter, line, left, y, m_nLineHeight, toDevice);
            y += m_nLineHeight;
        }
        // A blank line follows each section that has lines; an empty section takes no space.
        if (!section.lines.empty()) y += m_nLineHeight;
    }
    // Adding the scroll value back gives the height of the whole text: scrolled by 300, y runs
    // from -300 to 700 for a text 1000 high.
    UpdateScrollSizes(y + verticalScrollBar()->value());
}

void CDcfTextView::UpdateScrollSizes(int totalHeight)
{
    // This runs in every paint, so the bar is left alone unless the text height or the viewport
    // height has changed.
    if (totalHeight == m_nTotalHeight && verticalScrollBar()->pageStep() == viewport()->height()) return;
    m_nTotalHeight = totalHeight;
    QScrollBar* bar = verticalScrollBar();
    // A text that fits the viewport gives the range 0 to 0, with nothing to scroll.
    bar->setRange(0, std::max(0, totalHeight - viewport()->height()));
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(std::max(1, m_nLineHeight));
}

void CDcfTextView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // No text has the height -1, so the next paint is sure to set the scroll range again.
    m_nTotalHeight = -1;
    viewport()->update();
}

void CDcfTextView::keyPressEvent(QKeyEvent* event)
{
    QScrollBar* bar = verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_PageUp: bar->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case Qt::Key_PageDown: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case Qt::Key_End: bar->triggerAction(QAbstractSlider::SliderToMaximum); break;
    case Qt::Key_Home: bar->triggerAction(QAbstractSlider::SliderToMinimum); break;
    case Qt::Key_Up: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Down: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    // Only keys not handled above reach the base class.
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
}

// Updates -------------------------------------------------------------------

void CDcfTextView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    UpdateFrameDCFState(*this);
}

// An update without a hint object repaints unless this view sent it. A hint of another class is
// ignored, and a CDcfUpdateHint acts only through its flags, whoever sent it.
void CDcfTextView::OnUpdate(CView* sender, intptr_t, CUpdateHint* hintObject)
{
    auto* hint = dynamic_cast<CDcfUpdateHint*>(hintObject);
    if (!hintObject) {
        // A page's edit in another view (or the document's own change).
        if (sender != this) viewport()->update();
        return;
    }
    if (!hint) return;
    if (hint->stateChanged) UpdateFrameDCFState(*this);
    if (hint->registersRecomputed) viewport()->update();
}

quillon::LResult CDcfTextView::OnMessage(uint32_t msg, quillon::WParam, quillon::LParam lParam)
{
    // The result is 1 only when the document showed its menu.
    if (msg != WM_CONTEXTMENU) return 0;
    CDcfDoc* document = GetDcfDocument();
    return document && document->ShowContextMenu(quillon::PointX(lParam), quillon::PointY(lParam)) ? 1 : 0;
}

void CDcfTextView::contextMenuEvent(QContextMenuEvent* event)
{
    // The event is passed on as a message; OnMessage is where this view answers WM_CONTEXTMENU.
    quillon::SendContextMenuMessage(*this, this, *event);
}

// Printing ------------------------------------------------------------------

int CDcfTextView::PrintLineHeight() const
{
    // Before any paint on screen a line is 1.2 times the printing font.
    if (m_nLineHeight <= 0) return kPrintFontHeight * 12 / 10;
    // A screen line of 20 pixels at 96 dpi becomes 20 * 254 / 96 = 52 units, or 5.2 mm. The result
    // is at least 1 because PrintListing divides by it.
    return std::max(1, m_nLineHeight * kLowMetricPerInch / std::max(1, logicalDpiY()));
}

bool CDcfTextView::PrintListing(QPrinter& printer)
{
    CDcfDoc* document = GetDcfDocument();
    // This comes before GetListing so that the printed listing is built after the computation. A
    // missing document ends in the same message box.
    if (!document || !document->ComputeRegisters(false, true)) {
        quillon::MessageBox(EngineString(kComputeFailedId), {}, quillon::BoxButtons::Ok, quillon::BoxIcon::Error);
        return false;
    }
    // Placing, counting and drawing all use this one list, since places is indexed by its section
    // and line numbers.
    const std::vector<DcfListingSection> sections = GetListing();
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    // Millimetres times ten give the painter's units.
    const int width = static_cast<int>(area.width() * 10), height = static_cast<int>(area.height() * 10);
    const int lineHeight = PrintLineHeight();
    // Only whole lines count: a height of 2770 with lines of 42 gives 65 rows.
    const int rows = height / lineHeight;
    const auto places = PlaceDcfListing(sections, rows);
    const int pages = CountDcfListingPages(sections, rows);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    SetLowMetricMapping(painter, printer.resolution());
    QFont courier("Courier");
    courier.setPixelSize(kPrintFontHeight);
    painter.setFont(courier);
    const auto same = [](int units) { return units; };
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) printer.newPage();
        // Each page goes through the whole listing and draws just the lines placed on it.
        for (size_t s = 0; s < sections.size(); ++s) {
            for (size_t l = 0; l < places[s].size(); ++l) {
                const DcfListingPlace& at = places[s][l];
                if (at.page != page) continue;
                // Column 0 starts at the left edge and column 1 at half the width, so at 950 for a
                // width of 1900.
                DrawLine(painter, sections[s].lines[l], at.column * width / 2, at.row * lineHeight, lineHeight, same);
            }
        }
    }
    return painter.end();
}

void CDcfTextView::OnFilePrint(uint32_t)
{
    RunPrintCommand(this, false, [this](QPrinter& printer) { PrintListing(printer); });
}

void CDcfTextView::OnFilePrintPreview(uint32_t)
{
    RunPrintCommand(this, true, [this](QPrinter& printer) { PrintListing(printer); });
}

bool CDcfTextView::OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info)
{
    using V = CDcfTextView;
    static const CommandEntry<V> kCommands[] = {
        OnCommand(ID_FILE_PRINT, &V::OnFilePrint),
        OnCommand(ID_FILE_PRINT_PREVIEW, &V::OnFilePrintPreview),
    };
    if (DispatchCommandMap(*this, kCommands, id, code, ui, info)) return true;
    return CView::OnCmdMsg(id, code, ui, info);
}
