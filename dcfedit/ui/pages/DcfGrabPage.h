#pragma once
// CDcfGrabPage: the Grab Mode page, the grab mode and its trigger. Its
// "Starting on:" combo box is never shown but still bound, so its value is
// validated when the page is left.

#include "dcfedit/ui/PageEditor.h"

inline constexpr int32_t IDD_DCF_GRAB_PAGE = 2513;

class CDcfGrabPage : public CPageEditor {
    Q_OBJECT

public:
    explicit CDcfGrabPage(CView* view = nullptr);

protected:
    void DoDataExchange(quillon::DataExchange& dx) override;
};
