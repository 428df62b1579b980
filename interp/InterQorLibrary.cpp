/*
 * Adapts the two C tables of the imaging library to the interpreter's interface, reading the
 * tables afresh at each call.
 */
#include "interp/InterQorLibrary.h"

#include "qor/qor.h"

InterFunction CInterQorLibrary::FindFunction(std::string_view name)
{
    uint32_t count = 0;
    const QFUNCTIONINFO* table = QorFunctionTable(&count);
    // A linear search with exact case; the first row of that name wins.
    for (uint32_t i = 0; i < count; ++i)
        if (name == table[i].name)
            return table[i].address;
    return nullptr;
}

std::vector<InterIdentifier> CInterQorLibrary::Identifiers()
{
    uint32_t count = 0;
    const QIDENTIFIER* table = QorIdentifierTable(&count);
    std::vector<InterIdentifier> ids;
    ids.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        ids.push_back({table[i].name, table[i].value});
    return ids;
}
