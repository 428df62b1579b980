/*
 * Holds the table of settings and moves their values between the application profile and the array
 * inside CSystemSettings. A read goes row by row: ReadRow picks the key and the default and
 * applies the range, then WriteRow stores the result under the same key. The constructor only
 * fills in defaults, so Read has to run before Get can answer with profile values. Read and
 * WriteAtExit need the same palette flag, because it picks the key of a PaletteInt row.
 */
#include "app/core/SystemSettings.h"

#include <limits>

#include "app/AppStrings.h"
#include "platform/Format.h"
#include "platform/Numbers.h"
#include "platform/Profile.h"

namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr uint32_t kSettingsSectionId = 1153;
constexpr uint32_t kAreaColorDefaultId = 1253;

// The full int32_t range means a value read for such a row is never reset to 0.
constexpr SettingRow Row(Setting setting, uint32_t keyId, int32_t defaultValue, bool atExit = true)
{
    return {setting, keyId, defaultValue, atExit, SettingStore::Int, 0, 0, kMin, kMax};
}

constexpr SettingRow Ranged(Setting setting, uint32_t keyId, int32_t defaultValue, int32_t lowest, int32_t highest)
{
    return {setting, keyId, defaultValue, true, SettingStore::Int, 0, 0, lowest, highest};
}

// Keep one row per Setting. The array size is fixed, so a forgotten row still compiles as a
// zero-filled one, which stands for Setting::ViewArea with key id 0.
constexpr std::array<SettingRow, kSettingCount> kRows = {{
    Row(Setting::ViewArea, 1207, 1),
    Row(Setting::FunctionTimer, 1208, 0),
    Row(Setting::TimerPosX, 1209, 0),
    Row(Setting::TimerPosY, 1210, 0),
    Row(Setting::FastToolbar, 1211, 0),
    {Setting::AreaColor, 1212, 0x000000FF, true, SettingStore::HexText, 0, 0, kMin, kMax},
    Row(Setting::AreaWidth, 1213, 3),
    Row(Setting::AreaPointWidth, 1214, 3),
    Row(Setting::DefaultSizeX, 1216, 640),
    Row(Setting::DefaultSizeY, 1217, 480),
    Row(Setting::DefaultSizeBand, 1218, 1),
    Row(Setting::DefaultSizeBits, 1222, 8),
    Row(Setting::DefaultType, 1223, 0),
    Row(Setting::DefaultAttribute, 1224, 56),
    Row(Setting::UseViewTypeName, 1221, 0),
    Row(Setting::ShowSysListWhenNone, 1225, 1),
    Row(Setting::ShowInterStartupWhenNone, 1232, 2),
    Row(Setting::GrabInChildArea, 1226, 0),
    Row(Setting::VgaCompensation, 1227, 1),
    Row(Setting::ErrorFlashTime, 1228, 600),
    Row(Setting::ErrorFlashCount, 1229, 7),
    Row(Setting::PrintErrorForDebug, 1230, 1),
    Row(Setting::CompensatedImageOnVirtualDevice, 1231, 1),
    Row(Setting::TimeoutLength, 1234, 10000),
    Row(Setting::MaximumNumberOfSystems, 1236, 8),
    Row(Setting::VirtualForAutoDriver, 1238, 1),
    Row(Setting::UseHostAutoDriver, 1240, 1),
    {Setting::KeyingColour, 1241, 0x40000010, true, SettingStore::PaletteInt, 1258, 8, kMin, kMax},
    Ranged(Setting::Display16To8, 1242, 0, 0, 1),
    Ranged(Setting::Display16To8BitShift, 1243, 2, 0, 8),
    Row(Setting::SyncGrabs, 1244, 0, false),
    Row(Setting::FrameWidth, 1246, 0),
    Row(Setting::FrameColour, 1245, 0xFFFFFF),
    Row(Setting::SysAllocInitFlag, 61469, 0x80000, false),
}};

// For KeyingColour this gives 8 with a system palette and 0x40000010 without one.
int32_t DefaultOf(const SettingRow& row, bool systemPalette)
{
    return row.store == SettingStore::PaletteInt && systemPalette ? row.paletteDefault : row.defaultValue;
}

int32_t ReadHexText(const std::string& section, const std::string& key)
{
    // The fallback for a missing key is the text of string 1253, not the row's defaultValue, which
    // only the constructor uses for this row.
    std::string text = GetProfileString(section, key, AppString(kAreaColorDefaultId));
    uint32_t value = 0;
    quillon::ScanUInt32(text, value, quillon::IntBase::Hex);
    return static_cast<int32_t>(value);
}

int32_t ReadRow(const SettingRow& row, bool systemPalette)
{
    const std::string& key = SettingKey(row, systemPalette);
    int32_t value = row.store == SettingStore::HexText ? ReadHexText(SettingsSection(), key)
                                                       : GetProfileInt(SettingsSection(), key, DefaultOf(row, systemPalette));
    // An out-of-range value becomes 0, not the default: a stored bit shift of 9 exceeds 8 and
    // yields 0, although the default is 2.
    return value < row.lowest || value > row.highest ? 0 : value;
}

void WriteRow(const SettingRow& row, int32_t value, bool systemPalette)
{
    const std::string& key = SettingKey(row, systemPalette);
    // The cast to unsigned makes the hexadecimal form well defined for negative values too; 255 is
    // written as "FF".
    if (row.store == SettingStore::HexText)
        WriteProfileString(SettingsSection(), key, quillon::Format("%0lX", static_cast<uint32_t>(value)));
    else
        WriteProfileInt(SettingsSection(), key, value);
}

}  // namespace

const std::array<SettingRow, kSettingCount>& SettingsTable() { return kRows; }

const std::string& SettingsSection() { return AppString(kSettingsSectionId); }

const std::string& SettingKey(const SettingRow& row, bool systemPalette)
{
    return AppString(row.store == SettingStore::PaletteInt && systemPalette ? row.paletteKeyId : row.keyId);
}

CSystemSettings::CSystemSettings()
{
    for (const SettingRow& row : kRows) Set(row.setting, row.defaultValue);
}

void CSystemSettings::Read(bool systemPalette)
{
    for (const SettingRow& row : kRows) {
        Set(row.setting, ReadRow(row, systemPalette));
        // Writes what was kept after the range check, so an out-of-range entry in the profile is
        // replaced by 0.
        WriteRow(row, Get(row.setting), systemPalette);
    }
}

void CSystemSettings::WriteAtExit(bool systemPalette) const
{
    for (const SettingRow& row : kRows) {
        // SyncGrabs and SysAllocInitFlag are skipped, so a change made to them with Set is not
        // stored here.
        if (row.writtenAtExit) WriteRow(row, Get(row.setting), systemPalette);
    }
}
