#pragma once
// CPPMultiTab: one tab of a DCF view that holds several pages of one
// category (the exposure timers, built-in and plug-in pages together) in a
// sheet of its own, CChildPropertySheet. The multi-tab page passes its
// activation, context menu and help on to the child sheet's shown page;
// the pages belong to the view, not to it.
//
// CChildPropertySheet is a sheet that lives inside another window (the DCF
// view's form or a multi-tab page): no OK, Cancel or Apply, nothing ends it,
// and its F1 reaches only its own pages.

#include <QString>
#include <cstdint>
#include <vector>

#include "app/ui/KorvanePropertySheet.h"
#include "platform/qt/PropertyPage.h"

class CChildPropertySheet : public CKorvanePropertySheet {
    Q_OBJECT

public:
    explicit CChildPropertySheet(QWidget* parent);
    ~CChildPropertySheet() override;

protected:
    void OnOK() override {}
    void OnCancel() override {}
};

class CPPMultiTab : public quillon::PropertyPage {
    Q_OBJECT

public:
    static constexpr int32_t kTemplateId = 2518;

    explicit CPPMultiTab(const QString& caption);
    ~CPPMultiTab() override;

    // Before the page is first shown.
    void AddPage(quillon::PropertyPage* page);
    const std::vector<quillon::PropertyPage*>& GetPages() const { return m_pages; }
    // The child sheet's shown page; null before it is shown.
    quillon::PropertyPage* GetActiveChildPage() const;
    CChildPropertySheet* GetChildSheet() const { return m_sheet; }

    bool OnSetActive() override;
    bool OnKillActive() override;
    quillon::LResult OnMessage(uint32_t msg, quillon::WParam wParam, quillon::LParam lParam) override;

protected:
    // The pages go into the child sheet, which is shown in the page.
    bool OnInitDialog() override;

private:
    std::vector<quillon::PropertyPage*> m_pages;  // not owned
    CChildPropertySheet* m_sheet = nullptr;
};
