/*
 * Lets the shown page of a New sheet create the document: OnOK asks the owner template for it and
 * passes the result to the sheet when that is a CNewDocument.
 */
#include "platform/qt/QorHeader.h"

#include "app/ui/BasePropertyPage.h"

#include "app/AppStrings.h"
#include "app/ui/NewDocument.h"
#include "platform/qt/PropertySheet.h"

CBasePropertyPage::CBasePropertyPage(int32_t templateId, const QString& caption, CDynViewDocTemplate& owner)
    : quillon::PropertyPage(templateId, caption), m_owner(owner)
{
}

// The sheet applies every page shown so far; only the shown one makes a
// document.
void CBasePropertyPage::OnOK()
{
    if (!IsShownPage()) return;
    CDocument* document = m_owner.OnNewPageOk();
    if (auto* sheet = dynamic_cast<CNewDocument*>(GetSheet())) sheet->SetNewDocument(document);
}

// A page that is in no sheet counts as not shown, so its OnOK makes no document.
bool CBasePropertyPage::IsShownPage() const { return GetSheet() && GetSheet()->GetActivePage() == this; }

void CBasePropertyPage::SetSheetCaption(uint32_t stringId)
{
    if (quillon::PropertySheet* sheet = GetSheet()) sheet->setWindowTitle(QString::fromStdString(AppString(stringId)));
}
