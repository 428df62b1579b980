#pragma once
// The IEEE-1394 sheet's pages: the camera's features as sliders (picture,
// lens, miscellaneous), with their ranges from the camera and the features
// it lacks disabled, and its control and trigger pages.

#include "knobset/ui/ControlPages.h"
#include "knobset/ui/SliderPages.h"
#include "knobset/ui/TriggerPages.h"

// The base of the feature pages: levels are camera controls.
class CKnobset1394 : public CDigPPSliders {
    Q_OBJECT

public:
    struct Feature {
        const char* label;
        int32_t sliderId, editId, type;
    };

protected:
    CKnobset1394(int32_t templateId, const QString& caption, std::vector<Feature> features);
    bool OnInitDialog() override;
    void SendLevel(int32_t type, int32_t value) override { SetControl(type, value); }
    // Ranges from the camera; a feature it cannot answer stays disabled.
    void InitSliders();
    void InitSlider(const Level& level);
};

class CDigPPControl1394_Picture : public CKnobset1394 {
    Q_OBJECT

public:
    CDigPPControl1394_Picture();
};

class CDigPPControl1394_Lens : public CKnobset1394 {
    Q_OBJECT

public:
    CDigPPControl1394_Lens();
};

class CDigPPControl1394_Misc : public CKnobset1394 {
    Q_OBJECT

public:
    CDigPPControl1394_Misc();
};

// The control page without start modes (a progressive camera).
class CDigPPControl1394 : public CDigPPControl {
    Q_OBJECT

protected:
    bool OnInitDialog() override;
};

// The camera's trigger: a source and the time-out, no software trigger.
class CDigPPControl1394_Trigger : public CDigPPControlBri2 {
    Q_OBJECT

public:
    CDigPPControl1394_Trigger() : CDigPPControlBri2({TriggerPageKind::Ieee1394, 258, true, false, false}) {}
    void Refresh() override;
    void ApplySource() override;

protected:
    bool OnInitDialog() override;
};
