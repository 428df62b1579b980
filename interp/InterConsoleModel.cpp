/*
 * Keeps the console screen as text and the waiting keys as codes. Writing changes cells and cursor
 * under m_screenMutex, gathers the span of touched rows, and then tells the view what to repaint
 * with that lock released. Keys pass from the window side to the interpreter through a bounded
 * queue under m_keyMutex, with m_keyChanged waking the waiters.
 */
#include "interp/InterConsoleModel.h"

#include <chrono>

namespace {

const std::string kBlankRow(kInterConsoleColumns, ' ');

}  // namespace

// Turns a screen row from 0 to 24 into its place in the ring; m_screenMutex must be held. With
// m_top at 3, row 24 is (3 + 24) % 25 = 2. The first call fills the rows, because the empty
// strings they start as have no cells to index.
std::string& CInterConsoleModel::Cell(int row)
{
    if (!m_initialized) {
        m_rows.fill(kBlankRow);
        m_initialized = true;
    }
    return m_rows[static_cast<size_t>((m_top + row) % kInterConsoleRows)];
}

void CInterConsoleModel::NewLine(bool& scrolled)
{
    m_column = 0;
    if (++m_row < kInterConsoleRows)
        return;
    // Scrolling moves no text. When m_top goes from 0 to 1, screen row 24 becomes ring row (1 +
    // 24) % 25 = 0, the old top row, which must be blanked because it still holds the text that
    // scrolled off.
    m_row = kInterConsoleRows - 1;
    m_top = (m_top + 1) % kInterConsoleRows;
    Cell(m_row) = kBlankRow;
    scrolled = true;
}

void CInterConsoleModel::PutChar(char c, int& firstRow, int& lastRow, bool& scrolled)
{
    auto touch = [&](int row) {
        firstRow = std::min(firstRow, row);
        lastRow = std::max(lastRow, row);
    };
    unsigned char u = static_cast<unsigned char>(c);
    switch (u) {
    case 7:
        // Write holds m_screenMutex here, so the view's Beep must not read the screen back.
        if (m_view)
            m_view->Beep();
        return;
    case 8:
        if (m_column == 0 && m_row == 0)
            return;
        if (m_column == 0) {
            m_column = kInterConsoleColumns - 1;
            --m_row;
        } else {
            --m_column;
        }
        Cell(m_row)[static_cast<size_t>(m_column)] = ' ';
        touch(m_row);
        return;
    case 9:
        // A tab writes at least one space: column 5 goes to 8, column 8 to 16. From column 79 the
        // space wraps to column 0, which also ends the loop.
        do {
            PutChar(' ', firstRow, lastRow, scrolled);
        } while (m_column % 8 != 0);
        return;
    case 10:
        NewLine(scrolled);
        return;
    case 13:
        m_column = 0;
        return;
    default:
        break;
    }
    if (u < 32 || u >= 128)
        return;
    Cell(m_row)[static_cast<size_t>(m_column)] = c;
    touch(m_row);
    // The wrap comes as soon as column 79 is filled, not with the next character.
    if (++m_column >= kInterConsoleColumns)
        NewLine(scrolled);
}

void CInterConsoleModel::Notify(int firstRow, int lastRow, bool scrolled)
{
    if (!m_view)
        return;
    int column, row;
    {
        // The cursor is copied under the lock and the view called without it, so the view may read
        // rows during the notice.
        std::lock_guard<std::mutex> lock(m_screenMutex);
        column = m_column;
        row = m_row;
    }
    if (scrolled)
        m_view->Invalidate(0, kInterConsoleRows - 1);
    else if (firstRow <= lastRow)
        m_view->Invalidate(firstRow, lastRow);
    m_view->PlaceCaret(column, row);
}

void CInterConsoleModel::Write(std::string_view text)
{
    // An empty span: text that changes no cell, such as a lone carriage return, repaints nothing.
    int firstRow = kInterConsoleRows, lastRow = -1;
    bool scrolled = false;
    {
        std::lock_guard<std::mutex> lock(m_screenMutex);
        for (char c : text)
            PutChar(c, firstRow, lastRow, scrolled);
    }
    Notify(firstRow, lastRow, scrolled);
}

void CInterConsoleModel::GotoXY(int column, int row)
{
    {
        std::lock_guard<std::mutex> lock(m_screenMutex);
        if (column >= 0 && column < kInterConsoleColumns)
            m_column = column;
        if (row >= 0 && row < kInterConsoleRows)
            m_row = row;
    }
    Notify(kInterConsoleRows, -1, false);
}

void CInterConsoleModel::WhereXY(int& column, int& row)
{
    std::lock_guard<std::mutex> lock(m_screenMutex);
    column = m_column;
    row = m_row;
}

void CInterConsoleModel::SetCursorHeight(int pixels)
{
    {
        std::lock_guard<std::mutex> lock(m_screenMutex);
        m_caretHeight = pixels;
    }
    if (m_view)
        m_view->SetCaretHeight(pixels);
}

int CInterConsoleModel::CaretHeight() const
{
    std::lock_guard<std::mutex> lock(m_screenMutex);
    return m_caretHeight;
}

void CInterConsoleModel::Clear()
{
    {
        std::lock_guard<std::mutex> lock(m_screenMutex);
        m_rows.fill(kBlankRow);
        m_initialized = true;
        m_top = m_column = m_row = 0;
    }
    Notify(0, kInterConsoleRows - 1, false);
}

void CInterConsoleModel::Quit()
{
    if (m_view)
        m_view->CommandWindow();
}

std::string CInterConsoleModel::Row(int row) const
{
    std::lock_guard<std::mutex> lock(m_screenMutex);
    // A const method cannot fill the ring, so a blank row is returned until something has filled
    // it.
    if (!m_initialized || row < 0 || row >= kInterConsoleRows)
        return kBlankRow;
    return m_rows[static_cast<size_t>((m_top + row) % kInterConsoleRows)];
}

int CInterConsoleModel::GetKey()
{
    std::unique_lock<std::mutex> lock(m_keyMutex);
    // Only a key ends this wait; a signal or pulse leaves the condition false.
    m_keyChanged.wait(lock, [&] { return !m_keys.empty(); });
    int code = m_keys.front();
    m_keys.pop_front();
    if (m_keys.empty())
        m_keySignal = false;
    return code;
}

bool CInterConsoleModel::KeyHit()
{
    std::lock_guard<std::mutex> lock(m_keyMutex);
    return !m_keys.empty();
}

bool CInterConsoleModel::WaitKeyAvailable(uint32_t timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_keyMutex);
    // Each wait compares the counter with its value at the start, so one pulse ends the waits in
    // progress and none begun later.
    uint64_t pulses = m_pulses;
    m_keyChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                          [&] { return !m_keys.empty() || m_keySignal || m_pulses != pulses; });
    // A key-down that queued nothing wakes one wait only.
    if (m_keys.empty())
        m_keySignal = false;
    return !m_keys.empty();
}

bool CInterConsoleModel::PutKey(int code)
{
    {
        std::lock_guard<std::mutex> lock(m_keyMutex);
        if (m_keys.size() < kKeyQueueSize) {
            m_keys.push_back(code);
            m_keySignal = true;
            m_keyChanged.notify_all();
            return true;
        }
    }
    if (m_view)
        m_view->Beep();
    return false;
}

void CInterConsoleModel::SignalKeyAvailable()
{
    std::lock_guard<std::mutex> lock(m_keyMutex);
    m_keySignal = true;
    m_keyChanged.notify_all();
}

void CInterConsoleModel::PulseKeyAvailable()
{
    std::lock_guard<std::mutex> lock(m_keyMutex);
    ++m_pulses;
    m_keyChanged.notify_all();
}

void CInterConsoleModel::SetFocus(bool focused)
{
    std::lock_guard<std::mutex> lock(m_keyMutex);
    m_focus = focused;
    // Gaining the focus ends waits as a pulse does; losing it does not.
    if (focused)
        ++m_pulses;
    m_keyChanged.notify_all();
}

bool CInterConsoleModel::HasFocus()
{
    std::lock_guard<std::mutex> lock(m_keyMutex);
    return m_focus;
}
