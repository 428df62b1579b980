/*
 * Decides which tab pages the digitizer-control sheet of a board family holds. Each constructor
 * hands its member pages to Embed, which makes them known to the base sheet without showing them.
 * BuildPages in the base then calls BuildFirstPages while the sheet is empty and Resync once it
 * has pages. Both look at board type, input mode, format or colour mode, and they share the record
 * of the current reference page, so a re-sync can swap that page instead of stacking a second one.
 */
#include "knobset/ui/FamilySheets.h"

#include "knobset/core/PageChoices.h"
#include "platform/qt/QorHeader.h"

CTarselKnobset::CTarselKnobset() : CKnobset(KnobsetFamily::Tarsel)
{
    // DigitizerChanged walks the embedded list, so a page left out here would not be given the
    // sheet's digitizer. The order of this list has no bearing on which pages are added.
    Embed({&m_refCB, &m_refHSCB, &m_refRGB, &m_refBWTarRGB, &m_refSound, &m_controlTar, &m_controlTar1,
           &m_channelTar, &m_channelTarTV, &m_channelTarRGB, &m_windowTar});
}

// Null means that the format has no reference page; SetFirstReference and SwapReference both
// accept it.
CDigPP* CTarselKnobset::ReferenceForFormat()
{
    // The leading :: is needed: without it the name resolves to this member, which takes no
    // argument.
    switch (::ReferenceForFormat(GetFormatName())) {
    case RefChoice::ContrastBrightness: return &m_refCB;
    case RefChoice::BlackWhiteTarselRgb: return &m_refBWTarRGB;
    case RefChoice::HueSaturation: return &m_refHSCB;
    case RefChoice::Rgb: return &m_refRGB;
    default: return nullptr;
    }
}

bool CTarselKnobset::ShowsSound() const
{
    return TarselShowsSound(GetSystemBoardType(), GetChannel());
}

void CTarselKnobset::BuildFirstPages()
{
    // At most one channel page is added, and the board type of the system settles which. Resync
    // does not revisit this choice.
    switch (TarselChannelPageFor(GetSystemBoardType())) {
    case TarselChannelPage::Standard: AddIf(KNOBSET_PAGE_CHANNEL, &m_channelTar); break;
    case TarselChannelPage::Tv: AddIf(KNOBSET_PAGE_CHANNEL, &m_channelTarTV); break;
    case TarselChannelPage::Rgb: AddIf(KNOBSET_PAGE_CHANNEL, &m_channelTarRGB); break;
    case TarselChannelPage::None: break;
    }
    AddIf(KNOBSET_PAGE_WINDOW, &m_windowTar);
    AddIf(KNOBSET_PAGE_CONTROL, &m_controlTar);
    AddIf(KNOBSET_PAGE_FAMILY_20, &m_controlTar1);
    if (Wants(KNOBSET_PAGE_REFERENCE)) SetFirstReference(ReferenceForFormat());
    // The first build needs both the flag and ShowsSound for the sound page.
    if (Wants(KNOBSET_PAGE_FAMILY_10) && ShowsSound()) AddDigPage(&m_refSound);
}

// The sound page follows the tuner whatever the flags of the first build.
void CTarselKnobset::Resync()
{
    // Taken before any page is swapped, since removing a page can move the active index.
    const int active = GetActiveIndex();
    SwapReference(ReferenceForFormat());
    const int32_t boardType = GetSystemBoardType();
    // Other board types keep whatever sound page the first build gave them.
    if (boardType == 21 || boardType == 24) {
        const bool sound = ShowsSound();
        // The HasPage tests make repeated re-syncs harmless: a page is not added twice, nor
        // removed when it is absent.
        if (sound && !HasPage(&m_refSound)) AddDigPage(&m_refSound);
        if (!sound && HasPage(&m_refSound)) RemoveDigPage(&m_refSound);
    }
    SelectNear(active);
}

CBrintoKnobset::CBrintoKnobset() : CKnobset(KnobsetFamily::Brinto)
{
    Embed({&m_controlBri, &m_exposure1, &m_exposure2, &m_trigger, &m_gain});
}

void CBrintoKnobset::BuildFirstPages()
{
    // One flag can bring in several pages: the control flag adds the control and gain pages, and
    // the 40 flag adds the exposure pages of both timers.
    AddIf(KNOBSET_PAGE_WINDOW, &m_pageWindow);
    AddIf(KNOBSET_PAGE_CONTROL, &m_controlBri);
    AddIf(KNOBSET_PAGE_CONTROL, &m_gain);
    AddIf(KNOBSET_PAGE_FAMILY_20, &m_trigger);
    AddIf(KNOBSET_PAGE_FAMILY_40, &m_exposure1);
    AddIf(KNOBSET_PAGE_FAMILY_40, &m_exposure2);
    // Digital input has neither a channel nor a reference page. If the input later turns analog,
    // Resync adds them under the flags of the first build.
    if (GetInputMode() == Q_DIGITAL) return;
    AddIf(KNOBSET_PAGE_CHANNEL, &m_pageChannel);
    if (Wants(KNOBSET_PAGE_REFERENCE)) SetFirstReference(&m_pageRefBW);
}

void CBrintoKnobset::Resync()
{
    // The reference page is fixed here, so a re-sync that stays analog finds it already current
    // and leaves the tabs alone.
    ResyncInputPages(&m_pageChannel, &m_pageRefBW);
}

CHalvikKnobset::CHalvikKnobset() : CKnobset(KnobsetFamily::Halvik)
{
    Embed({&m_controlHal, &m_exposure1, &m_exposure2, &m_trigger, &m_gain, &m_refRGB, &m_channelHal});
}

// One band gives the black-and-white page of the base sheet; any other count, such as 3, gives the
// RGB page.
CDigPP* CHalvikKnobset::ReferenceForBands()
{
    if (GetBandCount() == 1) return &m_pageRefBW;
    return &m_refRGB;
}

void CHalvikKnobset::BuildFirstPages()
{
    AddIf(KNOBSET_PAGE_WINDOW, &m_pageWindow);
    AddIf(KNOBSET_PAGE_CONTROL, &m_controlHal);
    AddIf(KNOBSET_PAGE_CONTROL, &m_gain);
    AddIf(KNOBSET_PAGE_FAMILY_20, &m_trigger);
    AddIf(KNOBSET_PAGE_FAMILY_40, &m_exposure1);
    AddIf(KNOBSET_PAGE_FAMILY_40, &m_exposure2);
    if (GetInputMode() != Q_DIGITAL) AddIf(KNOBSET_PAGE_CHANNEL, &m_channelHal);
    // In this first build the reference page depends on the board type and the band count, while
    // the input mode governs the channel page.
    if (Wants(KNOBSET_PAGE_REFERENCE) && HalvikHasFirstReference(GetBoardType())) SetFirstReference(ReferenceForBands());
}

void CHalvikKnobset::Resync()
{
    ResyncInputPages(&m_channelHal, ReferenceForBands());
}

CColourModeKnobset::CColourModeKnobset(KnobsetFamily family) : CKnobset(family)
{
    // This runs before the constructor of the derived family, whose own Embed call appends to the
    // same list.
    Embed({&m_refBW, &m_refCB, &m_refRGB, &m_refHSCB});
}

// Returns one of this class's own reference pages, not the base sheet's m_pageRefBW. A colour mode
// without a matching page gives null.
CDigPP* CColourModeKnobset::ReferenceForColourMode()
{
    switch (::ReferenceForColorMode(GetColorMode())) {
    case RefChoice::ContrastBrightness: return &m_refCB;
    case RefChoice::HueSaturation: return &m_refHSCB;
    case RefChoice::Rgb: return &m_refRGB;
    case RefChoice::BlackWhite: return &m_refBW;
    default: return nullptr;
    }
}

void CColourModeKnobset::AddInputPages(CDigPP* channel)
{
    if (GetInputMode() != Q_DIGITAL) AddIf(KNOBSET_PAGE_CHANNEL, channel);
    // A null page is recorded too, so the next SwapReference compares against the true state of
    // the sheet.
    if (Wants(KNOBSET_PAGE_REFERENCE)) SetFirstReference(ReferenceForColourMode());
}

CFennixKnobset::CFennixKnobset() : CColourModeKnobset(KnobsetFamily::Fennix)
{
    Embed({&m_channel, &m_control, &m_exposure1, &m_exposure2, &m_trigger, &m_gain, &m_direction});
}

void CFennixKnobset::BuildFirstPages()
{
    AddIf(KNOBSET_PAGE_WINDOW, &m_pageWindow);
    AddIf(KNOBSET_PAGE_CONTROL, &m_control);
    AddIf(KNOBSET_PAGE_CONTROL, &m_gain);
    AddInputPages(&m_channel);
    // The 20 and 40 flags are the other way round from Brinto and Halvik: here 40 brings the
    // trigger page and 20 the exposure pages.
    AddIf(KNOBSET_PAGE_FAMILY_40, &m_trigger);
    // Checked in the first build alone; the re-sync handles just the channel and reference pages.
    if (FennixHasExposurePages(GetBoardType())) {
        AddIf(KNOBSET_PAGE_FAMILY_20, &m_exposure1);
        AddIf(KNOBSET_PAGE_FAMILY_20, &m_exposure2);
    }
    AddIf(KNOBSET_PAGE_FAMILY_80, &m_direction);
}

CZelmarKnobset::CZelmarKnobset() : CColourModeKnobset(KnobsetFamily::Zelmar)
{
    Embed({&m_channel, &m_control, &m_trigger, &m_gain});
}

void CZelmarKnobset::BuildFirstPages()
{
    AddIf(KNOBSET_PAGE_WINDOW, &m_pageWindow);
    AddIf(KNOBSET_PAGE_CONTROL, &m_control);
    AddIf(KNOBSET_PAGE_CONTROL, &m_gain);
    // Called between the other additions so that the channel and reference pages are added after
    // gain and before trigger.
    AddInputPages(&m_channel);
    AddIf(KNOBSET_PAGE_FAMILY_40, &m_trigger);
}

CDravioKnobset::CDravioKnobset() : CColourModeKnobset(KnobsetFamily::Dravio)
{
    Embed({&m_channel, &m_trigger, &m_direction, &m_control});
}

void CDravioKnobset::BuildFirstPages()
{
    AddIf(KNOBSET_PAGE_WINDOW, &m_pageWindow);
    AddIf(KNOBSET_PAGE_CONTROL, &m_control);
    AddInputPages(&m_channel);
    AddIf(KNOBSET_PAGE_FAMILY_40, &m_trigger);
    AddIf(KNOBSET_PAGE_FAMILY_80, &m_direction);
}

C1394Knobset::C1394Knobset() : CKnobset(KnobsetFamily::Ieee1394)
{
    Embed({&m_window, &m_control, &m_picture, &m_lens, &m_misc, &m_trigger});
}

// There is no channel or reference page here, and Resync is not overridden, so a later BuildPages
// just refreshes the active page.
void C1394Knobset::BuildFirstPages()
{
    AddIf(KNOBSET_PAGE_CONTROL, &m_control);
    AddIf(KNOBSET_PAGE_FAMILY_20, &m_picture);
    AddIf(KNOBSET_PAGE_FAMILY_40, &m_lens);
    // Both flags go into a single call because AddDigPage does not check for duplicates: two calls
    // with both flags set would add the same page twice.
    AddIf(KNOBSET_PAGE_FAMILY_20 | KNOBSET_PAGE_FAMILY_40, &m_misc);
    AddIf(KNOBSET_PAGE_WINDOW, &m_window);
    AddIf(KNOBSET_PAGE_FAMILY_80, &m_trigger);
}

// Returns a new sheet without a parent, which the caller must take over. The result is not null: a
// type of the Base family gets the plain CKnobset with its four general pages.
CKnobset* CreateKnobsetForSystemType(int32_t systemType)
{
    switch (FamilyOfSystemType(systemType)) {
    case KnobsetFamily::Tarsel: return new CTarselKnobset;
    case KnobsetFamily::Brinto: return new CBrintoKnobset;
    case KnobsetFamily::Halvik: return new CHalvikKnobset;
    case KnobsetFamily::Fennix: return new CFennixKnobset;
    case KnobsetFamily::Ieee1394: return new C1394Knobset;
    case KnobsetFamily::Zelmar: return new CZelmarKnobset;
    case KnobsetFamily::Dravio: return new CDravioKnobset;
    case KnobsetFamily::Base: break;
    }
    return new CKnobset;
}
