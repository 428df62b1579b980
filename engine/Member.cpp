/*
 * Names the built-in members from the same list that numbers the Mbr enum, so index and name stay
 * in step, and copies names into members; an index outside the table gives "".
 */
#include "engine/Member.h"

#include "engine/SafeText.h"

namespace {

const char* const kBuiltinMemberNames[] = {
#define QUILLON_MEMBER(id, name) name,
#include "engine/BuiltinMembers.def"
#undef QUILLON_MEMBER
};
static_assert(sizeof(kBuiltinMemberNames) / sizeof(kBuiltinMemberNames[0]) == BUILTIN_MEMBER_COUNT,
              "the member table must hold every built-in member");

}  // namespace

bool gen_par_clss::SetName(const char* newName)
{
    return CopyText(name, newName);
}

const char* BuiltinMemberName(int index)
{
    if (index < 0 || index >= BUILTIN_MEMBER_COUNT) return "";
    return kBuiltinMemberNames[index];
}
