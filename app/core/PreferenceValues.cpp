/*
 * Converts between stored preferences and the structures that the pages edit. The read and store
 * functions come in pairs: one kind works on bits of a DCF option word passed by value, the other
 * on settings of the system manager. Nothing is kept here between a read and its store, so the
 * caller must pass the current word or manager each time.
 */
#include "app/core/PreferenceValues.h"

#include "app/core/SystemManager.h"
#include "engine/EngineConstants.h"

namespace {

constexpr int32_t kKeyingRgbMark = 0x40000000;

// Sets or clears the given bit and leaves the others as they are, which lets the store functions
// chain calls on one word. The work is done unsigned so that the top bit needs no special care.
int32_t WithBit(int32_t word, uint32_t bit, bool on)
{
    return on ? static_cast<int32_t>(static_cast<uint32_t>(word) | bit)
              : static_cast<int32_t>(static_cast<uint32_t>(word) & ~bit);
}

bool HasBit(int32_t word, uint32_t bit) { return (static_cast<uint32_t>(word) & bit) != 0; }

}  // namespace

std::vector<uint32_t> PreferencePagesToAdd(uint32_t pageFlags, bool interpreterExists)
{
    std::vector<uint32_t> pages;
    for (uint32_t page : {PREF_PAGE_DCF_EDITOR, PREF_PAGE_REGISTER_COMPUTE, PREF_PAGE_IMAGES, PREF_PAGE_SYSTEM,
                          PREF_PAGE_INTERPRETER}) {
        if ((pageFlags & page) == 0) continue;
        // The flag alone is not enough for this page; a mask with every bit set still leaves it
        // out when there is no interpreter.
        if (page == PREF_PAGE_INTERPRETER && !interpreterExists) continue;
        pages.push_back(page);
    }
    return pages;
}

// "-12ab" gives -12, and "abc" or an empty text gives 0. Large numbers stop at the limit instead
// of wrapping: "99999999999" gives 2147483647, and with a minus sign -2147483647.
int32_t DialogTextToInt(std::string_view text)
{
    const bool negative = !text.empty() && text.front() == '-';
    int64_t value = 0;
    for (size_t i = negative ? 1 : 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Checked after each digit, so the 64-bit value cannot overflow before the loop ends.
        if (value > INT32_MAX) {
            value = INT32_MAX;
            break;
        }
    }
    return static_cast<int32_t>(negative ? -value : value);
}

DcfEditorPrefs ReadDcfEditorPrefs(int32_t optionWord)
{
    DcfEditorPrefs prefs;
    // This bit is stored inverted: a clear bit means that validation is on. StoreDcfEditorPrefs
    // inverts it back.
    prefs.continuousValidation = !HasBit(optionWord, DCF_OPT_NO_CONTINUOUS_VALIDATION);
    prefs.errorReportOnlyOnErrors = HasBit(optionWord, DCF_OPT_REPORT_ONLY_ON_ERRORS);
    prefs.autoCorrection = HasBit(optionWord, DCF_OPT_AUTO_CORRECT);
    return prefs;
}

int32_t StoreDcfEditorPrefs(int32_t optionWord, const DcfEditorPrefs& prefs)
{
    optionWord = WithBit(optionWord, DCF_OPT_NO_CONTINUOUS_VALIDATION, !prefs.continuousValidation);
    optionWord = WithBit(optionWord, DCF_OPT_REPORT_ONLY_ON_ERRORS, prefs.errorReportOnlyOnErrors);
    return WithBit(optionWord, DCF_OPT_AUTO_CORRECT, prefs.autoCorrection);
}

RegisterComputePrefs ReadRegisterComputePrefs(int32_t optionWord)
{
    RegisterComputePrefs prefs;
    prefs.automaticCompute = !HasBit(optionWord, DCF_OPT_NO_AUTO_COMPUTE);
    // The ask bit is tested first and wins when both bits are set; with neither set the choice
    // stays None.
    if (HasBit(optionWord, DCF_OPT_ASK_BEFORE_OVERWRITE))
        prefs.overwrite = OverwriteChoice::Ask;
    else if (HasBit(optionWord, DCF_OPT_NEVER_OVERWRITE))
        prefs.overwrite = OverwriteChoice::Never;
    return prefs;
}

int32_t StoreRegisterComputePrefs(int32_t optionWord, const RegisterComputePrefs& prefs)
{
    const bool ask = prefs.overwrite == OverwriteChoice::Ask;
    optionWord = WithBit(optionWord, DCF_OPT_ASK_BEFORE_OVERWRITE, ask);
    // Every choice but Ask sets this bit, so a word read as None is stored as Never.
    optionWord = WithBit(optionWord, DCF_OPT_NEVER_OVERWRITE, !ask);
    return WithBit(optionWord, DCF_OPT_NO_AUTO_COMPUTE, !prefs.automaticCompute);
}

SystemPrefs ReadSystemPrefs(const CSystemManager& manager, bool largeToolbar)
{
    SystemPrefs prefs;
    prefs.disableInterpreter = !manager.IsInterpreterUsed();
    prefs.largeToolbar = largeToolbar;
    prefs.flashTime = manager.GetSetting(Setting::ErrorFlashTime);
    prefs.flashCount = manager.GetSetting(Setting::ErrorFlashCount);
    return prefs;
}

void StoreSystemPrefs(CSystemManager& manager, const SystemPrefs& prefs)
{
    manager.SetInterpreterUsed(!prefs.disableInterpreter);
    manager.SetSetting(Setting::ErrorFlashCount, prefs.flashCount);
    manager.SetSetting(Setting::ErrorFlashTime, prefs.flashTime);
}

// The mask drops the top byte, so the addition cannot carry into the mark: 0x00FF8000 becomes
// 0x40FF8000.
int32_t KeyingColourOfChoice(uint32_t colour)
{
    return static_cast<int32_t>(colour & 0x00FFFFFFu) + kKeyingRgbMark;
}

ChildAreaPrefs ReadChildAreaPrefs(const CSystemManager& manager)
{
    ChildAreaPrefs prefs;
    prefs.visible = manager.GetSetting(Setting::ViewArea) != 0;
    prefs.grabInChildArea = manager.GetSetting(Setting::GrabInChildArea) != 0;
    prefs.trackerWidth = manager.GetSetting(Setting::AreaPointWidth);
    prefs.borderWidth = manager.GetSetting(Setting::AreaWidth);
    return prefs;
}

void StoreChildAreaPrefs(CSystemManager& manager, const ChildAreaPrefs& prefs)
{
    manager.SetSetting(Setting::ViewArea, prefs.visible ? 1 : 0);
    manager.SetSetting(Setting::GrabInChildArea, prefs.grabInChildArea ? 1 : 0);
    manager.SetSetting(Setting::AreaPointWidth, prefs.trackerWidth);
    manager.SetSetting(Setting::AreaWidth, prefs.borderWidth);
}

Display16Prefs ReadDisplay16Prefs(const CSystemManager& manager)
{
    return {manager.GetSetting(Setting::Display16To8), manager.GetSetting(Setting::Display16To8BitShift)};
}

void StoreDisplay16Prefs(CSystemManager& manager, const Display16Prefs& prefs)
{
    manager.SetSetting(Setting::Display16To8, prefs.mode);
    manager.SetSetting(Setting::Display16To8BitShift, prefs.shift);
}

// Any width other than 0 counts as enabled, but StoreFramesEnabled writes only 0 or 1, so storing
// an enabled state replaces a width of 3 with 1.
bool ReadFramesEnabled(const CSystemManager& manager) { return manager.GetSetting(Setting::FrameWidth) != 0; }

void StoreFramesEnabled(CSystemManager& manager, bool enabled)
{
    manager.SetSetting(Setting::FrameWidth, enabled ? 1 : 0);
}
