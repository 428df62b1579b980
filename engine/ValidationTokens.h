#pragma once
// The validation context that equations reach through members. A member is
// a 32-bit cell, so DAT_INTERNAL_HINT and DAT_INTERNAL_UNDO never hold a
// pointer: they hold a token that the engine's tables turn back into the
// hint or record, for as long as the validation that made it runs. A token
// that outlived its scope finds nothing.

#include "engine/Member.h"

#include <cstdint>
#include <vector>

class CAutoCorrectHint;
class CAutoCorrectRecord;

template <class T>
class CPointerTokens {
public:
    // A new token standing for pointer; 0 for null.
    uint32_t Add(T* pointer)
    {
        if (!pointer) return 0;
        if (++m_next == 0) ++m_next;
        m_live.push_back({m_next, pointer});
        return m_next;
    }
    void Remove(uint32_t token)
    {
        for (size_t i = m_live.size(); i-- > 0;) {
            if (m_live[i].token != token) continue;
            m_live.erase(m_live.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
    // The pointer of a live token; null for 0 and for a token whose scope ended.
    T* Find(uint32_t token) const
    {
        for (size_t i = m_live.size(); token != 0 && i-- > 0;) {
            if (m_live[i].token == token) return m_live[i].pointer;
        }
        return nullptr;
    }
    size_t LiveCount() const { return m_live.size(); }

private:
    struct Entry {
        uint32_t token;
        T* pointer;
    };
    std::vector<Entry> m_live;  // innermost last
    uint32_t m_next = 0;
};

struct CValidationTokens {
    CPointerTokens<CAutoCorrectHint> hints;     // behind DAT_INTERNAL_HINT
    CPointerTokens<CAutoCorrectRecord> records; // behind DAT_INTERNAL_UNDO
};

// For the time of a scope the member holds a token of pointer (marked set);
// afterwards it holds again what it held before, so an outer validation
// finds its own hint or record after an inner one ended.
template <class T>
class CTokenScope {
public:
    CTokenScope(CPointerTokens<T>& tokens, gen_par_clss& member, T* pointer)
        : m_tokens(tokens), m_member(member), m_previous(member.value), m_token(tokens.Add(pointer))
    {
        member.Assign(m_token);
    }
    ~CTokenScope()
    {
        m_member.Assign(m_previous);
        m_tokens.Remove(m_token);
    }
    CTokenScope(const CTokenScope&) = delete;
    CTokenScope& operator=(const CTokenScope&) = delete;

private:
    CPointerTokens<T>& m_tokens;
    gen_par_clss& m_member;
    uint32_t m_previous;
    uint32_t m_token;
};
