#pragma once
// CKnobset: the "Digitizer Control" property sheet of one digitizer, the
// base of the family sheets. Its pages change the digitizer live; every
// change goes through ApplySetting into the journal (CKnobsetController),
// which the sheet's messages replay, enumerate and query.
//
// The page flags of the first BuildPages choose the pages; later calls
// (a re-sync after a digitizer change) bring the pages that depend on the
// digitizer's present state up to date and keep the others.

#include <memory>
#include <string>
#include <vector>

#include "knobset/core/KnobsetController.h"
#include "knobset/ui/ChannelPages.h"
#include "knobset/ui/ControlPages.h"
#include "knobset/ui/RefPages.h"
#include "knobset/ui/WindowPages.h"
#include "platform/qt/PropertySheet.h"

// The bits of the page-flag word.
inline constexpr int32_t KNOBSET_PAGE_REFERENCE = 0x01;
inline constexpr int32_t KNOBSET_PAGE_CHANNEL = 0x02;
inline constexpr int32_t KNOBSET_PAGE_WINDOW = 0x04;
inline constexpr int32_t KNOBSET_PAGE_CONTROL = 0x08;
inline constexpr int32_t KNOBSET_PAGE_FAMILY_10 = 0x10;
inline constexpr int32_t KNOBSET_PAGE_FAMILY_20 = 0x20;
inline constexpr int32_t KNOBSET_PAGE_FAMILY_40 = 0x40;
inline constexpr int32_t KNOBSET_PAGE_FAMILY_80 = 0x80;

class CKnobset : public quillon::PropertySheet, public IKnobsetSheet {
    Q_OBJECT

public:
    explicit CKnobset(KnobsetFamily family = KnobsetFamily::Base);
    ~CKnobset() override;

    KnobsetFamily GetFamily() const { return m_controller->GetFamily(); }
    int32_t GetDigitizer() const { return m_controller->GetDigitizer(); }
    int32_t GetSystem() const { return m_controller->GetSystem(); }
    void SetSystem(int32_t system) { m_controller->SetSystem(system); }
    // Stores the id and runs DigitizerChanged.
    void SetDigitizer(int32_t digitizer) override;
    // The first call chooses the pages by the flags; later calls re-sync. 1.
    int32_t BuildPages(int32_t pageFlags);
    int32_t GetPageFlags() const { return m_pageFlags; }

    // The family's help file, else the program's.
    std::string GetHelpFile() const;
    void AddDigPage(CDigPP* page);
    void RemoveDigPage(CDigPP* page);
    bool HasPage(const CDigPP* page) const { return GetPageIndex(page) >= 0; }

    int32_t GetBandCount() const;
    int32_t GetChannel() const;
    int32_t GetInputMode() const;
    int32_t GetColorMode() const;
    std::string GetFormatName() const;
    // The board type of the digitizer's own system, and of the sheet's system.
    int32_t GetBoardType() const;
    int32_t GetSystemBoardType() const;

    int32_t ApplySetting(int32_t kind, int32_t type, double value);
    CKnobsetController& Controller() const { return *m_controller; }

    void ResyncPages() override;
    void RefreshActivePage() override;
    quillon::LResult OnMessage(uint32_t msg, quillon::WParam wParam, quillon::LParam lParam) override;

    // A sheet shown modelessly or as a child has no OK, Cancel and Apply.
    void SetModeless(bool modeless);

protected:
    // Gives the digitizer to every embedded page and tells the journal.
    virtual void DigitizerChanged();
    virtual void BuildFirstPages();
    virtual void Resync();
    // F1: the active page's help.
    quillon::LResult OnCommandHelp() override;

    // Pages told the digitizer with the sheet's, whether shown or not.
    void Embed(std::initializer_list<CDigPP*> pages);
    // Adds the page when the flag word asks for it.
    void AddIf(int32_t bit, CDigPP* page);
    bool Wants(int32_t bit) const { return (m_pageFlags & bit) != 0; }
    // Makes the page the current reference page (null: none); true when
    // the sheet changed.
    bool SwapReference(CDigPP* page);
    void SetFirstReference(CDigPP* page);
    // The re-sync of the families whose channel and reference pages follow
    // the input mode.
    void ResyncInputPages(CDigPP* channel, CDigPP* reference);
    // Selects the index, lowered to the last page.
    void SelectNear(int index);

    CDigPPWindow m_pageWindow;
    CDigPPRefBW m_pageRefBW;
    CDigPPControl m_pageControl;
    CDigPPChannel m_pageChannel;

private:
    void AnnounceSetting(int32_t id);

    std::shared_ptr<CKnobsetController> m_controller;
    std::vector<CDigPP*> m_embedded;
    CDigPP* m_currentReference = nullptr;
    int32_t m_pageFlags = 0xFFFF;
};

// Posts a knobset message to a window of the program: it reaches the
// window's invokable OnKnobsetMessage(uint, qulonglong, qlonglong), when it
// has one; false otherwise.
bool PostKnobsetMessage(QObject* window, uint32_t msg, quillon::WParam wParam, quillon::LParam lParam);
