#pragma once
// CDcfExposurePage: the Exposure Signal page of one exposure timer (1, 2,
// ...): how its signal is generated, the trigger input, the signal's format
// and polarity, the active and inactive durations (in seconds and in clock
// periods), the exposure clock, and a preview of the signal. The page is
// written against timer 1's names; every lookup by identifier reaches the
// timer's own parameter.

#include "dcfedit/ui/PageEditor.h"

class CSignalDiagram;

inline constexpr int32_t IDD_DCF_EXPOSURE_PAGE = 2512;

class CDcfExposurePage : public CPageEditor {
    Q_OBJECT

public:
    CDcfExposurePage(CView* view, int32_t timer);

    int32_t GetTimer() const { return m_nTimer; }
    // Timer 1's parameter of that identifier, moved to this page's timer.
    CNewGenParam* GetGenParam(const char* identifier) override;
    using CPageEditor::GetGenParam;
    void Update(int32_t first) override;
    void Show() override;
    bool OnCommand(int32_t id, uint32_t code, QWidget* control) override;

protected:
    void DoDataExchange(quillon::DataExchange& dx) override;

private:
    void SetTimeUnit(int unit);
    void ShowEdit(int32_t id, const std::string& text, bool enable);

    int32_t m_nTimer;
    int m_nParamOffset = 0;
    int m_nMemberOffset = 0;
    int m_nOptionOffset = 0;
    bool m_bEnabled = false;
    double m_dInactiveSeconds = 0;
    double m_dActiveSeconds = 0;
    CSignalDiagram* m_pPreview;
};
