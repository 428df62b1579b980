/*
 * Turns flat tables of menu rows into menu trees, and holds the accelerator and toolbar tables
 * beside them. The first GetMenuResource call builds the trees: MaskOf gives each menu its bit,
 * BuildMenu picks the top-level rows with that bit, and PopupItems fills each popup from the item
 * rows. The results stay in function-local statics, so the references and pointers handed out last
 * as long as the program runs. The last two functions split a command's string into prompt and
 * tooltip.
 */
#include "app/ui/MenuResources.h"

#include <map>

namespace {

// The menus an entry belongs to.
enum MenuMask : uint8_t {
    kMain = 1,       // 115
    kDcf = 2,        // 116
    kImage = 4,      // 117
    kDcfHwreg = 8,   // 159
    // Each menu has a bit of its own, so a row can name several: kAll is 1+2+4+8 = 15, kDocs is 14
    // (everything but the main frame's menu) and kDcfs is 10.
    kAll = kMain | kDcf | kImage | kDcfHwreg,
    kDocs = kDcf | kImage | kDcfHwreg,
    kDcfs = kDcf | kDcfHwreg,
};

// A top-level entry: a popup (command 0) or a command of the menu bar.
struct TopLevelRow {
    const char* text;
    uint32_t command;
    uint8_t menus;
};

// Row order is the order on the menu bar. A popup's text, ampersand included, is also the key that
// ties it to its rows in kItems, so change both together.
constexpr TopLevelRow kTopLevel[] = {
    {"&File", 0, kAll},         {"&Edit", 0, kAll},        {"&View", 0, kAll},
    {"&Dcf", 0, kAll},          {"&Register Editor!", 2251, kDcfHwreg},
    {"Di&gitizer", 0, kAll},    {"&Image", 0, kAll},       {"I&nterpreter", 0, kAll},
    {"&Options", 0, kAll},      {"&Window", 0, kAll},      {"&Help", 0, kAll},
};

// One item of a popup (command 0: a separator). An id may have one row per
// set of menus where its text differs.
struct ItemRow {
    // Must match a kTopLevel text exactly; a row whose popup matches none appears in no menu.
    const char* popup;
    uint32_t command;
    const char* text;
    uint8_t menus;
};

// Rows appear in this order within their popup. Where an id has two rows, their masks must not
// overlap, or one menu would show both: 59392 uses 1+2+4 = 7 for one text and 8 for the other.
constexpr ItemRow kItems[] = {
    {"&File", 57600, "&New...\tCtrl+N", kAll},
    {"&File", 57601, "&Open...\tCtrl+O", kAll},
    {"&File", 57602, "&Close", kDocs},
    {"&File", 57603, "&Save\tCtrl+S", kDocs},
    {"&File", 57604, "Save &As...", kDocs},
    {"&File", 0, "", kAll},
    {"&File", 57607, "&Print...\tCtrl+P", kDocs},
    {"&File", 57609, "Print Pre&view", kDocs},
    {"&File", 57606, "P&rint Setup...", kAll},
    {"&File", 0, "", kAll},
    {"&File", 57616, "Recent File", kAll},
    {"&File", 0, "", kAll},
    {"&File", 57665, "E&xit", kAll},

    {"&Edit", 57643, "&Undo\tCtrl+Z", kAll},
    {"&Edit", 0, "", kAll},
    {"&Edit", 57635, "Cu&t\tCtrl+X", kAll},
    {"&Edit", 57634, "&Copy\tCtrl+C", kAll},
    {"&Edit", 57637, "&Paste\tCtrl+V", kAll},

    {"&View", 59392, "&Main Toolbar", kMain | kDcf | kImage},
    {"&View", 59392, "&Toolbar", kDcfHwreg},
    {"&View", 59393, "&Status Bar", kAll},
    {"&View", 0, "", kDocs},
    {"&View", 32771, "As Editor\tCtrl+1", kDcfs},
    {"&View", 32771, "As Image\tCtrl+1", kImage},
    {"&View", 32772, "As Report\tCtrl+2", kDcfs},
    {"&View", 32772, "As Pixels\tCtrl+2", kImage},
    {"&View", 32773, "As Text\tCtrl+3", kDcfs},
    {"&View", 0, "", kAll},
    {"&View", 32791, "Child &Area", kAll},

    {"&Dcf", 35002, "&Validate DCF", kAll},
    {"&Dcf", 2250, "&Compute Registers\tCtrl+R", kAll},
    {"&Dcf", 0, "", kAll},
    {"&Dcf", 35001, "Show &Error Report\tCtrl+E", kAll},
    {"&Dcf", 35006, "Show &Auto-Correct Report\tCtrl+A", kAll},
    {"&Dcf", 0, "", kAll},
    {"&Dcf", 2251, "&Register Editor...", kAll},
    {"&Dcf", 0, "", kAll},
    {"&Dcf", 35003, "&Preferences...", kAll},

    {"Di&gitizer", 32782, "&Single Grab\tCtrl+M", kAll},
    {"Di&gitizer", 32783, "Continuous &Grab\tCtrl+G", kAll},
    {"Di&gitizer", 32817, "&Halt Grab\tCtrl+H", kAll},
    {"Di&gitizer", 0, "", kAll},
    {"Di&gitizer", 32787, "&Control\tCtrl+D", kAll},

    {"&Image", 32781, "Child &Area...", kAll},
    {"&Image", 0, "", kAll},
    {"&Image", 32784, "&Import...\tCtrl+I", kAll},
    {"&Image", 32785, "&Reload", kAll},
    {"&Image", 0, "", kAll},
    {"&Image", 32812, "&Preferences...", kAll},

    {"I&nterpreter", 32776, "Command &Window", kAll},
    {"I&nterpreter", 0, "", kAll},
    {"I&nterpreter", 32813, "&Preferences...", kAll},

    {"&Options", 32786, "&System Selection...\tCtrl+Shift+S", kAll},
    {"&Options", 32811, "&Preferences...\tCtrl+Shift+P", kAll},

    {"&Window", 57648, "&New Window\tCtrl+W", kDocs},
    {"&Window", 57650, "&Cascade", kAll},
    {"&Window", 57651, "&Tile", kAll},
    {"&Window", 57649, "&Arrange Icons", kDocs},
    {"&Window", 32792, "Cl&ose All", kDocs},

    {"&Help", 57667, "&Help Topics", kAll},
    {"&Help", 57668, "How to &Use Help", kAll},
    {"&Help", 0, "", kAll},
    {"&Help", 124, "Ti&p of the Day", kAll},
    {"&Help", 0, "", kAll},
    {"&Help", 57664, "&About Quillon...", kAll},
};

// An unknown id gives 0, which shares no bit with any row, so a menu built from it would be empty.
uint8_t MaskOf(uint32_t resourceId)
{
    switch (resourceId) {
    case IDR_MAINFRAME: return kMain;
    case IDR_DCF_MENU: return kDcf;
    case IDR_IMAGE_MENU: return kImage;
    case IDR_DCF_HWREG_MENU: return kDcfHwreg;
    default: return 0;
    }
}

// A popup's items in a menu; a separator never starts or ends a popup nor
// follows another.
std::vector<MenuItem> PopupItems(const char* popup, uint8_t mask)
{
    std::vector<MenuItem> items;
    for (const ItemRow& row : kItems) {
        // The std::string makes this a comparison of characters; two const char* would compare
        // addresses.
        if (std::string(row.popup) != popup || !(row.menus & mask)) continue;
        const bool separator = row.command == 0;
        // Filtering by mask can remove everything between two separators or before the first one.
        // Looking at the last item kept, not the last row read, catches both cases.
        if (separator && (items.empty() || items.back().IsSeparator())) continue;
        items.push_back({row.command, row.text, {}});
    }
    // One pop is enough, because the loop never keeps two separators in a row.
    if (!items.empty() && items.back().IsSeparator()) items.pop_back();
    return items;
}

std::vector<MenuItem> BuildMenu(uint8_t mask)
{
    std::vector<MenuItem> menu;
    for (const TopLevelRow& row : kTopLevel) {
        if (!(row.menus & mask)) continue;
        if (row.command) {
            menu.push_back({row.command, row.text, {}});
        } else {
            // A popup needs at least one item in every menu that shows it: with id 0 and no items,
            // IsSeparator would be true for it and FindPopup would pass over it.
            menu.push_back({0, row.text, PopupItems(row.text, mask)});
        }
    }
    return menu;
}

// Written out by hand because some texts differ from those of the menu bar. The empty braces are
// default MenuItems, that is separators, and they don't go through the tidying in PopupItems. The
// items are wrapped in one popup, so the result has the same shape as the other menus.
std::vector<MenuItem> BuildContextMenu()
{
    MenuItem popup{0, "Context", {}};
    popup.items = {
        {57600, "&New...\tCtrl+N", {}},
        {57601, "&Open...\tCtrl+O", {}},
        {},
        {32786, "&System Selection...\tCtrl+Shift+S", {}},
        {32811, "&Preferences...\tCtrl+Shift+P", {}},
        {},
        {57650, "&Cascade Windows", {}},
        {57651, "&Tile Windows", {}},
        {},
        {32792, "Cl&ose All Documents", {}},
    };
    return {popup};
}

}  // namespace

const std::vector<MenuItem>& GetMenuResource(uint32_t resourceId)
{
    static const std::map<uint32_t, std::vector<MenuItem>> menus = [] {
        std::map<uint32_t, std::vector<MenuItem>> built;
        for (uint32_t id : {IDR_MAINFRAME, IDR_DCF_MENU, IDR_IMAGE_MENU, IDR_DCF_HWREG_MENU}) built[id] = BuildMenu(MaskOf(id));
        built[IDR_MAINFRAME_CONTEXT] = BuildContextMenu();
        return built;
    }();
    // Gives unknown ids something lasting to refer to, since the function returns a reference.
    static const std::vector<MenuItem> none;
    auto found = menus.find(resourceId);
    return found == menus.end() ? none : found->second;
}

// Looks at the top level only and compares the ampersand too. A plain command such as "&Register
// Editor!" is not a popup and gives null even when its text matches.
const MenuItem* FindPopup(uint32_t resourceId, const std::string& text)
{
    for (const MenuItem& item : GetMenuResource(resourceId)) {
        if (item.IsPopup() && item.text == text) return &item;
    }
    return nullptr;
}

// A command may have several keys: Ctrl+X and Shift+Del both send 57635. The key names after the
// tab in kItems are only text, so a changed shortcut must be edited in both tables.
const std::vector<Accelerator>& GetAccelerators()
{
    static const std::vector<Accelerator> table = {
        {"Ctrl+1", 32771},          {"Ctrl+2", 32772},        {"Ctrl+3", 32773},      {"Ctrl+A", 35006},
        {"Ctrl+C", 57634},          {"Ctrl+Ins", 57634},      {"Ctrl+Shift+C", 32799}, {"Ctrl+D", 32787},
        {"Ctrl+Shift+D", 32808},    {"Ctrl+E", 35001},        {"Ctrl+F", 32793},      {"Ctrl+G", 32783},
        {"Ctrl+H", 32817},          {"Ctrl+I", 32784},        {"Ctrl+M", 32782},      {"Ctrl+N", 57600},
        {"Ctrl+O", 57601},          {"Ctrl+P", 57607},        {"Ctrl+Shift+P", 32811}, {"Ctrl+R", 2250},
        {"Ctrl+S", 57603},          {"Ctrl+Shift+S", 32786},  {"Ctrl+V", 57637},      {"Shift+Ins", 57637},
        {"Ctrl+W", 57648},          {"Ctrl+X", 57635},        {"Shift+Del", 57635},   {"Ctrl+Z", 57643},
        {"Alt+Backspace", 57643},   {"F1", 57670},            {"Shift+F1", 57669},    {"F6", 57680},
        {"Shift+F6", 57681},
    };
    return table;
}

const ToolbarResource& GetToolbarResource(uint32_t resourceId)
{
    // Must stay above the toolbars map, whose initializer reads it.
    static const std::vector<uint32_t> main = {57600, 32796, 32797, 57601, 57603, 0,     32782, 32783, 32817, 32787,
                                               0,     32786, 0,     32828, 0,     57607, 0,     57667, 57669};
    static const std::map<uint32_t, ToolbarResource> toolbars = {
        {IDR_MAIN_TOOLBAR, {16, 15, main}},
        {IDR_MAIN_TOOLBAR_LARGE, {23, 20, [] {
                                      auto large = main;
                                      // Index 13, counted from 0 with separators included, is the
                                      // place of 32828 in the small toolbar. Adding or removing a
                                      // button before it moves that index. Only the copy is
                                      // changed.
                                      large[13] = ID_COMBO_PLACE_LARGE;
                                      return large;
                                  }()}},
        {IDR_INTER_TOOLBAR, {16, 15, {32776, 0, 32777, 32778, 32779}}},
        {IDR_INTER_TOOLBAR_LARGE, {22, 20, {32776, 0, 32777, 32778, 32779, 0, 0}}},
    };
    static const ToolbarResource none;
    auto found = toolbars.find(resourceId);
    return found == toolbars.end() ? none : found->second;
}

// Without a line break find returns npos, and the whole text is the prompt.
std::string CommandPrompt(const std::string& text) { return text.substr(0, text.find('\n')); }

std::string CommandTooltip(const std::string& text)
{
    const size_t start = text.find('\n');
    if (start == std::string::npos) return {};
    const size_t end = text.find('\n', start + 1);
    // Stops at a second line break if there is one. In "Save it\nSave\nmore" the breaks are at 7
    // and 12, so 12 - 7 - 1 = 4 characters are taken from position 8: "Save".
    return text.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}
