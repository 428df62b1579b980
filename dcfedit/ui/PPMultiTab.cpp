/*
 * Lets several property pages share one tab by nesting a sheet inside a page. Pages are first
 * collected with AddPage, then OnInitDialog builds the child sheet from them. After that,
 * activation, context menu and help messages are passed inwards. Until the sheet exists, or if
 * there are no pages, activation succeeds and messages answer 0.
 */
#include "dcfedit/ui/PPMultiTab.h"

#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

CChildPropertySheet::CChildPropertySheet(QWidget* parent) : CKorvanePropertySheet(QString(), parent)
{
    // Makes the sheet an embedded child instead of a window of its own.
    setWindowFlags(Qt::Widget);
    ShowButtons(false);
    GetTabControl()->setUsesScrollButtons(true);
    // F1 belongs to the sheet's own pages, not to the whole main window.
    for (QShortcut* shortcut : findChildren<QShortcut*>(QString(), Qt::FindDirectChildrenOnly))
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
}

CChildPropertySheet::~CChildPropertySheet() = default;

CPPMultiTab::CPPMultiTab(const QString& caption) : quillon::PropertyPage(kTemplateId, caption) {}

// The sheet is deleted here, before the base class destructor would delete it as a child widget.
CPPMultiTab::~CPPMultiTab()
{
    // The child sheet hands the pages back before it goes.
    delete m_sheet;
}

// Only notes the page. It must come before OnInitDialog, which fills the sheet once.
void CPPMultiTab::AddPage(quillon::PropertyPage* page)
{
    m_pages.push_back(page);
}

quillon::PropertyPage* CPPMultiTab::GetActiveChildPage() const
{
    return m_sheet ? m_sheet->GetActivePage() : nullptr;
}

bool CPPMultiTab::OnInitDialog()
{
    quillon::PropertyPage::OnInitDialog();
    if (m_pages.empty()) return true;
    m_sheet = new CChildPropertySheet(this);
    for (quillon::PropertyPage* page : m_pages) m_sheet->AddPage(page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_sheet);
    m_sheet->show();
    return true;
}

bool CPPMultiTab::OnSetActive()
{
    quillon::PropertyPage* page = GetActiveChildPage();
    // The inner page's answer becomes the tab's, so its refusal counts for the outer sheet too.
    return page ? page->OnSetActive() : true;
}

bool CPPMultiTab::OnKillActive()
{
    quillon::PropertyPage* page = GetActiveChildPage();
    return page ? page->OnKillActive() : true;
}

quillon::LResult CPPMultiTab::OnMessage(uint32_t msg, quillon::WParam wParam, quillon::LParam lParam)
{
    if (!m_sheet) return 0;
    switch (msg) {
    case WM_CONTEXTMENU: return quillon::SendMessage(*m_sheet, WM_CONTEXTMENU, wParam, lParam);
    // The child sheet hands help to its shown page.
    case WM_COMMANDHELP: return quillon::SendMessage(*m_sheet, WM_HELP);
    case WM_HELPHITTEST: return quillon::SendMessage(*m_sheet, WM_HELPHITTEST);
    default: return 0;
    }
}
