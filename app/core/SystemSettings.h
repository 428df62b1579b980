#pragma once
// The system manager's "Settings" values: one table gives each value's
// key (a string id), default, how it is stored and whether the manager
// writes it again at exit. At start every value is read in table order and
// written back at once with the value read, so that the profile lists every
// key with its effective value.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

enum class Setting : int {
    ViewArea,
    FunctionTimer,
    TimerPosX,
    TimerPosY,
    FastToolbar,
    AreaColor,
    AreaWidth,
    AreaPointWidth,
    DefaultSizeX,
    DefaultSizeY,
    DefaultSizeBand,
    DefaultSizeBits,
    DefaultType,
    DefaultAttribute,
    UseViewTypeName,
    ShowSysListWhenNone,
    ShowInterStartupWhenNone,
    GrabInChildArea,
    VgaCompensation,
    ErrorFlashTime,
    ErrorFlashCount,
    PrintErrorForDebug,
    CompensatedImageOnVirtualDevice,
    TimeoutLength,
    MaximumNumberOfSystems,
    VirtualForAutoDriver,
    UseHostAutoDriver,
    KeyingColour,
    Display16To8,
    Display16To8BitShift,
    SyncGrabs,
    FrameWidth,
    FrameColour,
    SysAllocInitFlag,
    Count
};

inline constexpr size_t kSettingCount = static_cast<size_t>(Setting::Count);

// How a value lives in the profile.
enum class SettingStore {
    Int,          // an integer value
    HexText,      // a text of hexadecimal digits, written "%0lX"
    PaletteInt,   // an integer under a second key when the screen uses a system palette
};

struct SettingRow {
    Setting setting;
    uint32_t keyId;          // string id of the key
    int32_t defaultValue;
    bool writtenAtExit;
    SettingStore store;
    uint32_t paletteKeyId;   // PaletteInt: the key used with a system palette
    int32_t paletteDefault;
    int32_t lowest;          // a value read outside lowest..highest becomes 0
    int32_t highest;
};

// The rows in reading order.
const std::array<SettingRow, kSettingCount>& SettingsTable();

// The section of every row: "Settings" (string 1153).
const std::string& SettingsSection();
// The key a row is stored under.
const std::string& SettingKey(const SettingRow& row, bool systemPalette);

class CSystemSettings {
public:
    // Every value at its default.
    CSystemSettings();

    // Reads every value in table order, each written back at once.
    void Read(bool systemPalette);
    // Writes the values marked for exit.
    void WriteAtExit(bool systemPalette) const;

    int32_t Get(Setting setting) const { return m_values[static_cast<size_t>(setting)]; }
    void Set(Setting setting, int32_t value) { m_values[static_cast<size_t>(setting)] = value; }

private:
    std::array<int32_t, kSettingCount> m_values;
};
