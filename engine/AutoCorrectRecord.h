#pragma once
// CAutoCorrectRecord: the record of one automatic correction. The
// correction's code saves each parameter before it changes it (the UNDO
// word, or a category rule); when the correction ends the record is either
// undone, when a nested correction failed, or reported row by row to the
// document's Auto Correction Report window.

#include "engine/Member.h"

#include <cstdint>
#include <string>
#include <vector>

class CGenParamHandler;
class CNewGenParam;

class CAutoCorrectRecord {
public:
    // The member argument of SaveParam that stands for every choice member
    // of the parameter (the UNDO word with member 0).
    static constexpr int ALL_CHOICE_MEMBERS = -1;
    // Parameters recorded past this many get no report row (their members
    // are still saved, so an undo puts them back too).
    static constexpr size_t MAX_REPORTED_PARAMS = 10;

    explicit CAutoCorrectRecord(std::string reason) : m_reason(std::move(reason)) {}

    // Records param with its VALUE (recomputed from its members first) and
    // saves a copy of member, or of every choice member. Nothing for a null
    // parameter (0); else 1.
    int SaveParam(CNewGenParam* param, int member);
    // Saves a copy of member with param's entry (param is recorded first
    // when it is not yet): for a member the correction writes that is none
    // of the parameter's choices. Nothing for a null parameter (0); else 1.
    int SaveMemberOf(CNewGenParam* param, int member);
    // SaveParam of each, with every choice member.
    void SaveParams(const std::vector<CNewGenParam*>& params);

    // The end of the correction: with nestedFailure a modified record is
    // undone and nothing is reported; otherwise each recorded parameter
    // whose VALUE changed (the timing groups always) gets a report row.
    void Conclude(CGenParamHandler& engine, bool nestedFailure);

    bool IsModified() const { return m_modified; }
    size_t RecordedCount() const { return m_entries.size(); }
    const std::string& Reason() const { return m_reason; }

private:
    struct Entry {
        CNewGenParam* param;
        uint32_t value;  // VALUE when recorded
    };
    struct SavedMember {
        gen_par_clss member;  // as it was when recorded
        size_t entry;         // the entry it belongs to
    };

    void SaveMember(CGenParamHandler& engine, int member, size_t entry);
    void Undo(CGenParamHandler& engine);
    void Report(CGenParamHandler& engine);
    const SavedMember* FirstSavedMemberOf(const CNewGenParam* param) const;

    std::vector<Entry> m_entries;
    std::vector<SavedMember> m_saved;
    std::string m_reason;
    bool m_modified = false;
};
