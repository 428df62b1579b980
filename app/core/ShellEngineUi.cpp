/*
 * Answers the parameter engines' questions about the run mode from the system UI and the cached
 * switches, and passes their messages to a box or the status bar.
 */
#include "app/core/ShellEngineUi.h"

#include "app/core/QuillonCommandLineInfo.h"
#include "app/core/SystemManager.h"
#include "app/core/SystemUi.h"

bool CShellEngineUi::IsBatchMode() const { return m_ui.IsBatchMode(); }

bool CShellEngineUi::IsDevelopperMode() const { return IsDevModeSwitch(); }

bool CShellEngineUi::IsLogging() const { return IsLogSwitch(); }

void CShellEngineUi::ShowMessageBox(const std::string& text, EngineBoxKind kind, uint32_t helpId)
{
    const quillon::BoxIcon icon = kind == EngineBoxKind::Error ? quillon::BoxIcon::Error : quillon::BoxIcon::Information;
    m_ui.MessageBox(text, {}, quillon::BoxButtons::Ok, icon, IDOK, helpId);
}

void CShellEngineUi::FlashStatusText(const std::string& text, uint32_t colour)
{
    if (!m_statusBar) return;
    // The message carries a pointer into the caller's string, so a receiver that keeps the text
    // must copy it.
    quillon::SendMessage(*m_statusBar, WM_FLASHSTATUSTEXT, colour, reinterpret_cast<quillon::LParam>(text.c_str()));
}
