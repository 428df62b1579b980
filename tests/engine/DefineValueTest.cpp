// Computing define values from their equations.

#include "engine/Equation.h"
#include "engine/GenParamHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Resolves names to the members of one engine and reads their cells.
class MemberHost : public quillon::IEquationResolver, public quillon::IEquationHost {
public:
    // Equations parsed through this host keep a member index for each name and read that member's
    // value through the host when they are evaluated. The host holds only a reference to the
    // engine, so the engine must outlive it, and the host must live as long as its equations are
    // evaluated.
    explicit MemberHost(CGenParamHandler& engine) : m_engine(engine) {}

    // Adds define values named names[i] with the equation texts[i], all
    // members first as the infofile reader does, then the equations;
    // returns their member indexes.
    std::vector<int> AddDefineValues(const std::vector<std::string>& names, const std::vector<std::string>& texts)
    {
        std::vector<int> indexes;
        gen_par_clss prototype;
        prototype.flags = MEMBER_DYNAMIC;
        for (const std::string& name : names) {
            indexes.push_back(m_engine.FindOrAddMember(name.c_str(), prototype));
            // ComputeDefineValues works through this list in order, so the order of the names
            // decides which equation sees new values.
            m_engine.data.defineValues.push_back(static_cast<uint32_t>(indexes.back()));
        }
        // Names can be resolved only while a resolver is installed, so the scope has to cover the
        // construction of the equations below.
        quillon::EquationResolverScope scope(*this);
        for (size_t i = 0; i < texts.size(); ++i) {
            EquationRef& equation = m_engine.data.members[indexes[i]].equation;
            equation = std::make_shared<equation_clss>(texts[i].c_str());
            EXPECT_TRUE(equation->IsOk()) << texts[i];
        }
        return indexes;
    }

    quillon::EquationOperand Resolve(const quillon::EquationNameRef& ref) override
    {
        int index = -1;
        // An unknown name gives an empty operand instead of a cell.
        if (!m_engine.FindMember(ref.name.c_str(), &index)) return {};
        // The third field is the target, which ReadCell uses as the member index.
        return {quillon::EQU_NODE_CELL, 0, static_cast<uint32_t>(index), 0};
    }
    quillon::IEquationHost& Host() override { return *this; }
    uint32_t ReadCell(const quillon::EquationOperand& cell) const override
    {
        return m_engine.data.members[cell.target].value;
    }
    // A define value named in another equation is read as a stored cell and not computed again
    // through its equation. That is why two define values can name each other without endless
    // recursion.
    const equation_clss* ReferencedEquation(const quillon::EquationOperand&) const override { return nullptr; }
    double CallBuiltin(const quillon::EquationOperand&, int32_t, quillon::EquationEvaluation&) override
    {
        return 0;
    }

private:
    CGenParamHandler& m_engine;
};

uint32_t ValueOf(const CGenParamHandler& engine, int index)
{
    return engine.data.members[index].value;
}

TEST(ComputeDefineValues, InListOrderEachSeesTheValuesComputedBeforeIt)
{
    CGenParamHandler engine;
    MemberHost host(engine);
    // Both values start at 0. The first pass gives 0 + 1 = 1 and then 1 * 10 = 10; the second
    // gives 10 + 1 = 11 and then 11 * 10 = 110.
    const std::vector<int> members =
        host.AddDefineValues({"DEF_FIRST", "DEF_SECOND"}, {"value = DEF_SECOND + 1", "value = DEF_FIRST * 10"});
    const int first = members[0];
    const int second = members[1];

    EXPECT_EQ(engine.ComputeDefineValues(), 0);
    EXPECT_EQ(ValueOf(engine, first), 1u) << "the second's old value";
    EXPECT_EQ(ValueOf(engine, second), 10u) << "the first's new value";

    engine.ComputeDefineValues();
    EXPECT_EQ(ValueOf(engine, first), 11u);
    EXPECT_EQ(ValueOf(engine, second), 110u);
}

TEST(ComputeDefineValues, IntegerPartAndLowThirtyTwoBits)
{
    CGenParamHandler engine;
    MemberHost host(engine);
    struct Case {
        const char* text;
        uint32_t value;
    };
    // The fraction is dropped, not rounded: VDL_AMPL is 700 in a new engine, and 700.9 gives 700.
    // What is left is kept modulo 2 to the 32nd, so 4294967296 + 5 gives 5 and -1 gives
    // 0xFFFFFFFF.
    const Case cases[] = {
        {"value = 7 / 2", 3},
        {"value = 0 - ( 7 / 2 )", 0xFFFFFFFDu},  // -3.5 truncates toward zero
        {"value = 0 - 1", 0xFFFFFFFFu},
        {"value = 4294967296 + 5", 5},
        {"value = VDL_AMPL + 0.9", 700},
    };
    std::vector<std::string> names, texts;
    for (const Case& c : cases) {
        // The running number keeps the names distinct, since FindOrAddMember would find an
        // existing member again.
        names.push_back("DEF_" + std::to_string(names.size()));
        texts.push_back(c.text);
    }
    const std::vector<int> members = host.AddDefineValues(names, texts);
    // Cleared so that the IsSet check below proves that the computation sets the flag.
    for (int index : members) engine.data.members[index].flags &= ~MEMBER_SET;

    engine.ComputeDefineValues();

    for (size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(ValueOf(engine, members[i]), cases[i].value) << cases[i].text;
        EXPECT_TRUE(engine.data.members[members[i]].IsSet()) << cases[i].text;
    }
}

TEST(ComputeDefineValues, ADefineValueWithoutAnEquationIsZero)
{
    CGenParamHandler engine;
    gen_par_clss prototype;
    prototype.flags = MEMBER_DYNAMIC;
    // Not zero, so the test can tell a value that was written as 0 from one that was left alone.
    prototype.value = 42;
    const int index = engine.FindOrAddMember("DEF_UNPARSED", prototype);
    engine.data.defineValues.push_back(static_cast<uint32_t>(index));
    engine.ComputeDefineValues();
    EXPECT_EQ(ValueOf(engine, index), 0u);
    EXPECT_TRUE(engine.data.members[index].IsSet());
}

}  // namespace
