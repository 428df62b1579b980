/*
 * Builds the table of page makers that a DCF view falls back on when it is given no other. Each
 * entry creates a new page for the view passed to it. The other and exposure categories stay empty
 * in byCategory, as do both plug-in functions, which the header gives a meaning of their own.
 */
#include "dcfedit/ui/DcfViewPages.h"

#include "dcfedit/ui/DcfView.h"
#include "dcfedit/ui/pages/DcfCameraPage.h"
#include "dcfedit/ui/pages/DcfDigSyncPage.h"
#include "dcfedit/ui/pages/DcfExposurePage.h"
#include "dcfedit/ui/pages/DcfGrabPage.h"
#include "dcfedit/ui/pages/DcfPixelClockPage.h"
#include "dcfedit/ui/pages/DcfSyncPage.h"
#include "dcfedit/ui/pages/DcfVidSigTypePage.h"
#include "dcfedit/ui/pages/DcfVidTimingPage.h"
#include "dcfedit/ui/pages/OverviewPage.h"

namespace {

template <class Page>
CPageEditor* MakePage(CDcfView& view)
{
    return new Page(&view);
}

DcfViewPages MakeProgramPages()
{
    DcfViewPages pages;
    pages.byCategory[DCF_CATEGORY_OVERVIEW] = MakePage<COverviewPage>;
    pages.byCategory[DCF_CATEGORY_CAMERA] = MakePage<CDcfCameraPage>;
    pages.byCategory[DCF_CATEGORY_VIDEO_SIGNAL] = MakePage<CDcfVidSigTypePage>;
    pages.byCategory[DCF_CATEGORY_VIDEO_TIMING] = MakePage<CDcfVidTimingPage>;
    pages.byCategory[DCF_CATEGORY_PIXEL_CLOCK] = MakePage<CDcfPixelClockPage>;
    pages.byCategory[DCF_CATEGORY_GRAB_MODE] = MakePage<CDcfGrabPage>;
    pages.byCategory[DCF_CATEGORY_SYNC_SIGNAL] = MakePage<CDcfSyncPage>;
    pages.byCategory[DCF_CATEGORY_DIGITAL_SYNCHRO] = MakePage<CDcfDigSyncPage>;
    pages.exposure = [](CDcfView& view, int32_t timer) -> CPageEditor* { return new CDcfExposurePage(&view, timer); };
    pages.withoutDcf = MakePage<COverviewPageNoDCF>;
    return pages;
}

}  // namespace

// The program's category pages.
const DcfViewPages& DefaultDcfViewPages()
{
    // Built on the first call and then shared by every caller. CDcfView keeps a reference to its
    // table, so this one must not be a temporary.
    static const DcfViewPages pages = MakeProgramPages();
    return pages;
}
