/*
 * Hands one global system manager to each dialog as it is constructed. The pointer is copied, so a
 * later SetSystemManager reaches only dialogs made afterwards.
 */
#include "app/ui/BaseDialog.h"

namespace {

CSystemManager* g_systemManager = nullptr;

}  // namespace

CBaseDialog::CBaseDialog(int32_t templateId, QWidget* parent)
    : quillon::Dialog(templateId, parent), m_pSystemManager(g_systemManager)
{
}

void CBaseDialog::SetSystemManager(CSystemManager* manager)
{
    g_systemManager = manager;
}

CSystemManager* CBaseDialog::GetApplicationSystemManager()
{
    return g_systemManager;
}

bool CBaseDialog::OnInitDialog()
{
    quillon::Dialog::OnInitDialog();
    return true;
}
