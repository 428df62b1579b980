#pragma once
// CKorvanePropertySheet: the base of every property sheet of the program.
// It passes context-menu and help requests on to its shown page, so that
// each page answers them with its own help: WM_CONTEXTMENU goes on as it
// came (window, packed screen point), WM_HELP (F1) becomes the page's
// WM_COMMANDHELP, WM_HELPHITTEST goes on as it is. Each answers the page's
// result, 0 when no page is shown.

#include <QString>
#include <cstdint>

#include "platform/qt/PropertySheet.h"

class CKorvanePropertySheet : public quillon::PropertySheet {
    Q_OBJECT

public:
    // The caption by string id of the shell's table, or as text.
    CKorvanePropertySheet(uint32_t captionId, QWidget* parent = nullptr, int selectPage = 0);
    CKorvanePropertySheet(const QString& caption, QWidget* parent = nullptr, int selectPage = 0);
    ~CKorvanePropertySheet() override;

    quillon::LResult OnMessage(uint32_t msg, quillon::WParam wParam, quillon::LParam lParam) override;
};
