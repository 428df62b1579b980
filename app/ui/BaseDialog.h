#pragma once
// CBaseDialog: the base of the program's own modal dialogs. It keeps the
// application's system manager, taken when the dialog is made.

#include <cstdint>

#include "platform/qt/Dialog.h"

class CSystemManager;

class CBaseDialog : public quillon::Dialog {
    Q_OBJECT

public:
    CBaseDialog(int32_t templateId, QWidget* parent);

    // The application's manager, which the dialogs take: the application
    // sets it when it has made its manager and clears it before deleting it.
    static void SetSystemManager(CSystemManager* manager);
    static CSystemManager* GetApplicationSystemManager();

protected:
    // The framework's initialisation; TRUE, so that the first control gets
    // the focus.
    bool OnInitDialog() override;

    CSystemManager* m_pSystemManager;
};
