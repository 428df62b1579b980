#pragma once
// CImagingMDIFrameWnd: the program's MDI frame. It keeps its place on the
// screen between runs in "General"/"WindowPos" (the old platform's window
// placement: flags, show command, minimized and maximized positions, normal
// rectangle): the first show puts the window where it was, held to the
// screen, and closing writes where it is, unless it is minimized. Its MDI
// client hides a child window before it is destroyed, and dropped files
// are opened.

#include <QMainWindow>
#include <QRect>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/qt/WindowTarget.h"

class CQuillonStatusBar;
class QMdiArea;
class QMdiSubWindow;

// The show commands a placement keeps.
inline constexpr uint32_t SW_SHOWNORMAL = 1;
inline constexpr uint32_t SW_SHOWMINIMIZED = 2;
inline constexpr uint32_t SW_SHOWMAXIMIZED = 3;

struct WindowPlacement {
    uint32_t flags = 0;
    uint32_t showCommand = SW_SHOWNORMAL;
    int32_t minX = -1;
    int32_t minY = -1;
    int32_t maxX = -1;
    int32_t maxY = -1;
    // Left, top, right, bottom as the old platform kept them: the window's
    // frame at left and top, its client area's size.
    QRect normal;

    // "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d"; nothing unless all ten numbers read.
    static std::optional<WindowPlacement> Parse(const std::string& text);
    std::string Format() const;
    // Left and top not below 0, right and bottom not beyond the screen.
    void ClampTo(int screenWidth, int screenHeight);
};

class CImagingMDIFrameWnd : public QMainWindow, public quillon::WindowTarget {
    Q_OBJECT

public:
    explicit CImagingMDIFrameWnd(QWidget* parent = nullptr);
    ~CImagingMDIFrameWnd() override;

    // The frame's status bar; none in this class.
    virtual CQuillonStatusBar* GetStatusBar() const { return nullptr; }
    QMdiArea* GetMdiClient() const { return m_client; }
    // Hides the child, then destroys it (no repaint of a half-gone child).
    static void DestroyMdiChild(QMdiSubWindow* child);

    // Shows the frame: the first time at the stored placement when there
    // is one.
    void ShowFrame();

    quillon::LResult OnMessage(uint32_t msg, quillon::WParam wParam, quillon::LParam lParam) override { return 0; }

    bool restorePlacementPending = true;
    bool persistPlacement = true;
    bool acceptDroppedFiles = true;

protected:
    // WM_CLOSE: saves the bars and the placement, then the documents' road
    // (CanCloseDocuments); true when the frame closes.
    virtual bool OnClose();
    virtual bool CanCloseDocuments() { return true; }
    virtual void OnDropFile(const std::string& path) {}
    void SavePlacement();
    void SaveBarState();

    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool RestorePlacement();

    QMdiArea* m_client;
};
