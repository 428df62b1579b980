#pragma once
// CNewDocument: the New sheet ("New"). It shows the New page of every
// template available on the active system, or of the one template asked
// for; the OK of the shown page makes the new document, which the sheet
// keeps. The pages belong to their templates and outlive the sheet.

#include "app/ui/KorvanePropertySheet.h"

class CDocument;
class CDocManager;
class CDynViewDocTemplate;
class CSystem;

class CNewDocument : public CKorvanePropertySheet {
    Q_OBJECT

public:
    static constexpr uint32_t IDS_NEW = 1421;

    // preset: the only template offered; null: every available one.
    CNewDocument(QWidget* parent, CDocManager& documents, CDynViewDocTemplate* preset, const CSystem* activeSystem);

    // Null until a page's OK made one.
    CDocument* GetNewDocument() const { return m_document; }
    void SetNewDocument(CDocument* document) { m_document = document; }

private:
    void AddNewPage(CDynViewDocTemplate& docTemplate, const CSystem* activeSystem);

    CDocument* m_document = nullptr;
};
