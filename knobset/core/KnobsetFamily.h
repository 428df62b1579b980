#pragma once
// The board families of the digitizer-control sheet: which family a system
// type belongs to, the family's help file and tab style, and the journal
// entries that no longer fit a digitizer when the journal is replayed.

#include <cstdint>
#include <vector>

enum class KnobsetFamily { Base, Tarsel, Brinto, Halvik, Fennix, Ieee1394, Zelmar, Dravio };

// The family of a library system type (Q_SYSTEM_TYPE); Base for any other.
KnobsetFamily FamilyOfSystemType(int32_t systemType);
// "TARSEL.HLP", "BRINTO.HLP", "HALVIK.HLP", "1394.HLP", or "" (the program's).
const char* FamilyHelpFile(KnobsetFamily family);
// Whether the family's sheet stacks its tabs in rows.
bool FamilyStacksTabs(KnobsetFamily family);
// The types whose entries the family drops before a replay, for the
// digitizer's colour mode at that time.
std::vector<int32_t> TypesDroppedBeforeReplay(KnobsetFamily family, int32_t colorMode);

// The system types that never get the DCF-reallocation hook, and the one
// whose journal does not survive the program's own reallocation.
inline constexpr int32_t KNOBSET_TARSEL_SYSTEM_TYPE = 15;
inline constexpr int32_t KNOBSET_1394_SYSTEM_TYPE = 22;
