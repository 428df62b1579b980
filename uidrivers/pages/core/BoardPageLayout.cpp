/*
 * Describes the board pages as data: each layout function returns one static table with page
 * class, template id, caption, optional frame title, controls and notes. The page walks the
 * controls in table order both to build itself and to exchange data, so the order here decides how
 * groups and rows follow each other. FindBoardPageLayout returns the address of such a table,
 * which stays the same for the whole run, so a layout can be identified by comparing pointers.
 */
#include "uidrivers/pages/core/BoardPageLayout.h"

#include <string_view>

namespace {

using K = PageControlKind;

// The group titles among these texts also serve as keys: controls with equal titles share one box,
// and a different spelling would split the group.
constexpr const char* kInputBits = "Input Bits";
constexpr const char* kOutputBits = "Output Bits";
constexpr const char* kCameraBits = "Camera Control Bits";
constexpr const char* kCcSources = "Camera Control bits sources";
constexpr const char* kSignalsOutput = "Signals output";
constexpr const char* kTimer1 = "Timer 1";
constexpr const char* kTimer2 = "Timer 2";
constexpr const char* kTimerIs = "Timer output signal is";
constexpr const char* kCaptureEvery = "Capture a trigger every ";
constexpr const char* kTriggers = "trigger(s).";
constexpr const char* kOnBoardBits = "On Board Bits";
constexpr const char* kModuleBits = "Digital Module Bits";
constexpr const char* kConfigType = "Configuration Type";
constexpr const char* kChannel0 = "Channel 0";
constexpr const char* kChannel1 = "Channel 1";
constexpr const char* kBusPreview = "Data Bus Preview";
constexpr const char* kSyncSignals = "Synchronization signals";
constexpr const char* kPreview = "Preview";

}  // namespace

// A row gives the id, kind, group, text before the control, the control's own text, parameter
// identifier and text after it. The table is built on the first call and later calls return the
// same object, so a page can keep a reference to it.
const BoardPageLayout& UsrBitLayout()
{
    static const BoardPageLayout layout{
        "CUsrBit",
        133,
        "Bits",
        nullptr,
        {
            {1007, K::CheckBox, kInputBits, nullptr, "Enable", "GUSR_IN_ENABLE", nullptr},
            {1000, K::ComboBox, kInputBits, "Format:", nullptr, "GUSR_IN_FORMAT", nullptr},
            {1057, K::ComboBox, kOutputBits, "Format:", nullptr, "GUSR_OUT_FORMAT", nullptr},
            {1011, K::CheckBox, kOutputBits, nullptr, "Enable", "GUSR_OUT_ENABLE", nullptr},
            {1009, K::CheckBox, kOutputBits, "Value(s):", "Bit 0", "GUSR_BIT_0", nullptr},
            {1012, K::CheckBox, kOutputBits, nullptr, "Bit 1", "GUSR_BIT_1", nullptr},
            {1004, K::CheckBox, kCameraBits, nullptr, "Bit 0", "GUSR_CAMERA_BIT_0", nullptr},
            {1005, K::CheckBox, kCameraBits, nullptr, "Bit 1", "GUSR_CAMERA_BIT_1", nullptr},
            {1006, K::CheckBox, kCameraBits, nullptr, "Bit 2", "GUSR_CAMERA_BIT_2", nullptr},
        },
        {},
    };
    return layout;
}

// Ids are looked up within one page, so pages can reuse them: 1012 is a combo box here and a check
// box in UsrBitLayout.
const BoardPageLayout& ClCcBitsLayout()
{
    static const BoardPageLayout layout{
        "CClCcBits",
        197,
        "Camera Link Control Bits",
        nullptr,
        {
            {1012, K::ComboBox, kCcSources, "Camera Control 1:", nullptr, "GCL_CC1_SRC", nullptr},
            {1018, K::ComboBox, kCcSources, "Camera Control 2:", nullptr, "GCL_CC2_SRC", nullptr},
            {1019, K::ComboBox, kCcSources, "Camera Control 3:", nullptr, "GCL_CC3_SRC", nullptr},
            {1020, K::ComboBox, kCcSources, "Camera Control 4:", nullptr, "GCL_CC4_SRC", nullptr},
            {1008, K::CheckBox, kSignalsOutput, nullptr, "Enable CC outputs on connector 1", "GCL_CCOUT1_ENABLE",
             nullptr},
            {1016, K::CheckBox, kSignalsOutput, nullptr, "Enable CC outputs on connector 2", "GCL_CCOUT2_ENABLE",
             nullptr},
        },
        {},
    };
    return layout;
}

// Rows alternate between the timers, so both GEXP_COMBINE parameters are exchanged before the
// prescalers. On screen each timer still has its two rows together, since rows are gathered by
// group title.
const BoardPageLayout& TimerOutputLayout()
{
    static const BoardPageLayout layout{
        "CTimerOutput",
        176,
        "Options",
        nullptr,
        {
            {1005, K::ComboBox, kTimer1, kTimerIs, nullptr, "GEXP_COMBINE", nullptr},
            {1006, K::ComboBox, kTimer2, kTimerIs, nullptr, "GEXP_COMBINE_2", nullptr},
            {1007, K::ComboBox, kTimer1, kCaptureEvery, nullptr, "GEXP_PRESCALE1", kTriggers},
            {1008, K::ComboBox, kTimer2, kCaptureEvery, nullptr, "GEXP_PRESCALE2", kTriggers},
        },
        {},
    };
    return layout;
}

// Has the same page class, template id and control id as AdvancedRgbPathLayout, but another
// parameter. The class name cannot tell the two apart, so FindBoardPageLayout chooses by board.
const BoardPageLayout& AdvancedUseOutLayout()
{
    static const BoardPageLayout layout{
        "CAdvancedDlg",
        133,
        "Advanced",
        nullptr,
        {
            {1007, K::CheckBox, "Output Timer", nullptr,
             "Send a timer ouput to an external device (other than camera)", "GEXP_USE_OUT", nullptr},
        },
        {},
    };
    return layout;
}

// CAdvancedDlg takes its layout as an argument, which lets one class serve this table and
// AdvancedUseOutLayout.
const BoardPageLayout& AdvancedRgbPathLayout()
{
    static const BoardPageLayout layout{
        "CAdvancedDlg",
        133,
        "Advanced",
        nullptr,
        {
            {1007, K::CheckBox, "Grab Path", nullptr, "Force RGB path", "GGRB_RGB_PATH", nullptr},
        },
        {},
    };
    return layout;
}

// Here a frame title is given, so both groups sit inside a "User Bits" box. Table order, not id
// order, sets the rows: 1008 comes before 1007, which puts Bit 2 above Bit 3.
const BoardPageLayout& DigBitLayout()
{
    static const BoardPageLayout layout{
        "CDigBit",
        132,
        "Bits",
        "User Bits",
        {
            {1006, K::CheckBox, kOnBoardBits, nullptr, "Bit 1", "GUSR_BIT_1", nullptr},
            {1008, K::CheckBox, kModuleBits, nullptr, "Bit 2", "GUSR_BIT_2", nullptr},
            {1007, K::CheckBox, kModuleBits, nullptr, "Bit 3", "GUSR_BIT_3", nullptr},
            {1009, K::CheckBox, kModuleBits, nullptr, "Bit 4", "GUSR_BIT_4", nullptr},
            {1010, K::CheckBox, kModuleBits, nullptr, "Bit 5", "GUSR_BIT_5", nullptr},
        },
        {},
    };
    return layout;
}

// Offers GEXP_COMBINE_2 as a check box, while TimerOutputLayout offers the same parameter as a
// combo box.
const BoardPageLayout& ExpOtherLayout()
{
    static const BoardPageLayout layout{
        "CExpOther",
        133,
        "Options",
        nullptr,
        {
            {1011, K::CheckBox, "Timer 2 Output Combination", nullptr, "XOR timer 1 and timer 2 signals",
             "GEXP_COMBINE_2", nullptr},
        },
        {},
    };
    return layout;
}

// CClConfiguration looks up its pictures, bus text and channel controls by id, so an id changed
// here must change there too. The pictures have no text of their own, which makes them static
// pictures and not buttons; like the Text row they have no identifier, because the page fills them
// itself.
const BoardPageLayout& ClConfigurationLayout()
{
    static const BoardPageLayout layout{
        "CClConfiguration",
        195,
        "Camera Link Configuration",
        nullptr,
        {
            {1006, K::ComboBox, kConfigType, "Type:", nullptr, "GCL_CONFIG_MODE", nullptr},
            {1049, K::Picture, kConfigType, nullptr, nullptr, nullptr, nullptr},
            {1050, K::Picture, kChannel0, nullptr, nullptr, nullptr, nullptr},
            {1007, K::ComboBox, kChannel0, "Mode:", nullptr, "GCL_MODE_CH0", nullptr},
            {1058, K::CheckBox, kChannel0, nullptr, "Enable this channel", "GCL_ACTIVE_CH0", nullptr},
            {1021, K::Picture, kChannel1, nullptr, nullptr, nullptr, nullptr},
            {1015, K::ComboBox, kChannel1, "Mode:", nullptr, "GCL_MODE_CH1", nullptr},
            {1059, K::CheckBox, kChannel1, nullptr, "Enable this channel", "GCL_ACTIVE_CH1", nullptr},
            {1051, K::Picture, kBusPreview, "Data Bus:", nullptr, nullptr, nullptr},
            {1056, K::Text, kBusPreview, nullptr, nullptr, nullptr, nullptr},
            {1037, K::ComboBox, kSyncSignals, "Source:", nullptr, "GCL_SYNC_SOURCE", nullptr},
        },
        {},
    };
    return layout;
}

// A picture row with its own text becomes a button, so these four stand side by side in columns 0
// to 3.
const BoardPageLayout& MultiTapLayout()
{
    // The tap grid is the page's own (MultiTapPreview.h); here are its
    // destination buttons, each captioned "Ch1" under its buffer number.
    static const BoardPageLayout layout{
        "CMultiTap",
        142,
        "Tap Configuration",
        nullptr,
        {
            {1049, K::Picture, kPreview, "0", "Ch1", nullptr, nullptr},
            {1050, K::Picture, kPreview, "1", "Ch1", nullptr, nullptr},
            {1051, K::Picture, kPreview, "2", "Ch1", nullptr, nullptr},
            {1052, K::Picture, kPreview, "3", "Ch1", nullptr, nullptr},
        },
        {"Indicate how grabbed data is to be saved in the destination buffers.",
         "The number of taps must match the number of tap destinations selected."},
    };
    return layout;
}

// Keeps table order and any duplicates, and leaves out controls without an identifier; for
// MultiTapLayout the result is empty. The pointers are the table's own, not copies of the text.
std::vector<const char*> BoundIdentifiers(const BoardPageLayout& layout)
{
    std::vector<const char*> identifiers;
    for (const PageControl& control : layout.controls) {
        if (control.identifier) identifiers.push_back(control.identifier);
    }
    return identifiers;
}

// Gives null for a null or unknown class, and for CAdvancedDlg on a board other than the two
// named. A null board name counts as empty. For the other classes the board plays no part:
// "CUsrBit" finds the same layout whatever the board.
const BoardPageLayout* FindBoardPageLayout(const char* boardName, const char* pageClass)
{
    if (!pageClass) return nullptr;
    const std::string_view board = boardName ? boardName : "";
    const std::string_view page = pageClass;
    if (page == "CAdvancedDlg") {
        if (board == "Fennix_II") return &AdvancedUseOutLayout();
        if (board == "Zelmar") return &AdvancedRgbPathLayout();
        return nullptr;
    }
    // Filling this list calls every function in it, so the first search to get this far builds all
    // seven tables, even if the first one matches.
    for (const BoardPageLayout* layout : {&UsrBitLayout(), &ClCcBitsLayout(), &TimerOutputLayout(), &DigBitLayout(),
                                          &ExpOtherLayout(), &ClConfigurationLayout(), &MultiTapLayout()}) {
        if (page == layout->pageClass) return layout;
    }
    return nullptr;
}
