/*
 * Turns the values of a system page into its layout, correcting the device number and init-flag
 * name in place for the caller.
 */
#include "app/core/SystemPageSetup.h"

#include "app/AppStrings.h"
#include "app/core/UIDriver.h"
#include "platform/Format.h"

namespace {

constexpr uint32_t kDescriptionId = 1447;

}  // namespace

SystemPageLayout SetUpSystemPage(SystemPageValues& values)
{
    SystemPageLayout layout;
    const std::string driverName = values.driver ? values.driver->GetName() : std::string();
    layout.description = quillon::Format(AppString(kDescriptionId), driverName);
    if (values.systemId != 0) {
        values.initFlagName = CUIDriver::BuiltInInitFlagName(QsysInquire(values.systemId, Q_INIT_FLAG, nullptr));
    } else {
        // Device -1 is the virtual one. Making it 0 here for a new system keeps the later test
        // from hiding the controls; in the other modes -1 survives until that test, which hides
        // them and then sets 0.
        if (values.device == -1 && values.mode == UISYSTEM_DIALOG_ALLOCATE_NEW) values.device = 0;
        layout.initFlagNames = {"Q_COMPLETE", "Q_PARTIAL", "Q_DEFAULT"};
        values.initFlagName = "Q_DEFAULT";
    }
    if (values.mode == UISYSTEM_DIALOG_INFORMATION) layout.deviceEnabled = layout.initFlagEnabled = false;
    if (values.mode == UISYSTEM_DIALOG_ALLOCATE_LISTED) layout.deviceEnabled = false;
    if (values.device == -1) {
        values.device = 0;
        layout.controlsShown = false;
    }
    return layout;
}
