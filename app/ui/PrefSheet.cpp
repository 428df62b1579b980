/*
 * Creates the five Preferences pages, puts the requested ones on the sheet and runs it modally.
 * The pages edit the application's option word through a pointer, while the large-toolbar flag is
 * a local copy that returns to the application only after OK. Both must outlive the sheet, since
 * the pages keep their addresses.
 */
#include "app/ui/PrefSheet.h"

#include "app/core/InterpreterHost.h"
#include "app/core/PreferenceValues.h"
#include "app/core/QuillonApp.h"
#include "app/core/SystemManager.h"
#include "app/ui/PrefImagePage.h"
#include "app/ui/PrefInterPage.h"
#include "app/ui/PrefPages.h"

CPrefSheet::CPrefSheet(uint32_t pageFlags, int32_t* optionWord, CSystemManager& manager, bool* largeToolbar,
                       QWidget* parent)
    : CKorvanePropertySheet(QObject::tr("Quillon Preferences"), parent),
      m_pDcfPage(new CPrefDcfPage(optionWord)),
      m_pHwedPage(new CPrefHwedPage(optionWord)),
      m_pSysPage(new CPrefSysPage(manager, largeToolbar)),
      m_pImagePage(new CPrefImagePage(manager)),
      m_pInterPage(new CPrefInterPage(manager.Interpreter()))
{
    for (uint32_t page : PreferencePagesToAdd(pageFlags, manager.Interpreter().Exists())) {
        switch (page) {
        case PREF_PAGE_DCF_EDITOR: AddPage(m_pDcfPage); break;
        case PREF_PAGE_REGISTER_COMPUTE: AddPage(m_pHwedPage); break;
        case PREF_PAGE_IMAGES: AddPage(m_pImagePage); break;
        case PREF_PAGE_SYSTEM: AddPage(m_pSysPage); break;
        case PREF_PAGE_INTERPRETER: AddPage(m_pInterPage); break;
        }
    }
}

CPrefSheet::~CPrefSheet()
{
    // A page the flags left out never reached AddPage, so the sheet deletes all five itself,
    // before the base destructor runs.
    delete m_pDcfPage;
    delete m_pHwedPage;
    delete m_pSysPage;
    delete m_pImagePage;
    delete m_pInterPage;
}

bool RunPreferencesSheet(QWidget* parent, CQuillonApp& app, uint32_t pageFlags, int32_t& optionWord)
{
    CSystemManager* manager = app.GetSystemManager();
    // Without a system manager no sheet opens, and the caller gets the same false as for a
    // cancelled one.
    if (!manager) return false;
    bool largeToolbar = app.IsLargeToolbar();
    CPrefSheet sheet(pageFlags, &optionWord, *manager, &largeToolbar, parent);
    if (sheet.DoModal() != IDOK) return false;
    app.SetLargeToolbar(largeToolbar);
    return true;
}
