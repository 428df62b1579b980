#pragma once
// CDcfDigSyncPage: the Digital Synchro. page, the digital HSync, VSync and
// CSync lines (active, format, polarity, each for input and output) and the
// serration and equalisation pulses. Leaving it checks every member of
// those lines in turn, stopping at the first error; the page can always be
// left.

#include "dcfedit/ui/PageEditor.h"

inline constexpr int32_t IDD_DCF_DIGSYNC_PAGE = 2503;

class CDcfDigSyncPage : public CPageEditor {
    Q_OBJECT

public:
    explicit CDcfDigSyncPage(CView* view = nullptr);

    bool ValidAll() override;

protected:
    void DoDataExchange(quillon::DataExchange& dx) override;
};
