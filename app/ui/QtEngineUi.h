#pragma once
// CQtEngineUi: the documents' engines ask their questions in dialogs: the
// overwrite of hand-edited registers (CRegOverwriteDlg, CRegConfirmDlg) and
// the product-specific values of a converted DCF (CBoardValueDlg). The
// dialogs open on the GUI thread, without a parent; in batch mode,
// or when the GUI can no longer show them, the headless answers hold.

#include "app/core/ShellEngineUi.h"

class CQtEngineUi : public CShellEngineUi {
public:
    using CShellEngineUi::CShellEngineUi;

    RegOverwriteAnswer AskOverwriteRegisters() override;
    RegConfirmAnswer ConfirmRegisterOverwrite(const std::string& registerName) override;
    int ChooseBoardValue(const BoardValueRequest& request) override;
};
