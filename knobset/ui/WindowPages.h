#pragma once
// The "Input Region" pages: the full camera image or a window of it,
// kept inside the camera.

#include <cstdint>

#include "knobset/ui/DigPP.h"

class CDigPPWindow : public CDigPP {
    Q_OBJECT

public:
    static constexpr int32_t IDC_FULL_SIZE = 1030;
    static constexpr int32_t IDC_WINDOW = 1033;
    static constexpr int32_t IDC_CAMERA_SIZE = 1148;
    static constexpr int32_t IDC_OFFSET_X = 36004;
    static constexpr int32_t IDC_OFFSET_Y = 36005;
    static constexpr int32_t IDC_SIZE_X = 36006;
    static constexpr int32_t IDC_SIZE_Y = 36007;

    CDigPPWindow();
    void Refresh() override;

    int32_t GetChoice() const { return m_choice; }

protected:
    bool OnInitDialog() override;
    bool OnControl(int32_t id, uint32_t code, QWidget* control) override;
    void OnFullSize();
    void OnWindow();
    void EnableWindowEdits(bool enable);
    void ShowCameraSize();
    // The window's controls from the page's values.
    void UpdateControls();

private:
    void OnOffsetChanged(bool x);
    void OnSizeChanged(bool x);

    int32_t m_choice = -1;  // -1 undecided, 0 full size, 1 window
    uint32_t m_offsetX = 0, m_offsetY = 0, m_sizeX = 0, m_sizeY = 0;
    uint32_t m_cameraWidth = 0, m_cameraHeight = 0;
};

// The Tarsel variant: no window in RGB colour mode.
class CDigPPWindowTar : public CDigPPWindow {
    Q_OBJECT

public:
    void Refresh() override;
};
