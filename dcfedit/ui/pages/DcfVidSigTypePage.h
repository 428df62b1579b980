#pragma once
// CDcfVidSigTypePage: the Video Signal page. It edits the camera's video
// signal: type, standard, data bus width and input channels, then either
// the digital format (TTL or RS-422, one button group) or, for an analog
// signal, the voltage swing, pedestal, clamping, chrominance input and the
// four level adjustments, each with a slider and an edit. The page shows
// the digital or the analog part after the signal type.

#include <array>

#include "dcfedit/controls/ButtonGroup.h"
#include "dcfedit/core/pages/VideoSignalPageModel.h"
#include "dcfedit/ui/PageEditor.h"

class QGridLayout;

inline constexpr int32_t IDD_DCF_VIDSIG_PAGE = 2509;

class CDcfVidSigTypePage : public CPageEditor {
    Q_OBJECT

public:
    explicit CDcfVidSigTypePage(CView* view = nullptr);

    void Update(int32_t first) override;
    void Show() override;
    bool OnCommand(int32_t id, uint32_t code, QWidget* control) override;
    void OnHScroll(uint32_t code, int32_t position, QSlider* slider) override;
    // The channel states and the last changed channel.
    const CVideoChannelStates& GetChannels() const { return m_channels; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(quillon::DataExchange& dx) override;

private:
    void BuildSignal(QGridLayout* grid);
    void BuildDigital(QGridLayout* grid);
    void BuildAnalog(QGridLayout* grid);
    void ExchangeChannels(bool save);
    void ShowSignalPart();
    void OnFormatClicked(bool ttl);
    void OnChannelClicked();

    CButtonGroup m_digitalFormat;  // GVDC_DIG_VID_FORMAT: "TTL" first, "RS-422" second
    CVideoChannelStates m_channels;
};
