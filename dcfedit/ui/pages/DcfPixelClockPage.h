#pragma once
// CDcfPixelClockPage: the Pixel Clock page. The pixel clock frequency is
// typed in MHz or dragged on a slider bounded by the board's limits; the
// page also binds the input and output clock characteristics, the clock
// exchange with the camera and the input delay (a slider bounded by board
// options, its value shown live beside it), and chooses which quantity the
// video timings keep when the pixel clock changes.

#include <string>

#include "dcfedit/ui/PageEditor.h"

inline constexpr int32_t IDD_DCF_PIXELCLOCK_PAGE = 2510;

class CDcfPixelClockPage : public CPageEditor {
    Q_OBJECT

public:
    explicit CDcfPixelClockPage(CView* view = nullptr);

    void Update(int32_t first) override;
    void Show() override;
    bool ValidAll() override;
    bool OnCommand(int32_t id, uint32_t code, QWidget* control) override;
    void OnHScroll(uint32_t code, int32_t position, QSlider* slider) override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(quillon::DataExchange& dx) override;

private:
    void OnFrequencyLeft(CImagingEdit* edit);
    void OnFrequencyScroll(uint32_t code, int32_t position);
    void ShowFrequencyPosition();
    void SetAutoAdjust(int quantity);

    std::string m_sDelayMax;
    std::string m_sDelayMin;
    PE_SliderBuddy m_delayBuddy;
    QSlider* m_pFrequency;
};
