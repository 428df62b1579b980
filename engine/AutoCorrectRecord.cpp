/*
 * Keeps enough of the state before an automatic correction to take it back or to show what it
 * changed. Each recorded parameter becomes an entry with its old VALUE, and the copies of its
 * members refer to that entry by position. Saving has to come before the change. Conclude then
 * ends the record, either putting the copies back into the engine or comparing old and new VALUEs
 * for the report window.
 */
#include "engine/AutoCorrectRecord.h"

#include "engine/BuiltinParams.h"
#include "engine/EngineUi.h"
#include "engine/GenParamHandler.h"
#include "engine/NewGenParam.h"
#include "platform/Format.h"

#include <algorithm>
#include <utility>

namespace {

// The timing groups get a row after every correction, showing the member
// that was saved: their VALUE tells nothing.
bool IsTimingGroup(const CNewGenParam& param)
{
    return param.index == Gp::GVDT_HORIZONTAL || param.index == Gp::GVDT_VERTICAL;
}

}  // namespace

int CAutoCorrectRecord::SaveParam(CNewGenParam* param, int member)
{
    if (!param) return 0;
    m_modified = true;
    param->SyncWithMembers(1);
    const size_t entry = m_entries.size();
    m_entries.push_back({param, param->value});
    CGenParamHandler& engine = *param->engine;
    if (member != ALL_CHOICE_MEMBERS) {
        SaveMember(engine, member, entry);
        return 1;
    }
    // Choices may share a member, which is then saved more than once: GCT_CAMERA_NUMBER saves
    // CT_CAMERA eight times. The copies are equal, so Undo gives the same result.
    for (const CMemberAlias& choice : param->choices) {
        if (choice.HasMember()) SaveMember(engine, choice.member, entry);
    }
    return 1;
}

int CAutoCorrectRecord::SaveMemberOf(CNewGenParam* param, int member)
{
    if (!param) return 0;
    for (size_t entry = 0; entry < m_entries.size(); ++entry) {
        if (m_entries[entry].param != param) continue;
        // The existing entry keeps its first old VALUE, and no second entry is made that could
        // give the parameter another report row.
        SaveMember(*param->engine, member, entry);
        return 1;
    }
    return SaveParam(param, member);
}

void CAutoCorrectRecord::SaveParams(const std::vector<CNewGenParam*>& params)
{
    for (CNewGenParam* param : params) SaveParam(param, ALL_CHOICE_MEMBERS);
}

void CAutoCorrectRecord::SaveMember(CGenParamHandler& engine, int member, size_t entry)
{
    // An index outside the member table, such as the -1 of a choice without a member, is passed
    // over silently.
    if (member < 0 || static_cast<size_t>(member) >= engine.data.members.size()) return;
    m_saved.push_back({engine.data.members[member], entry});
}

void CAutoCorrectRecord::Conclude(CGenParamHandler& engine, bool nestedFailure)
{
    if (m_entries.empty()) return;
    if (nestedFailure && m_modified) {
        Undo(engine);
        return;
    }
    Report(engine);
}

// The saved members go back newest first, so that a member saved twice ends
// with the value it had before the correction touched it.
void CAutoCorrectRecord::Undo(CGenParamHandler& engine)
{
    for (auto saved = m_saved.rbegin(); saved != m_saved.rend(); ++saved)
        engine.data.members[saved->member.index] = saved->member;
    // The VALUEs follow from the members, so they are recomputed after all the members are back.
    for (const Entry& entry : m_entries) entry.param->SyncWithMembers(1);
}

const CAutoCorrectRecord::SavedMember* CAutoCorrectRecord::FirstSavedMemberOf(const CNewGenParam* param) const
{
    for (const SavedMember& saved : m_saved) {
        if (m_entries[saved.entry].param == param) return &saved;
    }
    return nullptr;
}

void CAutoCorrectRecord::Report(CGenParamHandler& engine)
{
    IEngineDocument* document = engine.GetDocument();
    IAutoCorrectReport* window = document ? document->GetAutoCorrectReport() : nullptr;
    const size_t reported = std::min(m_entries.size(), MAX_REPORTED_PARAMS);
    for (size_t i = 0; i < reported; ++i) {
        CNewGenParam& param = *m_entries[i].param;
        param.SyncWithMembers(1);
        const bool timingGroup = IsTimingGroup(param);
        // The VALUE was synchronised above even when there is no window. A parameter that was
        // changed and changed back gets no row.
        if (!window || (param.value == m_entries[i].value && !timingGroup)) continue;
        std::string name = param.displayName;
        if (engine.Ui().IsLogging()) name += " <" + param.identifier + "> ";
        std::string oldValue = param.GetValueText(static_cast<int>(m_entries[i].value));
        std::string newValue = param.GetValueText(-1);
        const SavedMember* saved = timingGroup ? FirstSavedMemberOf(&param) : nullptr;
        // The first copy is the oldest, so it holds the number from before the correction; the new
        // number comes from the same member in the engine. A timing group without a saved member
        // keeps the VALUE texts.
        if (saved) {
            const int member = saved->member.index;
            name += " (" + param.GetChoiceText(param.FindChoiceByMember(member)) + ")";
            oldValue = quillon::Format("%d", saved->member.value);
            newValue = quillon::Format("%d", engine.data.members[member].value);
        }
        window->AddRow(param.GetPageCaption(), name, oldValue, newValue, m_reason);
    }
}
