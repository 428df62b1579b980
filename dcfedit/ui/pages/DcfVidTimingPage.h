#pragma once
// CDcfVidTimingPage: the Video Timing page. It shows and edits the timing
// of a line (sync, back porch, active, front porch in microseconds and in
// pixel clocks) and of a frame (in lines), the totals and the frequencies,
// with up-down controls on the count fields and two lock boxes. Nearly
// every field is one element of GVDT_HORIZONTAL or GVDT_VERTICAL; the page
// tells those parameters, through their mode, which field is edited, in
// which unit, and what is locked. It also drives the engine's auto-adjust
// choice.

#include "dcfedit/core/pages/VideoTimingPageModel.h"
#include "dcfedit/ui/PageEditor.h"

class QGridLayout;

class CUpDownCtrl;

inline constexpr int32_t IDD_DCF_VIDTIMING_PAGE = 2511;

class CDcfVidTimingPage : public CPageEditor {
    Q_OBJECT

public:
    explicit CDcfVidTimingPage(CView* view = nullptr);

    // Gives both timing parameters the mode word of a field (-1 with
    // remember: the remembered field) and the lock boxes' bits.
    virtual void SetLockMode(int32_t mode, bool remember);
    void Show() override;
    bool ValidAll() override;
    bool OnCommand(int32_t id, uint32_t code, QWidget* control) override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(quillon::DataExchange& dx) override;

private:
    void BuildTimings(QGridLayout* grid);
    void ShowField(int32_t id);
    void EnableActiveFields();
    void FollowFocus(int32_t editId);
    void OnUpDown(CUpDownCtrl& upDown, int32_t delta);
    void OnCheckBox(int32_t id);
    bool IsChecked(int32_t id) const;

    CTimingLockMode m_lockMode;
    CUpDownCtrl* m_pLinesUpDown;
    CUpDownCtrl* m_pPixelsUpDown;
};
