#pragma once
// A chain of named host variables: names kept lowered, compared without
// regard to case, new entries at the front.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/NoCase.h"

template <class T>
class CInterNamedChain {
public:
    static std::string Lowered(std::string_view name)
    {
        std::string s(name);
        for (char& c : s)
            c = quillon::LowerAscii(c);
        return s;
    }

    T* Find(std::string_view name)
    {
        std::string key = Lowered(name);
        for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
            if (it->first == key)
                return &it->second;
        return nullptr;
    }

    // The entry of that name, made at the front when there is none.
    T& Obtain(std::string_view name)
    {
        if (T* found = Find(name))
            return *found;
        m_entries.emplace_back(Lowered(name), T{});
        return m_entries.back().second;
    }

    bool Remove(std::string_view name)
    {
        std::string key = Lowered(name);
        auto it = std::find_if(m_entries.rbegin(), m_entries.rend(), [&](const auto& e) { return e.first == key; });
        if (it == m_entries.rend())
            return false;
        m_entries.erase(std::next(it).base());
        return true;
    }

    void Clear() { m_entries.clear(); }

    // Front to back.
    template <class F>
    void ForEach(F&& visit)
    {
        for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
            visit(it->first, it->second);
    }

private:
    std::vector<std::pair<std::string, T>> m_entries;  // the back is the front
};
