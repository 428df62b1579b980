#pragma once
// CDcfSyncPage: the Sync. Signal page, the synchronisation source, type,
// latency and analog characteristics, and its format shown by the
// "Analog"/"Digital" radio pair as one button group.

#include "dcfedit/controls/ButtonGroup.h"
#include "dcfedit/ui/PageEditor.h"

inline constexpr int32_t IDD_DCF_SYNC_PAGE = 2500;

class CDcfSyncPage : public CPageEditor {
    Q_OBJECT

public:
    explicit CDcfSyncPage(CView* view = nullptr);

    void Show() override;
    void Update(int32_t first) override;
    bool OnCommand(int32_t id, uint32_t code, QWidget* control) override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(quillon::DataExchange& dx) override;

private:
    void OnFormatClicked(bool analog);

    CButtonGroup m_format;  // GSYC_FORMAT: "Analog" first, "Digital" second
};
