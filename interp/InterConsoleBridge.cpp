/*
 * While a window is attached, the engine's console calls go to the screen model; without one,
 * output is dropped and waits end at once. Notices from the model travel the other way, to the
 * window. m_attached answers the engine without a lock, while m_windowMutex guards the window
 * pointer through each notice, so a notice and Detach exclude each other.
 */
#include "interp/InterConsoleBridge.h"

void CInterConsoleBridge::Attach(IInterConsoleView* window)
{
    std::lock_guard<std::mutex> lock(m_windowMutex);
    m_window = window;
    m_attached = window != nullptr;
}

void CInterConsoleBridge::Detach()
{
    {
        std::lock_guard<std::mutex> lock(m_windowMutex);
        m_window = nullptr;
        m_attached = false;
    }
    // The flag is already cleared here, so a woken thread that asks Exists gets false.
    m_screen.PulseKeyAvailable();
}

void CInterConsoleBridge::Write(std::string_view text)
{
    if (Exists())
        m_screen.Write(text);
}

int CInterConsoleBridge::GetKey()
{
    // The model's GetKey blocks on an empty queue, so KeyHit is asked first and an empty queue
    // gives 0.
    return Exists() && m_screen.KeyHit() ? m_screen.GetKey() : 0;
}

bool CInterConsoleBridge::KeyHit()
{
    return !Exists() || m_screen.KeyHit();
}

bool CInterConsoleBridge::WaitKeyAvailable(uint32_t timeoutMs)
{
    return !Exists() || m_screen.WaitKeyAvailable(timeoutMs);
}

void CInterConsoleBridge::GotoXY(int column, int row)
{
    if (Exists())
        m_screen.GotoXY(column, row);
}

void CInterConsoleBridge::WhereXY(int& column, int& row)
{
    // Needs no window: the model keeps its cursor after Detach.
    m_screen.WhereXY(column, row);
}

void CInterConsoleBridge::SetCursorHeight(int pixels)
{
    if (Exists())
        m_screen.SetCursorHeight(pixels);
}

void CInterConsoleBridge::Clear()
{
    if (Exists())
        m_screen.Clear();
}

void CInterConsoleBridge::Quit()
{
    if (Exists())
        m_screen.Quit();
}

bool CInterConsoleBridge::HasFocus()
{
    return !Exists() || m_screen.HasFocus();
}

void CInterConsoleBridge::Invalidate(int firstRow, int lastRow)
{
    // Held during the call, so the window must not attach or detach from inside a notice.
    std::lock_guard<std::mutex> lock(m_windowMutex);
    if (m_window)
        m_window->Invalidate(firstRow, lastRow);
}

void CInterConsoleBridge::PlaceCaret(int column, int row)
{
    std::lock_guard<std::mutex> lock(m_windowMutex);
    if (m_window)
        m_window->PlaceCaret(column, row);
}

void CInterConsoleBridge::SetCaretHeight(int pixels)
{
    std::lock_guard<std::mutex> lock(m_windowMutex);
    if (m_window)
        m_window->SetCaretHeight(pixels);
}

void CInterConsoleBridge::Beep()
{
    std::lock_guard<std::mutex> lock(m_windowMutex);
    if (m_window)
        m_window->Beep();
}

void CInterConsoleBridge::CommandWindow()
{
    std::lock_guard<std::mutex> lock(m_windowMutex);
    if (m_window)
        m_window->CommandWindow();
}
