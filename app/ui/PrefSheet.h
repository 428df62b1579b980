#pragma once
// CPrefSheet: the "Quillon Preferences" sheet. It makes its five pages
// (DCF Editor, Register Compute, System, Images, Interpreter) and adds the
// ones the page flags ask for, in the order DCF Editor, Register Compute,
// Images, System, Interpreter; the Interpreter page only while the
// interpreter exists. The pages store their values on OK.
//
// RunPreferencesSheet is what the main window's Preferences commands run.

#include <cstdint>
#include <memory>

#include "app/ui/KorvanePropertySheet.h"

class CPrefDcfPage;
class CPrefHwedPage;
class CPrefImagePage;
class CPrefInterPage;
class CPrefSysPage;
class CQuillonApp;
class CSystemManager;

class CPrefSheet : public CKorvanePropertySheet {
    Q_OBJECT

public:
    // optionWord and largeToolbar are the application's (not owned).
    CPrefSheet(uint32_t pageFlags, int32_t* optionWord, CSystemManager& manager, bool* largeToolbar,
               QWidget* parent = nullptr);
    ~CPrefSheet() override;

    CPrefDcfPage* m_pDcfPage;
    CPrefHwedPage* m_pHwedPage;
    CPrefSysPage* m_pSysPage;
    CPrefImagePage* m_pImagePage;
    CPrefInterPage* m_pInterPage;
};

// Runs the sheet modally over the application's option word (and its
// large-toolbar flag and system manager); true for OK, the word then holds
// the choice.
bool RunPreferencesSheet(QWidget* parent, CQuillonApp& app, uint32_t pageFlags, int32_t& optionWord);
