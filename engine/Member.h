#pragma once
// gen_par_clss: a member, a named 32-bit cell of the engine.

#include "engine/EngineConstants.h"
#include "engine/EquationRef.h"

#include <cstdint>
#include <string>

class gen_par_clss {
public:
    gen_par_clss() = default;

    // Gives the member its own copy of name; false when it cannot be allocated.
    bool SetName(const char* name);
    const char* GetName() const { return name.c_str(); }

    bool IsDynamic() const { return (flags & MEMBER_DYNAMIC) != 0; }
    bool IsSet() const { return (flags & MEMBER_SET) != 0; }
    bool IsVolatile() const { return (flags & MEMBER_VOLATILE) != 0; }

    // Writes the value and marks the member set.
    void Assign(uint32_t newValue)
    {
        value = newValue;
        flags |= MEMBER_SET;
    }

    std::string name;
    int index = 0;         // position in the engine's member array
    uint32_t value = 0;
    uint32_t flags = 0;    // MEMBER_DYNAMIC, MEMBER_SET, MEMBER_VOLATILE
    EquationRef equation;  // value equation of a define value; null for other members
};

// Indexes of the built-in members: Mbr::VDL_AMPL is 159. Names that are not
// C++ identifiers have '_' in place of their other characters
// (Mbr::PCK_CAM_R_G is "PCK_CAM_R&G").
namespace Mbr {
enum : int {
#define QUILLON_MEMBER(id, name) id,
#include "engine/BuiltinMembers.def"
#undef QUILLON_MEMBER
};
}  // namespace Mbr

// The name of built-in member index (0 .. BUILTIN_MEMBER_COUNT - 1).
const char* BuiltinMemberName(int index);

// The first and last of the volatile built-in members (DAT_INFOFILE_REV_MAJOR .. DAT_CHECK).
constexpr int FIRST_VOLATILE_BUILTIN_MEMBER = Mbr::DAT_INFOFILE_REV_MAJOR;
constexpr int LAST_VOLATILE_BUILTIN_MEMBER = Mbr::DAT_CHECK;
