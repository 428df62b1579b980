/*
 * Routes help and context-menu messages to the page that is active when they arrive, ahead of the
 * base sheet's own handling. Messages outside these three go to the base class, which a subclass's
 * override must keep reaching through this one.
 */
#include "app/ui/KorvanePropertySheet.h"

#include "app/AppStrings.h"
#include "platform/qt/PropertyPage.h"

CKorvanePropertySheet::CKorvanePropertySheet(uint32_t captionId, QWidget* parent, int selectPage)
    : CKorvanePropertySheet(QString::fromStdString(AppString(captionId)), parent, selectPage)
{
}

CKorvanePropertySheet::CKorvanePropertySheet(const QString& caption, QWidget* parent, int selectPage)
    : quillon::PropertySheet(caption, parent, selectPage)
{
}

CKorvanePropertySheet::~CKorvanePropertySheet() = default;

quillon::LResult CKorvanePropertySheet::OnMessage(uint32_t msg, quillon::WParam wParam, quillon::LParam lParam)
{
    quillon::PropertyPage* page = GetActivePage();
    switch (msg) {
    case WM_CONTEXTMENU: return page ? quillon::SendMessage(*page, WM_CONTEXTMENU, wParam, lParam) : 0;
    // The parameters of WM_HELP are dropped here, since the page gets a different message.
    case WM_HELP: return page ? quillon::SendMessage(*page, WM_COMMANDHELP) : 0;
    case WM_HELPHITTEST: return page ? quillon::SendMessage(*page, WM_HELPHITTEST) : 0;
    default: return quillon::PropertySheet::OnMessage(msg, wParam, lParam);
    }
}
