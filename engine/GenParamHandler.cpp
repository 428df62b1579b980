/*
 * Sets up the starting state of an engine and manages the arrays that its other operations index.
 * Construction sizes the arrays, writes member and option defaults, then builds the built-in
 * parameters. Lookups by name share one linear search, and adding a member or board option runs it
 * first, so a known name gives back its existing position. Positions act as handles, which is why
 * new entries go at the end.
 */
#include "engine/GenParamHandler.h"

#include "engine/Equation.h"
#include "engine/EquationOperators.h"
#include "engine/HeadlessEngineUi.h"
#include "engine/IdentifierResolver.h"
#include "engine/NewGenParam.h"

#include <cstring>
#include <new>
#include <string_view>

namespace {

struct MemberDefault {
    int member;
    uint32_t value;
};

// Defaults that ResetMembers writes; every other member is 0.
const MemberDefault kMemberDefaults[] = {
    {Mbr::CT_FS, 1},         {Mbr::VDC_ANA, 1},        {Mbr::VDC_MONO, 1},       {Mbr::VDC_WD8, 1},
    {Mbr::VDC_IN_CH0, 1},    {Mbr::VDT_INTERL, 1},     {Mbr::VDT_CLP_BPO, 1},    {Mbr::SYC_ANA, 1},
    {Mbr::SYC_CAM_GEN, 1},   {Mbr::SYC_MD_CSYN, 1},    {Mbr::SYC_COMP, 1},       {Mbr::GRB_MD_CONT, 1},
    {Mbr::GRB_START_ANY, 1}, {Mbr::GRB_ACT_NXT_FRM, 1}, {Mbr::VDL_USE_DEFVAL, 1}, {Mbr::VDL_POS_SWG, 1},
    {Mbr::VDL_AMPL, 700},    {Mbr::VDL_PED_AMP, 50},   {Mbr::VDL_BRGHT, 50},     {Mbr::VDL_CONTR, 50},
    {Mbr::VDL_SATUR, 50},    {Mbr::VDL_HUE, 50},
};

// The first element of items whose name equals name exactly.
template <class Items, class NameOf>
auto FindNamed(Items& items, const char* name, int* index, NameOf nameOf) -> decltype(&items[0])
{
    if (!name) return nullptr;
    const std::string_view wanted(name);
    int position = 0;
    for (auto& item : items) {
        // An empty parameter slot gives a null name and is passed over, yet position still
        // advances, so the reported index is the true array index.
        const std::string* itemName = nameOf(item);
        if (itemName && *itemName == wanted) {
            // Written only on a match; after a miss the caller's variable keeps its earlier value.
            if (index) *index = position;
            return &item;
        }
        ++position;
    }
    return nullptr;
}

const std::string* MemberName(const gen_par_clss& member) { return &member.name; }
const std::string* OptionName(const brd_opt_clss& option) { return &option.name; }

}  // namespace

CGenParamHandler::CGenParamHandler() : CGenParamHandler(nullptr) {}

CGenParamHandler::CGenParamHandler(IEngineDocument* owner)
    : document(owner), m_ui(&SilentEngineUi()), m_identifiers(std::make_unique<CIdentifierResolver>(*this))
{
    // The data record has named the built-in members; the fields above hold
    // their initial values.
    data.optionWord = DCF_OPT_ENGINE_DEFAULT;
    // Points into this same object, so the engine answers its own equation words by default;
    // copying is deleted, which keeps the pointer from ending up in another engine.
    paramCalls = &m_paramWords;
    // Creates empty slots for the built-ins, so parameters added later get positions after them.
    params.resize(BUILTIN_PARAM_COUNT);
    boardOptions.resize(BUILTIN_BOARD_OPTION_COUNT);
    ResetMembers();
    InitBoardOptions();
    BuildBuiltinParams();
}

CGenParamHandler::~CGenParamHandler()
{
    // Parameters go first, in index order; the data record (registers,
    // members, queued equations) goes last.
    for (auto& param : params) param.reset();
    // Cleared by hand after the parameters; data is a member and is destroyed only once this body
    // has ended.
    boardOptions.clear();
}

CNewGenParam* CGenParamHandler::FindGenParam(const char* identifier, int* index) const
{
    const auto* slot = FindNamed(params, identifier, index, [](const std::unique_ptr<CNewGenParam>& param) {
        return param ? &param->identifier : nullptr;
    });
    // A match is never an empty slot, since those have no name to compare.
    return slot ? slot->get() : nullptr;
}

gen_par_clss* CGenParamHandler::FindMember(const char* name, int* index)
{
    return FindNamed(data.members, name, index, MemberName);
}

const gen_par_clss* CGenParamHandler::FindMember(const char* name, int* index) const
{
    return FindNamed(data.members, name, index, MemberName);
}

brd_opt_clss* CGenParamHandler::FindBoardOption(const char* name, int* index)
{
    return FindNamed(boardOptions, name, index, OptionName);
}

const brd_opt_clss* CGenParamHandler::FindBoardOption(const char* name, int* index) const
{
    return FindNamed(boardOptions, name, index, OptionName);
}

int CGenParamHandler::AddGenParam(std::unique_ptr<CNewGenParam> param)
{
    if (!param) return -1;
    const int position = static_cast<int>(params.size());
    // With 80 slots present, a placeholder INDEX becomes 80. Any other INDEX is kept, so INDEX and
    // position can differ.
    if (param->index == GEN_PARAM_INDEX_PLACEHOLDER) param->index = position;
    // Growth of the vector moves only the owning pointers; the parameter objects stay where they
    // are.
    params.push_back(std::move(param));
    return position;
}

int CGenParamHandler::FindOrAddMember(const char* name, gen_par_clss& prototype)
{
    if (!name || !*name) return -1;
    int index = -1;
    // A known name returns before the prototype is touched, and the existing member keeps its
    // fields.
    if (FindMember(name, &index)) return index;
    // This renames the caller's prototype itself, which keeps the new name even if the append
    // below fails.
    if (!prototype.SetName(name)) return -2;
    try {
        data.members.push_back(prototype);
    } catch (const std::bad_alloc&) {
        return -2;
    }
    gen_par_clss& added = data.members.back();
    // Set on the stored copy, not on the prototype, so one prototype can serve for several
    // members.
    added.index = static_cast<int>(data.members.size()) - 1;
    return added.index;
}

int CGenParamHandler::AddBoardOption(const char* name, uint32_t typeWord)
{
    if (!name || !*name || std::strcmp(name, "NO_BOPTION") == 0) return -1;
    int index = -1;
    if (FindBoardOption(name, &index)) return index;
    try {
        boardOptions.emplace_back();
    } catch (const std::bad_alloc&) {
        return -2;
    }
    brd_opt_clss& added = boardOptions.back();
    // The option is already in the array when it is named; on failure it is taken out again so
    // that no nameless entry remains.
    if (!added.SetName(name)) {
        boardOptions.pop_back();
        return -2;
    }
    added.typeWord = typeWord;
    added.SetType(typeWord);
    return static_cast<int>(boardOptions.size()) - 1;
}

void CGenParamHandler::ResetMembers()
{
    // Clearing comes first because it covers every member, including those added later; the
    // defaults then overwrite some, so VDL_AMPL goes to 0 and then to 700.
    for (gen_par_clss& member : data.members) member.Assign(0);
    for (const MemberDefault& entry : kMemberDefaults) data.members[entry.member].Assign(entry.value);
}

bool CGenParamHandler::InitBoardOptions()
{
    // Only ever grows the array; shrinking it would drop options added after the built-in ones.
    if (boardOptions.size() < BUILTIN_BOARD_OPTION_COUNT) boardOptions.resize(BUILTIN_BOARD_OPTION_COUNT);
    for (int i = 0; i < BUILTIN_BOARD_OPTION_COUNT; ++i) {
        brd_opt_clss& option = boardOptions[i];
        const uint32_t word = BuiltinBoardOptionType(i);
        if (!option.SetName(BuiltinBoardOptionName(i))) return false;
        option.typeWord = word;
        if (!option.SetType(word)) return false;
    }
    return true;
}

int CGenParamHandler::AddInfofileText(const std::string& text, uint32_t key)
{
    // Equal texts are not merged: each call appends an entry and gets a new number, starting at 0.
    quotedTexts.push_back({text, key});
    return static_cast<int>(quotedTexts.size()) - 1;
}

int CGenParamHandler::ComputeDefineValues()
{
    for (uint32_t index : data.defineValues) {
        gen_par_clss& member = data.members[index];
        // Assigned at once, so an equation later in the list that refers to this member reads the
        // new value. A result of 3.9 is stored as 3, and -1.5 as 0xFFFFFFFF.
        member.Assign(member.equation ? quillon::IntegerPart32(member.equation->Evaluate().value) : 0);
    }
    return 0;
}

uint32_t CGenParamHandler::BoardOptionValue(int index)
{
    // The index is not checked, so the caller must pass a valid position.
    brd_opt_clss& option = boardOptions[index];
    if (!option.IsEquationOption()) return option.value;
    int32_t computed = 0;
    // Evaluated anew on each call rather than stored. A computed -1 is returned as 4294967295.
    if (option.equation) EvaluateInt32(option.equation.get(), true, &computed, nullptr);
    return static_cast<uint32_t>(computed);
}

void CGenParamHandler::SetUi(IEngineUi* ui)
{
    // Null selects the silent interface, so m_ui always points to something and Ui() can
    // dereference it unchecked.
    m_ui = ui ? ui : &SilentEngineUi();
    // The error list is given the interface separately and has to be switched together with the
    // engine.
    data.errorList.SetUi(m_ui);
}
