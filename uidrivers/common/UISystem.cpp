// CUISystem: the requests, the information and the base answers.
#include "uidrivers/common/UISystem.h"

#include <dlfcn.h>

#include "uidrivers/common/InitFlagTable.h"
#include "uidrivers/common/UIResource.h"

namespace {

const IUISystemKey* KeyOf(quillon::LParam lParam) { return reinterpret_cast<const IUISystemKey*>(lParam); }

// The message parameter carries the record's address. Nothing checks it, so the sender must pass a
// non-null pointer to exactly the type that the message expects.
template <class Record>
Record& RecordOf(quillon::WParam wParam)
{
    return *reinterpret_cast<Record*>(wParam);
}

// The pointer itself travels as the number and the text is not copied; the receiver casts it back.
quillon::LResult TextAnswer(const char* text) { return reinterpret_cast<quillon::LResult>(text); }

// The standard format names and their geometry.
struct StandardFormat {
    const char* name;
    int32_t sizeX;
    int32_t sizeY;
    int32_t bands;
};
// GetFormatInfo searches this by exact name. The bit depth has no column, because it is 8 for
// every name here.
constexpr StandardFormat kStandardFormats[] = {
    {"Q_RS170", 640, 480, 1}, {"Q_DEFAULT", 640, 480, 1}, {"Q_RS170_VIA_RGB", 640, 480, 1},
    {"Q_CCIR", 768, 576, 1},  {"Q_CCIR_VIA_RGB", 768, 576, 1}, {"Q_NTSC", 640, 480, 3},
    {"Q_PAL", 768, 576, 3},
};

// Shared by all boards in the module. While it is null, only pages that bring their own factory
// are offered.
BoardPageLookup g_pageLookup = nullptr;

}  // namespace

void SetBoardPageLookup(BoardPageLookup lookup) { g_pageLookup = lookup; }

CUISystem::CUISystem(UISystemBoard board) : m_board(std::move(board)) {}

CUISystem::~CUISystem() = default;

// The system is its own window, so the result is this same object, and a second call merely
// replaces the host.
IUISystemWindow* CUISystem::CreateSystemWindow(IUIDriverHost* host)
{
    m_host = host;
    m_hostUi.SetHost(host);
    return this;
}

void CUISystem::DestroyWindow()
{
    // Closing must come before the host is dropped: afterwards m_hostUi finds no windows, and a
    // request to destroy a sheet would do nothing.
    OnCloseDialog(true);
    m_host = nullptr;
    m_hostUi.SetHost(nullptr);
}

std::filesystem::path CUISystem::GetDriverFolder() const
{
    // A folder set beforehand wins over the lookup.
    if (!m_driverFolder.empty()) return m_driverFolder;
    Dl_info info{};
    // KeyOf is local to this file, so its address lies in the module this code was linked into,
    // and dladdr reports that module's path rather than the program's. If the lookup fails, the
    // folder is empty.
    if (!dladdr(reinterpret_cast<void*>(&KeyOf), &info) || !info.dli_fname) return {};
    return std::filesystem::absolute(info.dli_fname).parent_path();
}

quillon::LResult CUISystem::SendMessage(uint32_t message, quillon::WParam wParam, quillon::LParam lParam)
{
    // Texts, boxes, sheets and pages of a request are the plug-in's own.
    CUIResource resources;
    // Answers come back in two ways: as the return value, or through an object whose address is in
    // a parameter, in which case the message returns 0.
    switch (message) {
    case WM_UISYSTEM_INFO: return Info(static_cast<int32_t>(wParam), lParam);
    case WM_UISYSTEM_ALLOCSYSTEM: return OnAllocSystem(RecordOf<UISYSTEM_ALLOCSYSTEM>(wParam), KeyOf(lParam));
    case WM_UISYSTEM_FREESYSTEM: return OnFreeSystem(RecordOf<UISYSTEM_FREESYSTEM>(wParam), KeyOf(lParam));
    case WM_UISYSTEM_ALLOCDIGITIZER: return OnAllocDigitizer(RecordOf<UISYSTEM_ALLOCDIGITIZER>(wParam), KeyOf(lParam));
    case WM_UISYSTEM_FREEDIGITIZER: return OnFreeDigitizer(static_cast<QID>(wParam), KeyOf(lParam));
    case WM_UISYSTEM_SHOWDIALOG: return OnShowDialog(RecordOf<UISYSTEM_SHOWDIALOG>(wParam), static_cast<int32_t>(lParam));
    // Any nonzero parameter means true.
    case WM_UISYSTEM_CLOSEDIALOG: return OnCloseDialog(wParam != 0);
    case WM_UISYSTEM_GETFORMATS: {
        const auto& ids = RecordOf<const UISYSTEM_GETFORMATS>(wParam);
        GetDigitizerFormats(ids.systemId, ids.digitizerId, RecordOf<UISystemFormatList>(lParam));
        return 0;
    }
    case WM_UISYSTEM_GETOPTIONSECTION:
        GetOptionSection(static_cast<QID>(wParam), *reinterpret_cast<std::string*>(lParam));
        return 0;
    // The record goes on as a pointer because GetFormatInfo accepts null. Its true or false is
    // dropped here, so the sender cannot tell an unknown name from the return value.
    case WM_UISYSTEM_GETFORMATINFO: GetFormatInfo(reinterpret_cast<UISYSTEM_FORMATINFO*>(wParam)); return 0;
    case WM_UISYSTEM_GETDEPTH:
        GetDepth(RecordOf<const UISYSTEM_FORMATINFO>(wParam), *reinterpret_cast<int32_t*>(lParam));
        return 0;
    case WM_UISYSTEM_GETPAGE:
        return reinterpret_cast<quillon::LResult>(CreatePage(static_cast<int32_t>(wParam), static_cast<int32_t>(lParam)));
    case WM_UISYSTEM_GETDISPLAYMODE:
        GetDisplayMode(static_cast<QID>(wParam), *reinterpret_cast<int32_t*>(lParam));
        return 0;
    // An unknown message gets 0, the same value that the requests with an output object return.
    default: return 0;
    }
}

quillon::LResult CUISystem::Info(int32_t index, quillon::LParam argument)
{
    switch (index) {
    case UISYSTEM_INFO_NAME: return TextAnswer(m_board.name);
    case UISYSTEM_INFO_DESCRIPTION: return TextAnswer(m_board.description);
    case UISYSTEM_INFO_SYSTEMTYPE: return m_board.systemType;
    case UISYSTEM_INFO_BOARDMODE: return m_board.boardMode;
    case UISYSTEM_INFO_DEFAULTDCF: return TextAnswer(m_board.defaultDcf);
    case UISYSTEM_INFO_BITMAP: return TextAnswer(m_board.bitmap);
    case UISYSTEM_INFO_INFOFILE: return TextAnswer(m_board.infofile);
    // The argument is read for this index only, as the page category to count.
    case UISYSTEM_INFO_PAGECOUNT: return GetPageCount(static_cast<int32_t>(argument));
    case UISYSTEM_INFO_TIMERCOUNT: return GetExposureTimerCount();
    case UISYSTEM_INFO_HELPFILE: return TextAnswer(m_board.helpFile);
    // For a sender expecting a text, this 0 reads as a null pointer.
    default: return 0;
    }
}

// Base answers ------------------------------------------------------------------

void CUISystem::GetDigitizerFormats(QID, QID, UISystemFormatList& list)
{
    // Appends to the list, so entries the caller already had stay in front.
    list.insert(list.end(), m_board.formats.begin(), m_board.formats.end());
}

void CUISystem::GetOptionSection(QID, std::string& out) { out = m_board.optionSections.empty() ? std::string() : m_board.optionSections[0]; }

void CUISystem::GetDisplayMode(QID, int32_t& out) { out = Q_WIN_MODE; }

bool CUISystem::GetFormatInfo(UISYSTEM_FORMATINFO* record)
{
    if (!record) return false;
    // The defaults are written before the search, so an unknown name still leaves a usable 640 x
    // 480, 8-bit, one-band record although the result is false. A match replaces size and bands
    // only: "Q_PAL" ends as 768 x 576 with 3 bands and still 8 bits.
    record->sizeX = 640;
    record->sizeY = 480;
    record->bits = 8;
    record->bands = 1;
    record->flag = 0;
    for (const StandardFormat& format : kStandardFormats) {
        if (record->name != format.name) continue;
        record->sizeX = format.sizeX;
        record->sizeY = format.sizeY;
        record->bands = format.bands;
        return true;
    }
    return false;
}

void CUISystem::GetDepth(const UISYSTEM_FORMATINFO&, int32_t& out) { out = 8; }

int32_t CUISystem::GetExposureTimerCount() const { return 0; }

// Both the page count and the page creation go through this list, so an index below the count
// always names a page that has a factory. The entries point into m_board.pages and are valid only
// while that list is unchanged.
std::vector<CUISystem::OfferedPage> CUISystem::OfferedPages(int32_t category) const
{
    std::vector<OfferedPage> pages;
    for (const BoardPage& page : m_board.pages) {
        if (page.category != category) continue;
        // The page's own factory comes first, then the lookup by board name and page class. A page
        // that neither can make is left out, and the later ones move up.
        const BoardPageFactory factory =
            page.factory ? page.factory : g_pageLookup ? g_pageLookup(m_board.name, page.pageClass) : nullptr;
        if (factory) pages.push_back({&page, factory});
    }
    return pages;
}

int32_t CUISystem::GetPageCount(int32_t category) const { return static_cast<int32_t>(OfferedPages(category).size()); }

CPageEditor* CUISystem::CreatePage(int32_t category, int32_t index)
{
    // A category of one page ignores the index; past the last page the
    // first one is made.
    const std::vector<OfferedPage> pages = OfferedPages(category);
    if (pages.empty()) return nullptr;
    // With two pages, index 1 makes the second, while -1 or 2 makes the first.
    const OfferedPage& page = index >= 0 && static_cast<size_t>(index) < pages.size() ? pages[index] : pages[0];
    return page.factory();
}

void CUISystem::InitFlagToName(std::string& out, int32_t flag) const { out = InitFlagName(flag); }

void CUISystem::NameToInitFlag(const std::string& name, int32_t& out) const { out = InitFlagValue(name); }

// Helpers of the boards ----------------------------------------------------------

int32_t CUISystem::BoardTypeOf(QID systemId)
{
    // An id that is zero, or negative when read as signed, gives type 0 without asking the
    // library.
    return static_cast<int32_t>(systemId) > 0 ? QsysInquire(systemId, Q_BOARD_TYPE, nullptr) : 0;
}

std::string CUISystem::SectionOfBoardType(QID systemId, const std::vector<BoardTypeSection>& table) const
{
    const int32_t boardType = BoardTypeOf(systemId);
    // Section 0 is the answer for a board type the table does not list, which includes the 0 that
    // stands for no system.
    size_t section = 0;
    for (const BoardTypeSection& row : table) {
        // The search does not stop at a match, so if a type is listed twice the later row counts.
        if (row.boardType == boardType) section = row.section;
    }
    // A section number past the board's list gives an empty text instead of reading beyond it.
    return section < m_board.optionSections.size() ? m_board.optionSections[section] : std::string();
}

int32_t CUISystem::DualScreenDisplayMode(QID systemId)
{
    // Q_DUAL_SCREEN_MODE serves twice: as the question put to the system and, when that is
    // enabled, as the display mode returned.
    return QsysInquire(systemId, Q_DUAL_SCREEN_MODE, nullptr) == Q_ENABLE ? Q_DUAL_SCREEN_MODE : Q_WIN_MODE;
}

// The step lies between 14 and 15: 14 bits still give depth 8, 15 bits give 16.
int32_t CUISystem::DepthOfBits(const UISYSTEM_FORMATINFO& record) { return record.bits > 14 ? 16 : 8; }
