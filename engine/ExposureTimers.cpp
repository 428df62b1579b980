// Exposure timers 2..N. Timer 1 is the built-in parameters 67 to 77 with
// their members and board options; each further timer gets its own, named
// like timer 1's with "_N", made in timer 1's order so that they form one
// block of members, one of options and one of parameters. The rules reach
// a further timer's own through its offsets from timer 1.

#include "engine/BuiltinParams.h"
#include "engine/CexpExposure.h"
#include "engine/GenParamHandler.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace {

constexpr int kFirstTimerMember = Mbr::EXP_SYN_CLK;
constexpr int kLastTimerMember = Mbr::EXP_OUT_NEG;
constexpr int kFirstTimerOption = Bopt::EXP_ASY_CLK_AV;
constexpr int kLastTimerOption = Bopt::EXP_DEL_OUT_NPOL_AV;

// The type word of the availability options that the choices name.
constexpr uint32_t kAvailable = 1;

// A board option that no choice names (timer 1's index) and its type word.
struct TimerOption {
    int option;
    uint32_t typeWord;
};

// Makes the members, options and parameters of one further timer after
// timer 1's: the same choices, with timer N's members and options.
class TimerBuilder {
public:
    TimerBuilder(CGenParamHandler& engine, int timer) : m_engine(engine), m_timer(timer) {}

    void RecordNames() const
    {
        for (int member = kFirstTimerMember; member <= kLastTimerMember; ++member)
            m_engine.timerNames.push_back(Name(BuiltinMemberName(member)));
        for (int option = kFirstTimerOption; option <= kLastTimerOption; ++option)
            m_engine.timerNames.push_back(Name(BuiltinBoardOptionName(option)));
    }

    // Timer 1's parameter param made for this timer: "Clock Type 2",
    // "GEXP_CLOCK_2". The Clock Type's offsets wait for the timer lists.
    std::unique_ptr<CexpExposure> MakeParam(int param) const
    {
        uint32_t timerNumber = static_cast<uint32_t>(m_timer);
        if (param == Gp::GEXP_CLOCK) timerNumber |= CexpExposure::TIMER_OFFSETS_LATER;
        std::string displayName = BuiltinParamDisplayName(param);
        displayName.replace(displayName.size() - 1, 1, std::to_string(m_timer));
        return std::make_unique<CexpExposure>(&m_engine, GEN_PARAM_INDEX_PLACEHOLDER, timerNumber,
                                              displayName.c_str(), Name(BuiltinParamIdentifier(param)).c_str(),
                                              m_engine.params[param]->flags);
    }

    CexpExposure* Append(std::unique_ptr<CexpExposure> param) const
    {
        CexpExposure* appended = param.get();
        m_engine.AddGenParam(std::move(param));
        return appended;
    }

    // Makes and appends timer 1's parameter param with all its choices.
    CexpExposure* AppendWithChoices(int param) const
    {
        std::unique_ptr<CexpExposure> made = MakeParam(param);
        CopyChoices(*made, param, 0, m_engine.params[param]->choices.size());
        return Append(std::move(made));
    }

    // Adds to param the choices first .. first + count - 1 of timer 1's parameter from.
    void CopyChoices(CNewGenParam& param, int from, size_t first, size_t count) const
    {
        const std::vector<CMemberAlias>& choices = m_engine.params[from]->choices;
        for (size_t i = first; i < first + count && i < choices.size(); ++i)
            AddChoice(param, choices[i].member, choices[i].option, choices[i].text);
    }

    void AddChoice(CNewGenParam& param, int member, int option, uint32_t text) const
    {
        const std::string memberName = member < 0 ? "" : Name(BuiltinMemberName(member));
        const std::string optionName = option < 0 ? "" : Name(BuiltinBoardOptionName(option));
        param.AddChoiceById(memberName.c_str(), optionName.c_str(), text, kAvailable, CHOICE_VALUE_POSITION);
    }

    void AddMember(int member) const
    {
        gen_par_clss prototype;
        prototype.flags = MEMBER_DYNAMIC;
        m_engine.FindOrAddMember(Name(BuiltinMemberName(member)).c_str(), prototype);
    }

    void AddOptions(std::initializer_list<TimerOption> options) const
    {
        for (const TimerOption& entry : options)
            m_engine.AddBoardOption(Name(BuiltinBoardOptionName(entry.option)).c_str(), entry.typeWord);
    }

    // The four parameters whose choices are a delayed pair (choices 0 and 1)
    // and a not-delayed pair (2 and 3) are made in twos; the not-delayed
    // pairs of both come first, then the delayed pairs.
    std::pair<CexpExposure*, CexpExposure*> AppendPairedParams(int first, int second) const
    {
        CexpExposure* made[] = {Append(MakeParam(first)), Append(MakeParam(second))};
        CopyChoices(*made[0], first, 2, 2);
        CopyChoices(*made[1], second, 2, 2);
        CopyChoices(*made[0], first, 0, 2);
        CopyChoices(*made[1], second, 0, 2);
        return {made[0], made[1]};
    }

private:
    std::string Name(const char* timerOneName) const { return std::string(timerOneName) + "_" + std::to_string(m_timer); }

    CGenParamHandler& m_engine;
    int m_timer;
};

}  // namespace

int CGenParamHandler::SetTimerCount(int count)
{
    timerCount = count;
    int result = 1;
    for (int timer = 2; timer <= count; ++timer) {
        result = AddExposureTimer(timer);
        if (result == 0) break;
    }
    return result;
}

int CGenParamHandler::AddExposureTimer(int timer)
{
    const TimerBuilder build(*this, timer);
    build.RecordNames();

    CexpExposure* clockType = build.AppendWithChoices(Gp::GEXP_CLOCK);
    AddTimerEntries(clockType);
    clockType->ComputeOffsets();
    build.AddOptions({{Bopt::EXP_ASY_CLK_FREQ, 14318000}, {Bopt::EXP_SYN_CLK_MAX_FREQ, 45000000}});

    build.AppendWithChoices(Gp::GEXP_FREQUENCY);
    build.AddMember(Mbr::EXP_CLK_DVED);
    build.AppendWithChoices(Gp::GEXP_CLK_DIV);
    build.AddOptions({{Bopt::EXP_PERD_CLKDVED_AV, 0},
                      {Bopt::EXP_DEL_CLKDVED_AV, 1},
                      {Bopt::EXP_NDEL_CLKDVED_AV, 1},
                      {Bopt::EXP_CLK_MAXDIV_FACT, 16}});

    build.AppendWithChoices(Gp::GEXP_GEN_MODE);
    build.AppendWithChoices(Gp::GEXP_TRG_SIGNAL);
    build.AddOptions({{Bopt::EXP_TEX_CLKDVED_AV, 1},
                      {Bopt::EXP_THSY_CLKDVED_AV, 1},
                      {Bopt::EXP_TVSY_CLKDVED_AV, 1},
                      {Bopt::EXP_TSW_CLKDVED_AV, 1}});

    // The trigger format's fifth choice is the delay flag: it has no text
    // and is never listed.
    CexpExposure* triggerFormat = build.AppendPairedParams(Gp::GEXP_TRG_FORMAT, Gp::GEXP_TRG_POL).first;
    build.AddChoice(*triggerFormat, Mbr::EXP_OUT_DLYD, Bopt::EXP_DELYED_FR_TRG_AV, CHOICE_TEXT_NONE);
    build.AddOptions({{Bopt::EXP_TIMER_MAX_VALUE, 0xffff},
                      {Bopt::EXP_TIMER_MIN_VALUE, 0},
                      {Bopt::EXP_CHK_MAXSUM_PERD, 1},
                      {Bopt::EXP_CHK_MAXSUM_DEL, 1},
                      {Bopt::EXP_CHK_MAXSUM_NDEL, 1}});

    build.AppendWithChoices(Gp::GEXP_OUT_TIM_0);
    build.AppendWithChoices(Gp::GEXP_OUT_TIM_1);
    build.AppendPairedParams(Gp::GEXP_OUT_FORMAT, Gp::GEXP_OUT_POL);
    return 1;
}

void CGenParamHandler::AddTimerEntries(CNewGenParam* timerParameter)
{
    const std::vector<CMemberAlias>& choices = timerParameter->choices;
    const CMemberAlias* first = choices.empty() ? nullptr : &choices[0];
    const CMemberAlias* second = choices.size() > 1 ? &choices[1] : nullptr;
    const CMemberAlias* withOption = first && !first->HasOption() && second ? second : first;
    const CMemberAlias* withMember = first && !first->HasMember() && second ? second : first;
    timerParams.push_back(static_cast<uint32_t>(timerParameter->index));
    timerOptions.push_back(static_cast<uint32_t>(withOption ? withOption->option : -1));
    timerMembers.push_back(static_cast<uint32_t>(withMember ? withMember->member : -1));
}

int CGenParamHandler::GetTimerOffset(int timer, int kind) const
{
    if (timer == 1) return 0;
    const size_t entry = static_cast<size_t>(timer - 2);
    if (timer < 2 || entry >= timerParams.size()) return 0;
    switch (kind) {
    case TIMER_OFFSET_PARAMS:
        return static_cast<int>(timerParams[entry]) - Gp::GEXP_CLOCK;
    case TIMER_OFFSET_OPTIONS:
        return static_cast<int>(timerOptions[entry]) - Bopt::EXP_ASY_CLK_AV;
    case TIMER_OFFSET_MEMBERS:
        return static_cast<int>(timerMembers[entry]) - Mbr::EXP_SYN_CLK;
    default:
        return 0;
    }
}
