#include "app/ui/QtPlugInWindows.h"

#include <QApplication>

#include "app/ui/PlugInChoiceDlg.h"

CQtPlugInWindows::~CQtPlugInWindows()
{
    for (auto& [model, window] : m_childSheets) delete window.data();
}

bool CQtPlugInWindows::RunSettingsSheet(CUISettingsSheet& sheet)
{
    CPlugInSettingsSheet window(sheet, QApplication::activeWindow());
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
    CPlugInChoiceDlg window(dialog, QApplication::activeWindow());
    return window.DoModal() == IDOK;
}
