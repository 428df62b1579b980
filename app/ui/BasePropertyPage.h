#pragma once
// CBasePropertyPage: the New page of a document template, shown in the New
// sheet. Its OK, when it is the sheet's shown page, has its template make
// the new document, which reads the page's result
// (GetNewDocumentResult); the sheet keeps that document.

#include "platform/qt/QorHeader.h"

#include "app/core/DynViewDocTemplate.h"
#include "platform/qt/PropertyPage.h"

class CBasePropertyPage : public quillon::PropertyPage, public INewDocumentPage {
    Q_OBJECT

public:
    CBasePropertyPage(int32_t templateId, const QString& caption, CDynViewDocTemplate& owner);

    CDynViewDocTemplate& GetOwnerTemplate() const { return m_owner; }
    bool GetNewDocumentResult(NewDocumentChoice& choice) override { return false; }

    void OnOK() override;

protected:
    // Whether the page is its sheet's shown page.
    bool IsShownPage() const;
    // The sheet's caption while the page is shown.
    void SetSheetCaption(uint32_t stringId);

private:
    CDynViewDocTemplate& m_owner;
};
