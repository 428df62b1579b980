// The pages a plug-in with windows builds: compiled into each plug-in that
// carries pages, it hands the frame its page lookup when the plug-in loads.
#include "uidrivers/common/UISystem.h"
#include "uidrivers/pages/BoardPages.h"
#include "uidrivers/pages/ClConfiguration.h"
#include "uidrivers/pages/MultiTap.h"

namespace {

template <class Page>
CPageEditor* NewPage()
{
    return new Page;
}

CPageEditor* NewAdvancedUseOut() { return new CAdvancedDlg(AdvancedUseOutLayout()); }
CPageEditor* NewAdvancedRgbPath() { return new CAdvancedDlg(AdvancedRgbPathLayout()); }

struct PageFactoryRow {
    const BoardPageLayout& (*layout)();
    BoardPageFactory factory;
};

const PageFactoryRow kFactories[] = {
    {UsrBitLayout, NewPage<CUsrBit>},
    {ClCcBitsLayout, NewPage<CClCcBits>},
    {TimerOutputLayout, NewPage<CTimerOutput>},
    {AdvancedUseOutLayout, NewAdvancedUseOut},
    {AdvancedRgbPathLayout, NewAdvancedRgbPath},
    {DigBitLayout, NewPage<CDigBit>},
    {ExpOtherLayout, NewPage<CExpOther>},
    {ClConfigurationLayout, NewPage<CClConfiguration>},
    {MultiTapLayout, NewPage<CMultiTap>},
};

// The factory of the layout the board has for the class.
BoardPageFactory FindBoardPageFactory(const char* boardName, const char* pageClass)
{
    const BoardPageLayout* layout = FindBoardPageLayout(boardName, pageClass);
    if (!layout) return nullptr;
    for (const PageFactoryRow& row : kFactories) {
        if (&row.layout() == layout) return row.factory;
    }
    return nullptr;
}

const bool g_lookupSet = (SetBoardPageLookup(&FindBoardPageFactory), true);

}  // namespace
