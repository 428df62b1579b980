#pragma once
// The macro table: 32 chains by the first letter of the name (after an
// optional '&'), newest first. Names given to the `macro` command arrive
// lowered; the identifier macros keep the case of the library's constants.
// Expansion finds a macro without regard to case and replaces the names of
// other macros in its text (exact case) in turn.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct InterMacro {
    std::string name;
    std::string text;
};

class CInterMacroTable {
public:
    static constexpr int kChains = 32;
    static constexpr size_t kExpansionMax = 511;
    static constexpr int kSubstitutionLimit = 12;

    // The chain of a name, or -1 when the name can be no macro.
    static int Chain(std::string_view name);

    const InterMacro* FindExact(std::string_view name) const;
    const InterMacro* FindNoCase(std::string_view name) const;
    // Replaces the text of the macro of exactly that name or puts a new one
    // at the front of its chain; false when the name can be no macro.
    bool Define(std::string_view name, std::string_view text);
    bool Remove(std::string_view name);
    void Clear();
    size_t Size() const { return m_size; }

    // Expands the macro found by name into out: 1, 63 at the twelfth
    // substitution, 130 when the text grows beyond kExpansionMax.
    int16_t Expand(const InterMacro& macro, std::string& out) const;

    // Every macro, chain by chain, front to back.
    template <class F>
    void ForEach(F&& visit) const
    {
        for (const auto& chain : m_chains)
            for (auto it = chain.rbegin(); it != chain.rend(); ++it)
                visit(**it);
    }

    static std::string Lowered(std::string_view name);

private:
    int16_t ExpandText(std::string_view text, std::string& out, int& substitutions) const;

    // Each chain holds its macros oldest first; the back is the chain's front.
    std::array<std::vector<std::unique_ptr<InterMacro>>, kChains> m_chains;
    // Lowered name -> the macros of that name in any case, oldest first.
    std::unordered_map<std::string, std::vector<InterMacro*>> m_byLowered;
    size_t m_size = 0;
};
