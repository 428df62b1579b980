#pragma once
// What the Preferences sheet shows and stores, without a toolkit: the
// pages a set of page flags adds, the DCF option word's bits as the DCF
// Editor and Register Compute pages show them, and the "Settings" values
// of the system manager that the System page and the image children edit.
// Each page reads its values when it is initialised and stores them on OK.

#include <cstdint>
#include <string_view>
#include <vector>

class CSystemManager;

// Page flags of the sheet.
inline constexpr uint32_t PREF_PAGE_DCF_EDITOR = 0x01;
inline constexpr uint32_t PREF_PAGE_REGISTER_COMPUTE = 0x02;
inline constexpr uint32_t PREF_PAGE_IMAGES = 0x04;
inline constexpr uint32_t PREF_PAGE_SYSTEM = 0x08;
inline constexpr uint32_t PREF_PAGE_INTERPRETER = 0x10;

// The pages the flags add, in the sheet's order; the Interpreter page only
// when the interpreter exists.
std::vector<uint32_t> PreferencePagesToAdd(uint32_t pageFlags, bool interpreterExists);

// The integer of a control's text: decimal digits after an optional '-',
// up to the first other character; none gives 0.
int32_t DialogTextToInt(std::string_view text);

// "DCF Editor" page -----------------------------------------------------------

struct DcfEditorPrefs {
    bool continuousValidation = false;
    bool errorReportOnlyOnErrors = false;
    bool autoCorrection = false;
};
DcfEditorPrefs ReadDcfEditorPrefs(int32_t optionWord);
// The word with the page's bits set from the choices; others kept.
int32_t StoreDcfEditorPrefs(int32_t optionWord, const DcfEditorPrefs& prefs);

// "Register Compute" page ------------------------------------------------------

enum class OverwriteChoice { None, Ask, Never };
struct RegisterComputePrefs {
    bool automaticCompute = false;
    OverwriteChoice overwrite = OverwriteChoice::None;
};
RegisterComputePrefs ReadRegisterComputePrefs(int32_t optionWord);
int32_t StoreRegisterComputePrefs(int32_t optionWord, const RegisterComputePrefs& prefs);

// "System" page ------------------------------------------------------------

struct SystemPrefs {
    bool disableInterpreter = false;
    bool largeToolbar = false;
    int32_t flashTime = 0;
    int32_t flashCount = 0;
};
// largeToolbar: the application's flag.
SystemPrefs ReadSystemPrefs(const CSystemManager& manager, bool largeToolbar);
// Stores all but the large-toolbar flag, which is the application's.
void StoreSystemPrefs(CSystemManager& manager, const SystemPrefs& prefs);

// The "Keying Colour" value of a chosen colour (0x00BBGGRR) on a screen
// without palette: the colour marked as an RGB value (+ 0x40000000).
int32_t KeyingColourOfChoice(uint32_t colour);

// Images children ------------------------------------------------------------

struct ChildAreaPrefs {
    bool visible = false;          // "View Area"
    bool grabInChildArea = false;  // "Grab In Child Area"
    int32_t trackerWidth = 0;      // "Area Point Width"
    int32_t borderWidth = 0;       // "Area Width"
};
ChildAreaPrefs ReadChildAreaPrefs(const CSystemManager& manager);
void StoreChildAreaPrefs(CSystemManager& manager, const ChildAreaPrefs& prefs);

inline constexpr int32_t kBitShiftLowest = 0;
inline constexpr int32_t kBitShiftHighest = 8;
struct Display16Prefs {
    int32_t mode = 0;   // "Display 16 to 8": 0 regular, 1 most significant bits only
    int32_t shift = 0;  // "Display 16 to 8 bit shift"
};
Display16Prefs ReadDisplay16Prefs(const CSystemManager& manager);
void StoreDisplay16Prefs(CSystemManager& manager, const Display16Prefs& prefs);

// "Frame Width" as the "Enable frames" box shows it, and stored (0 or 1).
bool ReadFramesEnabled(const CSystemManager& manager);
void StoreFramesEnabled(CSystemManager& manager, bool enabled);
