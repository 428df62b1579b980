/*
 * Stores macros and expands their text. Each macro is owned by one of the chains, while
 * m_byLowered holds plain pointers to it under its lowercase name, so both must change together.
 * Names differing only in case are separate macros: Define and Remove match exactly, whereas
 * FindNoCase takes the one added last. Expand replaces macro names within a text recursively,
 * under limits on substitutions and length.
 */
#include "interp/InterMacroTable.h"

#include <algorithm>

#include "interp/InterStatus.h"
#include "interp/InterText.h"
#include "platform/NoCase.h"

namespace {

bool IsIdentifierStart(char c)
{
    return InterIsLetter(c) || c == '_' || c == '&';
}

bool IsIdentifierPart(char c)
{
    return IsIdentifierStart(c) || InterIsDigit(c);
}

}  // namespace

// Returns 0 to 25 for a letter, 30 for an underscore and -1 for a name that cannot be defined. A
// leading '&' is skipped, so &Foo and Foo both give 5, though they remain different names.
int CInterMacroTable::Chain(std::string_view name)
{
    if (!name.empty() && name[0] == '&')
        name.remove_prefix(1);
    if (name.empty())
        return -1;
    char c = name[0];
    if (c == '_')
        return 30;
    if (!InterIsLetter(c))
        return -1;
    return (c | 0x20) - 'a';
}

std::string CInterMacroTable::Lowered(std::string_view name)
{
    std::string s(name);
    for (char& c : s)
        c = quillon::LowerAscii(c);
    return s;
}

const InterMacro* CInterMacroTable::FindExact(std::string_view name) const
{
    auto it = m_byLowered.find(Lowered(name));
    if (it == m_byLowered.end())
        return nullptr;
    for (const InterMacro* m : it->second)
        if (m->name == name)
            return m;
    return nullptr;
}

const InterMacro* CInterMacroTable::FindNoCase(std::string_view name) const
{
    auto it = m_byLowered.find(Lowered(name));
    return it == m_byLowered.end() || it->second.empty() ? nullptr : it->second.back();
}

bool CInterMacroTable::Define(std::string_view name, std::string_view text)
{
    int chain = Chain(name);
    if (chain < 0)
        return false;
    if (const InterMacro* found = FindExact(name)) {
        // Changing the text in place keeps the macro's address and its place in the order
        // FindNoCase relies on.
        const_cast<InterMacro*>(found)->text = std::string(text);
        return true;
    }
    auto macro = std::make_unique<InterMacro>(InterMacro{std::string(name), std::string(text)});
    // The stored pointer stays valid when the unique_ptr is moved into the chain, as the macro
    // itself does not move.
    m_byLowered[Lowered(name)].push_back(macro.get());
    m_chains[static_cast<size_t>(chain)].push_back(std::move(macro));
    ++m_size;
    return true;
}

bool CInterMacroTable::Remove(std::string_view name)
{
    const InterMacro* found = FindExact(name);
    if (!found)
        return false;
    auto& same = m_byLowered[Lowered(name)];
    // The pointer leaves the index before the chain erase below destroys the macro.
    same.erase(std::find(same.begin(), same.end(), found));
    if (same.empty())
        m_byLowered.erase(Lowered(name));
    auto& chain = m_chains[static_cast<size_t>(Chain(name))];
    chain.erase(std::find_if(chain.begin(), chain.end(), [&](const auto& m) { return m.get() == found; }));
    --m_size;
    return true;
}

void CInterMacroTable::Clear()
{
    for (auto& chain : m_chains)
        chain.clear();
    m_byLowered.clear();
    m_size = 0;
}

int16_t CInterMacroTable::Expand(const InterMacro& macro, std::string& out) const
{
    out.clear();
    // Starts at 1 because the macro being expanded counts as a substitution itself.
    int substitutions = 1;
    return ExpandText(macro.text, out, substitutions);
}

int16_t CInterMacroTable::ExpandText(std::string_view text, std::string& out, int& substitutions) const
{
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (IsIdentifierStart(c)) {
            size_t start = i;
            while (i < text.size() && IsIdentifierPart(text[i]))
                ++i;
            std::string word = Lowered(text.substr(start, i - start));
            // Looks up the lowered word exactly, so only macros defined in lowercase are replaced
            // here. Other words come out in lowercase.
            const InterMacro* inner = FindExact(word);
            if (!inner) {
                out += word;
            } else {
                // The count is shared by the whole recursion, so it limits total substitutions as
                // well as depth. A macro that names itself ends here.
                if (++substitutions >= kSubstitutionLimit)
                    return IS_MACRO_DEPTH;
                int16_t status = ExpandText(inner->text, out, substitutions);
                if (status != IS_OK)
                    return status;
            }
        } else if (InterIsDigit(c)) {
            // A number with its prefix or suffix letters is copied as it stands.
            size_t start = i;
            // Taking the letters along keeps the xff of 0xff from being looked up as a name.
            while (i < text.size() && (IsIdentifierPart(text[i]) || text[i] == '.'))
                ++i;
            out.append(text.substr(start, i - start));
        } else if (c == '"') {
            // Quoted text keeps its case and quotes and is not expanded; without a closing quote
            // it runs to the end.
            size_t end = text.find('"', i + 1);
            end = end == std::string_view::npos ? text.size() : end + 1;
            out.append(text.substr(i, end - i));
            i = end;
        } else {
            out += c;
            ++i;
        }
        // out is shared with the nested calls, so this measures the whole result so far. On
        // failure it holds a partial expansion.
        if (out.size() > kExpansionMax)
            return IS_STRING_LENGTH;
    }
    return IS_OK;
}
