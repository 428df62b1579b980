#pragma once
// The reference-level pages: black and white levels, contrast and
// brightness, hue and saturation, the levels of each colour band, and the
// sound of a TV tuner. Each slider sends its level with SetReference;
// "&Reset" gives every level back its default.

#include "knobset/ui/SliderPages.h"

class CDigPPRef : public CDigPPSliders {
    Q_OBJECT

public:
    using CDigPPSliders::CDigPPSliders;
    void OnReset();

protected:
    bool OnInitDialog() override;
    void SendLevel(int32_t type, int32_t value) override { SetReference(type, value); }
    bool OnControl(int32_t id, uint32_t code, QWidget* control) override;
};

class CDigPPRefBW : public CDigPPRef {
    Q_OBJECT

public:
    CDigPPRefBW();
};

// The black and white levels of the band of the current channel.
class CDigPPRefBWTarRGB : public CDigPPRefBW {
    Q_OBJECT

public:
    int32_t TypeOfControl(int32_t id) const override;
    int32_t ChannelBand() const;
};

class CDigPPRefCB : public CDigPPRef {
    Q_OBJECT

public:
    CDigPPRefCB();

protected:
    CDigPPRefCB(int32_t templateId, bool hueSaturation);
    bool OnInitDialog() override;
};

// Contrast, brightness, saturation and hue; a level the digitizer does not
// answer is disabled.
class CDigPPRefHSCB : public CDigPPRefCB {
    Q_OBJECT

public:
    CDigPPRefHSCB();

protected:
    bool OnInitDialog() override;
};

class CDigPPRefRGB : public CDigPPRef {
    Q_OBJECT

public:
    CDigPPRefRGB();
    void GetLockGroup(int32_t id, std::vector<QSlider*>& sliders) const override;
    void GetLockedSliders(std::vector<QSlider*>& sliders) const override;
};

class CDigPPRefSound : public CDigPPRef {
    Q_OBJECT

public:
    CDigPPRefSound();
    void GetLockGroup(int32_t id, std::vector<QSlider*>& sliders) const override;
    void GetLockedSliders(std::vector<QSlider*>& sliders) const override;

protected:
    bool OnInitDialog() override;
    bool OnControl(int32_t id, uint32_t code, QWidget* control) override;
};
