#include "app/ui/QtEngineUi.h"

#include <QApplication>
#include <functional>

#include "app/ui/BoardValueDlg.h"
#include "app/ui/RegConfirmDlg.h"
#include "app/ui/RegOverwriteDlg.h"
#include "platform/qt/GuiBridge.h"

namespace {

// Runs show on the GUI thread with the active window as the dialog's
// parent; false when nothing could be shown.
bool ShowOnGui(const std::function<void(QWidget* parent)>& show)
{
    if (quillon::IsBatchMode()) return false;
    return quillon::RunOnGuiThread([&] { show(QApplication::activeWindow()); });
}

}  // namespace

RegOverwriteAnswer CQtEngineUi::AskOverwriteRegisters()
{
    int32_t answer = 0;
    const bool shown = ShowOnGui([&](QWidget* parent) { answer = CRegOverwriteDlg(parent).DoModal(); });
    return shown ? static_cast<RegOverwriteAnswer>(answer) : CShellEngineUi::AskOverwriteRegisters();
}

RegConfirmAnswer CQtEngineUi::ConfirmRegisterOverwrite(const std::string& registerName)
{
    int32_t answer = 0;
    const bool shown =
        ShowOnGui([&](QWidget* parent) { answer = CRegConfirmDlg(registerName, parent).DoModal(); });
    return shown ? static_cast<RegConfirmAnswer>(answer) : CShellEngineUi::ConfirmRegisterOverwrite(registerName);
}

// The selection is taken however the dialog ends: closing it keeps the
// selection it started with.
int CQtEngineUi::ChooseBoardValue(const BoardValueRequest& request)
{
    int selection = 0;
    const bool shown = ShowOnGui([&](QWidget* parent) {
        CBoardValueDlg dialog(parent);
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
