#include "app/ui/QtPlugInWindows.h"

#include "app/ui/PlugInChoiceDlg.h"

CQtPlugInWindows::~CQtPlugInWindows()
{
    for (auto& [model, window] : m_childSheets) delete window.data();
}

// A modal window has no parent: the window active when it opens may go
// while it runs (a splash at start-up), and would take it along.
bool CQtPlugInWindows::RunSettingsSheet(CUISettingsSheet& sheet)
{
    CPlugInSettingsSheet window(sheet, nullptr);
    return window.DoModal() == IDOK;
}

void CQtPlugInWindows::ShowChildSettingsSheet(CUISettingsSheet& sheet, void* parent, const UISystemRect& placement)
{
    DestroySettingsSheet(sheet);
    auto* window = new CPlugInSettingsSheet(sheet, static_cast<QWidget*>(parent));
    window->setWindowFlags(Qt::Widget);
    window->ShowButtons(false);
    window->setGeometry(placement.left, placement.top, placement.right - placement.left, placement.bottom - placement.top);
    window->EnsureInitialised();
    window->show();
    m_childSheets[&sheet] = window;
}

void CQtPlugInWindows::DestroySettingsSheet(CUISettingsSheet& sheet)
{
    auto found = m_childSheets.find(&sheet);
    if (found == m_childSheets.end()) return;
    delete found->second.data();
    m_childSheets.erase(found);
}

bool CQtPlugInWindows::RunChoiceDialog(CUIChoiceDialog& dialog)
{
    CPlugInChoiceDlg window(dialog, nullptr);
    return window.DoModal() == IDOK;
}
