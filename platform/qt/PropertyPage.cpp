/*
 * Gives a sheet's page its default behaviour, built on one DoDataExchange that UpdateData runs in
 * either direction. EnsureInitialised loads the controls through OnInitDialog, and OnKillActive
 * reads them back, which the sheet calls on the shown page before any OnApply. Caption and
 * modified mark are passed on only while m_sheet is set, between the sheet's AddPage and
 * RemovePage.
 */
#include "platform/qt/PropertyPage.h"

#include <QTabWidget>

#include "platform/qt/Help.h"
#include "platform/qt/PropertySheet.h"

namespace quillon {

PropertyPage::PropertyPage(int32_t templateId, const QString& caption, QWidget* parent)
    : QWidget(parent), m_templateId(templateId), m_caption(caption)
{
}

PropertyPage::~PropertyPage()
{
    // A page deleted before its sheet takes itself out, or the sheet would keep a dangling tab and
    // m_active.
    if (m_sheet) m_sheet->RemovePage(this);
}

void PropertyPage::SetCaption(const QString& caption)
{
    m_caption = caption;
    if (m_sheet) m_sheet->GetTabControl()->setTabText(m_sheet->GetPageIndex(this), caption);
}

bool PropertyPage::UpdateData(bool saveAndValidate)
{
    DataExchange dx{this, saveAndValidate};
    DoDataExchange(dx);
    return !dx.failed;
}

void PropertyPage::SetModified(bool changed)
{
    m_modified = changed;
    if (m_sheet) m_sheet->PageModifiedChanged();
}

bool PropertyPage::OnSetActive()
{
    return true;
}

bool PropertyPage::OnKillActive()
{
    return UpdateData(true);
}

bool PropertyPage::OnApply()
{
    OnOK();
    return true;
}

void PropertyPage::OnReset()
{
    OnCancel();
}

bool PropertyPage::OnCommand(int32_t, uint32_t, QWidget*)
{
    return false;
}

LResult PropertyPage::OnMessage(uint32_t msg, WParam wParam, LParam lParam)
{
    switch (msg) {
    case WM_CONTEXTMENU: return OnContextMenu(WindowFromParam(wParam), QPoint(PointX(lParam), PointY(lParam)));
    case WM_COMMANDHELP: return OnCommandHelp();
    case WM_HELPHITTEST: return OnHelpHitTest();
    default: return 0;
    }
}

void PropertyPage::EnsureInitialised()
{
    if (m_initialised) return;
    // Set before the hook runs, so that a nested call from OnInitDialog does not start it again.
    m_initialised = true;
    OnInitDialog();
}

bool PropertyPage::OnInitDialog()
{
    UpdateData(false);
    return true;
}

LResult PropertyPage::OnContextMenu(QWidget*, QPoint)
{
    return 0;
}

LResult PropertyPage::OnCommandHelp()
{
    // Goes through the virtual hit test, so a page that overrides OnHelpHitTest changes this topic
    // too.
    OpenProgramHelp(static_cast<uint32_t>(OnHelpHitTest()));
    return 1;
}

LResult PropertyPage::OnHelpHitTest()
{
    return HID_BASE_RESOURCE + static_cast<uint32_t>(m_templateId);
}

void PropertyPage::contextMenuEvent(QContextMenuEvent* event)
{
    SendContextMenuMessage(*this, this, *event);
}

}  // namespace quillon
