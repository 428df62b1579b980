#pragma once
// The exposure pages, one per exposure timer (1 or 2): enable, source,
// polarity, time and delay in nanoseconds, and on Fennix boards the
// trigger edge. Halvik and Fennix share one page class, the Brinto page
// differs in its sources and in how it arms a timer.

#include <cstdint>
#include <vector>

#include "knobset/core/PageChoices.h"
#include "knobset/ui/DigPP.h"

class CImagingEdit;

class CDigPPExposure : public CDigPP {
    Q_OBJECT

public:
    static constexpr int32_t IDC_TIME = 1088;
    static constexpr int32_t IDC_DELAY = 1094;
    static constexpr int32_t IDC_LOW = 1128;
    static constexpr int32_t IDC_HIGH = 1131;
    static constexpr int32_t IDC_RISING = 1071;
    static constexpr int32_t IDC_FALLING = 1074;
    static constexpr int32_t IDC_ENABLE = 1028;
    static constexpr int32_t IDC_ACTIVATE = 1031;
    static constexpr int32_t IDC_OTHER_TIMER = 1000;

    void Refresh() override;
    void UpdateActivateButton();

protected:
    CDigPPExposure(ExposurePageKind kind, int32_t templateId, int32_t timer);
    bool OnInitDialog() override;
    bool OnControl(int32_t id, uint32_t code, QWidget* control) override;
    void UpdateControls();

private:
    bool IsBrinto() const { return m_kind == ExposurePageKind::Brinto; }
    bool HasTriggerEdge() const { return m_kind == ExposurePageKind::Fennix; }
    void OnSource(int index);
    void OnEnable();
    void OnTimeEdited(bool delay);
    std::vector<int32_t> SourceIds() const;

    const ExposurePageKind m_kind;
    const int32_t m_timer;
    const std::vector<ExposureSource> m_sources;
    CImagingEdit* m_timeEdit = nullptr;
    CImagingEdit* m_delayEdit = nullptr;
    int m_polarity = 0;  // 0 low, 1 high
    int m_source = 0;
    int m_edge = 0;  // 0 rising, 1 falling
    double m_delay = 0;
    double m_time = 1000.0;
};

class CDigPPControlHal1 : public CDigPPExposure {
    Q_OBJECT

public:
    explicit CDigPPControlHal1(int32_t timer) : CDigPPControlHal1(ExposurePageKind::Halvik, 251, timer) {}

protected:
    CDigPPControlHal1(ExposurePageKind kind, int32_t templateId, int32_t timer) : CDigPPExposure(kind, templateId, timer) {}
};

class CDigPPControlFen1 : public CDigPPControlHal1 {
    Q_OBJECT

public:
    explicit CDigPPControlFen1(int32_t timer) : CDigPPControlHal1(ExposurePageKind::Fennix, 246, timer) {}
};

class CDigPPControlBri1 : public CDigPPExposure {
    Q_OBJECT

public:
    explicit CDigPPControlBri1(int32_t timer) : CDigPPExposure(ExposurePageKind::Brinto, 239, timer) {}
};
