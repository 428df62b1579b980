#pragma once
// What the image views compute without a toolkit: the texts of the status
// panes (child area, pixel under the cursor, frame rate), the pixel text of
// the "As Pixels" view, the cells a scrolled view shows, the child-area
// rectangle the mouse drew, the synchronisation watch of a running grab and
// the printed page.

#include <cstdint>
#include <string>

#include "app/core/ImageDoc.h"

class CSystem;

// Characters of one pixel's text: two hexadecimal digits a byte of each
// band (red, green, blue), then a blank; 3, 5, 7 and 13 for one or three
// bands of 8 or 16 bits.
int32_t PixelTextWidth(int32_t bands, int32_t bits);
// The text of the cached pixels [firstColumn, lastColumn) of a row.
std::string PixelRowText(const CImageDoc& document, int32_t row, int32_t firstColumn, int32_t lastColumn);

// "x,y=V" or "x,y=R:G:B" in hexadecimal; empty outside the image.
std::string PixelReadoutText(const CImageDoc& document, int32_t x, int32_t y);
// "x,y WxH (bands*bits Bits)" of the child area.
std::string ChildAreaText(const CImageDoc& document);
// "12.34 fps", or "n/a" on a Fennix board that does not grab over PCI.
std::string FrameRateText(CImageDoc& document);

// A 16-bit image shown without 16-to-8 display is twice as wide on screen.
int32_t DisplayWidthFactor(int32_t bits, bool display16To8);

// The cells [first, last) of size cell that the span [from, to) of a view
// shows, of count cells.
struct CellRange {
    int32_t first = 0;
    int32_t last = 0;
};
CellRange VisibleCells(int32_t from, int32_t to, int32_t cell, int32_t count);
// A scroll position during thumb tracking, on a cell boundary.
int32_t CellAlignedPosition(int32_t position, int32_t cell);

// The rectangle with its corners in order.
ImageRect NormalizeRect(const ImageRect& rect);
// A rectangle drawn with the mouse, corners in any order, as a rectangle
// inside the image (0, 0, sizeX, sizeY).
ImageRect ClipToImage(const ImageRect& drawn, int32_t sizeX, int32_t sizeY);

// The synchronisation watch of a display view during a grab: a grab whose
// frames stop (without triggers) has lost its camera's synchronisation; the
// frames coming back restore it.
class CSyncWatch {
public:
    enum class Change { None, Lost, Restored };
    struct Input {
        bool grabbing = false;
        bool watchedSystem = false;  // see IsSyncWatchedSystem
        float frameRate = 0;
        bool triggerSource = false;  // the digitizer waits for triggers
    };

    // A grab starts: the next timer message is not looked at.
    void Restart() { m_ticks = 0; }
    // Every timer message of the view; the watch runs on timer 1 only.
    Change OnTimer(bool timer1, const Input& input);
    bool IsSynchronized() const { return m_synchronized; }
    void SetSynchronized(bool on) { m_synchronized = on; }

private:
    uint32_t m_ticks = 0;
    bool m_synchronized = true;
};

// Boards whose frame rate tells their synchronisation: not the Fennix, not
// the Tarsel-II, not the boards of "vemra.inf".
bool IsSyncWatchedSystem(const CSystem* system);

// The child-area tracker: where a point lies on the rectangle (its eight
// handles of the given half size, drawn inside it), and the rectangle a
// drag from there gives.
enum class TrackerHit { None, Inside, Left, Top, Right, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };
TrackerHit HitTestTracker(const ImageRect& rect, int32_t x, int32_t y, int32_t handleSize);
// Corners in any order: ClipToImage puts them right.
ImageRect DragTracker(const ImageRect& start, TrackerHit hit, int32_t dx, int32_t dy);
