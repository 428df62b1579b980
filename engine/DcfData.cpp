/*
 * Builds the built-in members so that each one's position in the deque equals its index, and frees
 * the registers from last to first.
 */
#include "engine/DcfData.h"

dcf_data_clss::dcf_data_clss()
{
    for (int i = 0; i < BUILTIN_MEMBER_COUNT; ++i) {
        gen_par_clss& member = members.emplace_back();
        member.name = BuiltinMemberName(i);
        member.index = i;
        if (i >= FIRST_VOLATILE_BUILTIN_MEMBER && i <= LAST_VOLATILE_BUILTIN_MEMBER)
            member.flags |= MEMBER_VOLATILE;
    }
}

dcf_data_clss::~dcf_data_clss()
{
    for (auto slot = registers.rbegin(); slot != registers.rend(); ++slot) slot->reset();
}
