#include "app/ui/QtEngineUi.h"

#include <functional>

#include "app/ui/BoardValueDlg.h"
#include "app/ui/RegConfirmDlg.h"
#include "app/ui/RegOverwriteDlg.h"
#include "platform/qt/GuiBridge.h"

namespace {

// Runs show on the GUI thread; false when nothing could be shown. The
// dialogs have no parent: the window active when a question comes (the
// splash while a DCF opens at start-up) may close while they run and would
// take them along.
bool ShowOnGui(const std::function<void()>& show)
{
    if (quillon::IsBatchMode()) return false;
    return quillon::RunOnGuiThread(show);
}

}  // namespace

RegOverwriteAnswer CQtEngineUi::AskOverwriteRegisters()
{
    int32_t answer = 0;
    const bool shown = ShowOnGui([&] { answer = CRegOverwriteDlg().DoModal(); });
    return shown ? static_cast<RegOverwriteAnswer>(answer) : CShellEngineUi::AskOverwriteRegisters();
}

RegConfirmAnswer CQtEngineUi::ConfirmRegisterOverwrite(const std::string& registerName)
{
    int32_t answer = 0;
    const bool shown =
        ShowOnGui([&] { answer = CRegConfirmDlg(registerName).DoModal(); });
    return shown ? static_cast<RegConfirmAnswer>(answer) : CShellEngineUi::ConfirmRegisterOverwrite(registerName);
}

// The selection is taken however the dialog ends: closing it keeps the
// selection it started with.
int CQtEngineUi::ChooseBoardValue(const BoardValueRequest& request)
{
    int selection = 0;
    const bool shown = ShowOnGui([&] {
        CBoardValueDlg dialog;
        dialog.m_strParameterName = request.parameterName;
        dialog.m_strExplanation = request.explanation;
        dialog.m_strLabel = request.label;
        dialog.m_texts = request.texts;
        dialog.m_nDefaultLine = request.defaultLine;
        dialog.m_bShowDefaultButton = request.showDefaultButton;
        dialog.DoModal();
        selection = dialog.m_nSelection;
    });
    return shown ? selection : CShellEngineUi::ChooseBoardValue(request);
}
