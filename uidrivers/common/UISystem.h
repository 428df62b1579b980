#pragma once
// CUISystem: the system object of a board UI-driver plug-in, the one way
// in to it. The program gets it from CreateSystemWindow and sends it the
// thirteen requests of UISystemProtocol.h: information, allocation and
// freeing of systems and digitizers, the settings sheet, format queries and
// pages. A board is a subclass whose constructor fills the board data and
// whose overrides answer what differs between boards; every plug-in holds
// one static object of its board class.
//
// Every request runs on the program's GUI thread; nothing here takes a
// lock or starts a thread.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "qor/qor.h"
#include "uidrivers/common/SettingsSheet.h"
#include "uidrivers/common/UIDriverUi.h"
#include "uidrivers/common/UISystemProtocol.h"

// Page categories, numbered alike in the program and the plug-ins.
enum PageCategory : int32_t {
    PAGE_OTHER = 0,
    PAGE_OVERVIEW = 1,
    PAGE_CAMERA = 2,
    PAGE_VIDEO_SIGNAL = 3,
    PAGE_VIDEO_TIMING = 4,
    PAGE_PIXEL_CLOCK = 5,
    PAGE_EXPOSURE_SIGNAL = 6,
    PAGE_GRAB_MODE = 7,
    PAGE_SYNC_SIGNAL = 8,
    PAGE_DIGITAL_SYNCHRO = 9,
};

using BoardPageFactory = CPageEditor* (*)();

// One page a board offers: its category and class, and what builds it
// (when none is given, the plug-in's page lookup's; a page without a
// factory is not offered).
struct BoardPage {
    int32_t category;
    const char* pageClass;
    BoardPageFactory factory = nullptr;
};

// What builds a page class of a board (named as UISystemBoard::name); null
// when the plug-in has no such page. A plug-in with windows sets it once,
// when it loads; without, its boards offer no page.
using BoardPageLookup = BoardPageFactory (*)(const char* boardName, const char* pageClass);
void SetBoardPageLookup(BoardPageLookup lookup);

// What a board is: its files and names, its library types, its formats,
// option sections and pages. Texts are static.
struct UISystemBoard {
    const char* driverLibrary;  // the library's board driver, in the program folder
    const char* name;
    const char* description;
    int32_t systemType;
    int32_t boardMode;  // 0 no DCF, 1 DCF files, 2 memory DCFs
    const char* defaultDcf;
    const char* bitmap;
    const char* infofile;  // null: none
    const char* helpFile;
    std::vector<std::string> formats;
    std::vector<std::string> optionSections;  // entry 0 is the default
    std::vector<BoardPage> pages;
    bool systemComboScrolls = false;  // the System page's combo box scrolls its text
};

class CUISystem : public IUISystemWindow {
public:
    explicit CUISystem(UISystemBoard board);
    virtual ~CUISystem();
    CUISystem(const CUISystem&) = delete;
    CUISystem& operator=(const CUISystem&) = delete;

    // The export's work: the hidden window exists from now on; the host
    // serves until DestroyWindow. Answers this object.
    IUISystemWindow* CreateSystemWindow(IUIDriverHost* host);
    quillon::LResult SendMessage(uint32_t message, quillon::WParam wParam, quillon::LParam lParam) override;
    void DestroyWindow() override;

    // The UI the box and windows go through (not owned); null: the host's box
    // and no windows.
    void SetUi(IUIDriverUi* ui) { m_ui = ui; }
    // The folder the board driver library is loaded from: the plug-in's own
    // (the program folder) unless set.
    void SetDriverFolder(std::filesystem::path folder) { m_driverFolder = std::move(folder); }
    std::filesystem::path GetDriverFolder() const;

    const UISystemBoard& GetBoard() const { return m_board; }
    const std::vector<std::string>& GetOptionSections() const { return m_board.optionSections; }
    // The sheet while it exists.
    CUISettingsSheet* GetSheet() const { return m_sheet.get(); }
    int32_t GetRequestedDigitizerFlag() const { return m_requestedDigitizerFlag; }

    // What boards override.
    virtual void GetDigitizerFormats(QID systemId, QID digitizerId, UISystemFormatList& list);
    virtual void GetOptionSection(QID systemId, std::string& out);
    virtual void GetDisplayMode(QID systemId, int32_t& out);
    virtual bool GetFormatInfo(UISYSTEM_FORMATINFO* record);
    virtual void GetDepth(const UISYSTEM_FORMATINFO& record, int32_t& out);
    virtual int32_t GetExposureTimerCount() const;
    virtual int32_t GetPageCount(int32_t category) const;
    virtual CPageEditor* CreatePage(int32_t category, int32_t index);
    virtual void InitFlagToName(std::string& out, int32_t flag) const;
    virtual void NameToInitFlag(const std::string& name, int32_t& out) const;
    virtual QID AllocSystem(void** driverOut, int32_t device, int32_t initFlag, bool quiet);
    virtual void AddSystemPages(QID systemId, int32_t systemDevice, QID digitizerId, int32_t digitizerDevice,
                                const IUISystemKey* key, int32_t mode);

    // The init flag a key holds under the string id's name, through
    // NameToInitFlag; Q_DEFAULT without a key or a readable value.
    int32_t StoredInitFlag(const IUISystemKey* key, uint32_t nameId) const;
    // The current library error, when there is one, in the driver warning box.
    void ReportLibraryError();
    void ShowDriverError(const std::string& text);

protected:
    IUIDriverUi& Ui() { return m_ui ? *m_ui : m_hostUi; }
    IUIDriverHost* Host() const { return m_host; }
    // Whether windows may open (not in batch mode).
    bool MayShowWindows() const { return !m_host || !m_host->IsBatchMode(); }
    // The library's board type of an allocated system; 0 for a system id
    // of 0 or below, which is not asked.
    static int32_t BoardTypeOf(QID systemId);
    // The section of the board type (pairs of board type and section
    // index); the first section for any other.
    struct BoardTypeSection {
        int32_t boardType;
        size_t section;
    };
    std::string SectionOfBoardType(QID systemId, const std::vector<BoardTypeSection>& table) const;
    // Q_DUAL_SCREEN_MODE when the system has a dual screen, else Q_WIN_MODE.
    static int32_t DualScreenDisplayMode(QID systemId);
    // 16 for more than 14 bits a band, else 8.
    static int32_t DepthOfBits(const UISYSTEM_FORMATINFO& record);

    const UISystemBoard m_board;

private:
    quillon::LResult Info(int32_t index, quillon::LParam argument);
    quillon::LResult OnAllocSystem(const UISYSTEM_ALLOCSYSTEM& record, const IUISystemKey* key);
    quillon::LResult OnFreeSystem(const UISYSTEM_FREESYSTEM& record, const IUISystemKey* key);
    quillon::LResult OnAllocDigitizer(const UISYSTEM_ALLOCDIGITIZER& record, const IUISystemKey* key);
    quillon::LResult OnFreeDigitizer(QID digitizerId, const IUISystemKey* key);
    quillon::LResult OnShowDialog(const UISYSTEM_SHOWDIALOG& record, int32_t mode);
    quillon::LResult OnCloseDialog(bool destroy);
    void TakeSheetResults(const UISYSTEM_SHOWDIALOG& record, int32_t mode);
    // The pages the board offers in a category, in order, with what builds them.
    struct OfferedPage {
        const BoardPage* page;
        BoardPageFactory factory;
    };
    std::vector<OfferedPage> OfferedPages(int32_t category) const;

    IUIDriverHost* m_host = nullptr;
    IUIDriverUi* m_ui = nullptr;
    CHostDriverUi m_hostUi;
    std::filesystem::path m_driverFolder;
    std::unique_ptr<CUISettingsSheet> m_sheet;
    bool m_sheetShown = false;  // the sheet's window exists (a child sheet)
    // The init flag the program asked for at the last digitizer allocation
    // of any system of the board.
    int32_t m_requestedDigitizerFlag = 0;
};

// The entry point of a plug-in: it answers its one static system object.
#define UISYSTEM_EXPORT extern "C" __attribute__((visibility("default")))
