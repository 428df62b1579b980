/*
 * Fills the sheet with pages on construction, from the preset alone or from the document manager's
 * templates in their order. A preset passes the same availability test, so the sheet can end up
 * without pages.
 */
#include "platform/qt/QorHeader.h"

#include "app/ui/NewDocument.h"

#include "app/core/DocManager.h"
#include "app/core/DynViewDocTemplate.h"
#include "platform/qt/PropertyPage.h"

CNewDocument::CNewDocument(QWidget* parent, CDocManager& documents, CDynViewDocTemplate* preset,
                           const CSystem* activeSystem)
    : CKorvanePropertySheet(IDS_NEW, parent)
{
    if (preset) {
        AddNewPage(*preset, activeSystem);
        return;
    }
    for (CDocTemplate* docTemplate : documents.GetTemplates()) {
        if (auto* dynamic = dynamic_cast<CDynViewDocTemplate*>(docTemplate)) AddNewPage(*dynamic, activeSystem);
    }
}

void CNewDocument::AddNewPage(CDynViewDocTemplate& docTemplate, const CSystem* activeSystem)
{
    if (!docTemplate.IsAvailable(activeSystem)) return;
    // The cast also turns a null page into null, so nothing is added.
    if (auto* page = dynamic_cast<quillon::PropertyPage*>(docTemplate.GetNewPage())) AddPage(page);
}
