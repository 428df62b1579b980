#pragma once
// CDcfStatusBar: the status bar of a DCF window. The left pane names the
// document's system; the right one, a fifth of the bar wide, shows the DCF
// state as three lamps: green for a DCF without error packets (8192),
// yellow for errors on the page being edited (-5), red for errors to be
// corrected on another page (4096). Only the lamp of the state is lit.

#include <QStatusBar>
#include <array>
#include <cstdint>

class QLabel;
class QPainter;

// Where the three lamps of a pane go: a common radius, centres on the
// pane's vertical middle.
struct DcfLampGeometry {
    int radius = 0;
    int y = 0;
    std::array<int, 3> x{};
};
DcfLampGeometry ComputeLampGeometry(int left, int top, int width, int height);

// The colour of lamp 0, 1 or 2 (0x00BBGGRR) when the DCF has that state.
uint32_t LampColour(int lamp, int32_t state);

class CDcfStatusBar : public QStatusBar {
    Q_OBJECT

public:
    // The standard status bar control id.
    static constexpr int32_t kControlId = 59393;

    explicit CDcfStatusBar(QWidget* parent = nullptr);
    ~CDcfStatusBar() override;

    // Repaints the lamps only when the state changed.
    void SetState(int32_t state);
    int32_t GetState() const { return m_state; }
    QLabel* GetSystemPane() const { return m_systemPane; }
    QWidget* GetLampPane() const { return m_lampPane; }

    // One lamp at its centre: a light edge, the lamp with a black outline,
    // and a white highlight.
    static void DrawLamp(int x, int y, int radius, uint32_t colour, QPainter& painter);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_systemPane;
    QWidget* m_lampPane;
    int32_t m_state;
};
