/*
 * Turns the state of an image document into the texts the views show, and does the arithmetic of
 * scrolling, hit-testing and dragging. The text functions read the document at every call and keep
 * nothing of it. For the child area, HitTestTracker names the part of the rectangle under the
 * mouse, DragTracker moves the edges belonging to that part, and ClipToImage orders and bounds the
 * result. CSyncWatch alone carries state from one call to the next: it turns a series of frame
 * rates into single notices of loss and return.
 */
#include "app/core/ImageViewModel.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "app/AppStrings.h"
#include "app/core/System.h"
#include "platform/Format.h"

namespace {

constexpr uint32_t kChildAreaFormatId = 1424;
constexpr int32_t kFennix = Q_SYSTEM_FENNIX_TYPE;
constexpr int32_t kTarselII = Q_SYSTEM_TARSEL_II_TYPE;
constexpr const char* kUnwatchedInfofile = "vemra.inf";
constexpr int32_t kBands[] = {Q_RED, Q_GREEN, Q_BLUE};

// "00" to "FF".
const std::array<std::string, 256>& HexBytes()
{
    static const std::array<std::string, 256> table = [] {
        std::array<std::string, 256> made;
        const char* digits = "0123456789ABCDEF";
        for (int i = 0; i < 256; ++i) made[i] = {digits[i >> 4], digits[i & 15]};
        return made;
    }();
    return table;
}

void AppendSample(std::string& text, uint32_t value, int32_t bytes)
{
    // The highest byte comes first, and bits above the given bytes are dropped: 0x1A3 gives "01A3"
    // in two bytes and "A3" in one.
    for (int32_t byte = bytes - 1; byte >= 0; --byte) text += HexBytes()[(value >> (8 * byte)) & 0xFF];
}

}  // namespace

int32_t PixelTextWidth(int32_t bands, int32_t bits) { return std::max(bands, 1) * SampleBytes(bits) * 2 + 1; }

std::string PixelRowText(const CImageDoc& document, int32_t row, int32_t firstColumn, int32_t lastColumn)
{
    // kBands has three entries, so a larger band count must not reach the loop below.
    const int32_t bands = std::clamp(document.GetBandCount(), 1, 3);
    const int32_t bytes = SampleBytes(document.GetBitDepth());
    std::string text;
    // The max keeps a reversed span from becoming a huge size_t; such a span gives an empty text.
    text.reserve(static_cast<size_t>(std::max(lastColumn - firstColumn, 0)) * PixelTextWidth(bands, document.GetBitDepth()));
    for (int32_t column = firstColumn; column < lastColumn; ++column) {
        for (int32_t band = 0; band < bands; ++band)
            AppendSample(text, document.GetCachedPixel(column, row, kBands[band]), bytes);
        // The blank follows the last pixel too, so every pixel takes exactly PixelTextWidth
        // characters.
        text += ' ';
    }
    return text;
}

std::string PixelReadoutText(const CImageDoc& document, int32_t x, int32_t y)
{
    int32_t sizeX = 0;
    int32_t sizeY = 0;
    document.GetImageSize(sizeX, sizeY);
    // Tested before any GetPixel, so a position beside the image never asks for a pixel.
    if (x < 0 || y < 0 || x >= sizeX || y >= sizeY) return {};
    if (document.GetBandCount() == 1) return quillon::Format("%d,%d=%lX", x, y, document.GetPixel(x, y, Q_RED));
    return quillon::Format("%d,%d=%lX:%lX:%lX", x, y, document.GetPixel(x, y, Q_RED), document.GetPixel(x, y, Q_GREEN),
                           document.GetPixel(x, y, Q_BLUE));
}

std::string ChildAreaText(const CImageDoc& document)
{
    const ImageRect rect = document.GetChildRect();
    return quillon::Format(AppString(kChildAreaFormatId), rect.left, rect.top, rect.Width(), rect.Height(),
                           document.GetBandCount(), document.GetBitDepth());
}

std::string FrameRateText(CImageDoc& document)
{
    const CSystem* system = document.GetAttachedSystem();
    if (system && system->GetBoardKind() == kFennix) {
        const QID digitizer = system->GetDigitizerId();
        // A system without a digitizer reads "n/a" as well; the order of the tests keeps a null id
        // out of the inquiry.
        if (!digitizer || QdigInquire(digitizer, Q_GRAB_PATH_OVERRIDE_DCF, nullptr) != Q_GRAB_PATH_PCI) return "n/a";
    }
    return quillon::Format("%.2f fps", document.GetFrameRate());
}

int32_t DisplayWidthFactor(int32_t bits, bool display16To8) { return bits > 8 && bits <= 16 && !display16To8 ? 2 : 1; }

CellRange VisibleCells(int32_t from, int32_t to, int32_t cell, int32_t count)
{
    if (cell <= 0) return {};
    CellRange range;
    // With cells of 10, a span from 25 to 95 starts in cell 2 and ends before cell 10; a count of
    // 8 cuts that to [2, 8).
    range.first = std::clamp(from / cell, 0, count);
    // The lower bound is first, so a span beyond the last cell gives an empty range, not a
    // reversed one.
    range.last = std::clamp(to / cell + 1, range.first, count);
    return range;
}

// Rounds towards zero: 37 with cells of 10 gives 30. A cell of 0 must not reach the remainder.
int32_t CellAlignedPosition(int32_t position, int32_t cell) { return cell > 1 ? position - position % cell : position; }

ImageRect NormalizeRect(const ImageRect& rect)
{
    return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
            std::max(rect.top, rect.bottom)};
}

ImageRect ClipToImage(const ImageRect& drawn, int32_t sizeX, int32_t sizeY)
{
    // Ordered before clamping; a rectangle wholly beside the image then shrinks to no width or
    // height at its border.
    const ImageRect rect = NormalizeRect(drawn);
    return {std::clamp(rect.left, 0, sizeX), std::clamp(rect.top, 0, sizeY), std::clamp(rect.right, 0, sizeX),
            std::clamp(rect.bottom, 0, sizeY)};
}

CSyncWatch::Change CSyncWatch::OnTimer(bool timer1, const Input& input)
{
    // Decided before the count goes up. Messages of other timers count too, so any first message
    // after Restart uses up the skipped turn.
    const bool look = timer1 && m_ticks != 0;
    ++m_ticks;
    if (!look || !input.grabbing || !input.watchedSystem) return Change::None;
    // m_synchronized makes each change reported once, however long the frames stay away. With a
    // trigger source, a rate of 0 is no loss.
    if (input.frameRate == 0 && m_synchronized && !input.triggerSource) {
        m_synchronized = false;
        return Change::Lost;
    }
    if (input.frameRate != 0 && !m_synchronized) {
        m_synchronized = true;
        return Change::Restored;
    }
    return Change::None;
}

bool IsSyncWatchedSystem(const CSystem* system)
{
    if (!system) return false;
    const int32_t kind = system->GetBoardKind();
    return kind != kFennix && kind != kTarselII && system->GetInfofileName() != kUnwatchedInfofile;
}

TrackerHit HitTestTracker(const ImageRect& rect, int32_t x, int32_t y, int32_t handleSize)
{
    const ImageRect r = NormalizeRect(rect);
    const int32_t midX = (r.left + r.right) / 2;
    const int32_t midY = (r.top + r.bottom) / 2;
    struct Handle {
        int32_t x, y;
        TrackerHit hit;
    };
    const Handle handles[] = {
        {r.left, r.top, TrackerHit::TopLeft},     {r.right, r.top, TrackerHit::TopRight},
        {r.left, r.bottom, TrackerHit::BottomLeft}, {r.right, r.bottom, TrackerHit::BottomRight},
        {midX, r.top, TrackerHit::Top},           {midX, r.bottom, TrackerHit::Bottom},
        {r.left, midY, TrackerHit::Left},         {r.right, midY, TrackerHit::Right},
    };
    // Corners stand first in the table, so they win where the handles of a small rectangle
    // overlap. Each handle also catches points up to handleSize outside the edge it is centred on.
    for (const Handle& handle : handles) {
        if (std::abs(x - handle.x) <= handleSize && std::abs(y - handle.y) <= handleSize) return handle.hit;
    }
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom ? TrackerHit::Inside : TrackerHit::None;
}

ImageRect DragTracker(const ImageRect& start, TrackerHit hit, int32_t dx, int32_t dy)
{
    ImageRect rect = NormalizeRect(start);
    const bool left = hit == TrackerHit::Left || hit == TrackerHit::TopLeft || hit == TrackerHit::BottomLeft;
    const bool right = hit == TrackerHit::Right || hit == TrackerHit::TopRight || hit == TrackerHit::BottomRight;
    const bool top = hit == TrackerHit::Top || hit == TrackerHit::TopLeft || hit == TrackerHit::TopRight;
    const bool bottom = hit == TrackerHit::Bottom || hit == TrackerHit::BottomLeft || hit == TrackerHit::BottomRight;
    const bool inside = hit == TrackerHit::Inside;
    // Inside moves all four edges and so keeps the size. A single edge may pass its opposite: left
    // 10 moved by 15 lies beyond right 20.
    if (left || inside) rect.left += dx;
    if (right || inside) rect.right += dx;
    if (top || inside) rect.top += dy;
    if (bottom || inside) rect.bottom += dy;
    return rect;
}
