/*
 * Declares one sheet class per board family on top of CKnobset, plus a factory that picks the
 * class from a system type. The pages are value members, so they live as long as their sheet, and
 * being a member does not mean being shown: BuildFirstPages and Resync add or remove them by
 * pointer. Fennix, Zelmar and Dravio share a middle class that chooses the reference page from the
 * colour mode and re-syncs it together with the channel page.
 */
#pragma once
// The digitizer-control sheets of the board families, each with its own
// pages and its own choice of pages at the first build and at a re-sync.

#include "knobset/ui/ExposurePages.h"
#include "knobset/ui/GainPages.h"
#include "knobset/ui/Knobset.h"
#include "knobset/ui/OptionPages.h"
#include "knobset/ui/Pages1394.h"
#include "knobset/ui/TriggerPages.h"

class CTarselKnobset : public CKnobset {
    Q_OBJECT

public:
    CTarselKnobset();

protected:
    void BuildFirstPages() override;
    void Resync() override;

private:
    // Picks among the reference page members below; null when the format calls for none.
    CDigPP* ReferenceForFormat();
    // Asked at the first build and again at a re-sync, because the answer depends on the current
    // channel.
    bool ShowsSound() const;

    CDigPPRefCB m_refCB;
    CDigPPRefHSCB m_refHSCB;
    CDigPPRefRGB m_refRGB;
    CDigPPRefBWTarRGB m_refBWTarRGB;
    CDigPPRefSound m_refSound;
    CDigPPControlTar m_controlTar;
    CDigPPControlTar1 m_controlTar1;
    // The three channel pages are alternatives: the board type selects one of them or none.
    CDigPPChannelTar m_channelTar;
    CDigPPChannelTarTV m_channelTarTV;
    CDigPPChannelTarRGB m_channelTarRGB;
    CDigPPWindowTar m_windowTar;
};

class CBrintoKnobset : public CKnobset {
    Q_OBJECT

public:
    CBrintoKnobset();

protected:
    void BuildFirstPages() override;
    void Resync() override;

private:
    CDigPPControlBri m_controlBri;
    // The number in braces is the exposure timer the page drives. Both pages are the same class,
    // so swapping the numbers would swap the timers.
    CDigPPControlBri1 m_exposure1{1};
    CDigPPControlBri1 m_exposure2{2};
    CDigPPControlBri2 m_trigger;
    CDigPPControlBri3 m_gain;
};

class CHalvikKnobset : public CKnobset {
    Q_OBJECT

public:
    CHalvikKnobset();

protected:
    void BuildFirstPages() override;
    void Resync() override;

private:
    // Evaluated afresh at each re-sync, so a change in the band count swaps the reference page.
    CDigPP* ReferenceForBands();

    CDigPPControlHal m_controlHal;
    CDigPPControlHal1 m_exposure1{1};
    CDigPPControlHal1 m_exposure2{2};
    // The trigger page is the Brinto class, so a change to that class affects both families.
    CDigPPControlBri2 m_trigger;
    CDigPPControlHal3 m_gain;
    CDigPPRefRGB m_refRGB;
    CDigPPChannelHal m_channelHal;
};

// The families whose reference page follows the colour mode, with their
// own reference pages.
class CColourModeKnobset : public CKnobset {
    Q_OBJECT

protected:
    // Passes the family on to CKnobset, which creates the matching controller from it.
    explicit CColourModeKnobset(KnobsetFamily family);
    CDigPP* ReferenceForColourMode();
    // The re-sync of the channel page and the reference page.
    void ResyncWithChannel(CDigPP* channel) { ResyncInputPages(channel, ReferenceForColourMode()); }
    // The first build's channel (analog input only) and reference pages.
    void AddInputPages(CDigPP* channel);

    CDigPPRefBW m_refBW;
    CDigPPRefCB m_refCB;
    CDigPPRefRGB m_refRGB;
    CDigPPRefHSCB m_refHSCB;
};

class CFennixKnobset : public CColourModeKnobset {
    Q_OBJECT

public:
    CFennixKnobset();

protected:
    void BuildFirstPages() override;
    // The exposure, trigger, gain and direction pages stay as the first build left them.
    void Resync() override { ResyncWithChannel(&m_channel); }

private:
    CDigPPChannelFen m_channel;
    CDigPPControlFen m_control;
    CDigPPControlFen1 m_exposure1{1};
    CDigPPControlFen1 m_exposure2{2};
    CDigPPControlFen2 m_trigger;
    CDigPPControlFen3 m_gain;
    CDigPPControlFen4 m_direction;
};

class CZelmarKnobset : public CColourModeKnobset {
    Q_OBJECT

public:
    CZelmarKnobset();

protected:
    void BuildFirstPages() override;
    void Resync() override { ResyncWithChannel(&m_channel); }

private:
    CDigPPChannelZelmar m_channel;
    // Shares the control page class with Fennix, while channel, trigger and gain have classes of
    // their own.
    CDigPPControlFen m_control;
    CDigPPControlZelmar2 m_trigger;
    CDigPPControlZelmar3 m_gain;
};

class CDravioKnobset : public CColourModeKnobset {
    Q_OBJECT

public:
    // Embeds no gain page; this family does not have one.
    CDravioKnobset();

protected:
    void BuildFirstPages() override;
    void Resync() override { ResyncWithChannel(&m_channel); }

private:
    CDigPPChannelDravio m_channel;
    CDigPPControlDravioTrigger m_trigger;
    CDigPPControlDravioGrabDirection m_direction;
    CDigPPControlDravio m_control;
};

class C1394Knobset : public CKnobset {
    Q_OBJECT

public:
    C1394Knobset();

protected:
    void BuildFirstPages() override;

private:
    // Used in place of the base sheet's m_pageWindow, which stays embedded but is not added by
    // this family's BuildFirstPages.
    CDigPPWindow m_window;
    CDigPPControl1394 m_control;
    CDigPPControl1394_Picture m_picture;
    CDigPPControl1394_Lens m_lens;
    CDigPPControl1394_Misc m_misc;
    CDigPPControl1394_Trigger m_trigger;
};

// The sheet of a library system type (Q_SYSTEM_TYPE).
CKnobset* CreateKnobsetForSystemType(int32_t systemType);
