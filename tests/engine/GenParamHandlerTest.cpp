// Building and deleting engines, the parameter lookups and the engine's
// user interface.

#include "engine/GenParamHandler.h"
#include "engine/HeadlessEngineUi.h"
#include "engine/NewGenParam.h"
#include "tests/engine/RecordingEngineUi.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

namespace {

// Fixes the starting values that loading builds on. The three counts come from the built-in
// enumerations, so a new built-in entry must be added to both its enumeration and its table.
TEST(EngineConstruction, AFreshEngineHoldsOnlyTheBuiltIns)
{
    CGenParamHandler engine;
    EXPECT_EQ(engine.data.members.size(), static_cast<size_t>(BUILTIN_MEMBER_COUNT));
    EXPECT_EQ(engine.boardOptions.size(), static_cast<size_t>(BUILTIN_BOARD_OPTION_COUNT));
    ASSERT_EQ(engine.params.size(), static_cast<size_t>(BUILTIN_PARAM_COUNT));
    EXPECT_EQ(engine.data.registerCount, 0);
    // The slots exist from the start but are empty; registerCount says how many have been read.
    for (const auto& slot : engine.data.registers) EXPECT_FALSE(slot);
    EXPECT_EQ(engine.GetLoadError(), "");
    EXPECT_FALSE(engine.loadFailed);
    EXPECT_STREQ(engine.GetProductName(), "");

    EXPECT_EQ(engine.data.optionWord, 8u);
    EXPECT_EQ(engine.data.infoLine, "no comments.");
    EXPECT_EQ(engine.data.date, "date not avail.");
    EXPECT_EQ(engine.data.cameraName, "no name");
    EXPECT_EQ(engine.data.comments, "");
    EXPECT_TRUE(engine.data.equationQueue.empty());
    EXPECT_TRUE(engine.data.defineValues.empty());
    EXPECT_EQ(engine.data.errorList.loadStatus, 0u);

    EXPECT_TRUE(engine.loaderException.ok);
    EXPECT_EQ(engine.loaderException.name, nullptr);
    EXPECT_EQ(engine.timerCount, 1);
    EXPECT_EQ(engine.autoAdjustKept, 2);
    EXPECT_EQ(engine.autoAdjustMode, 4);
    EXPECT_TRUE(engine.registersValid);
    EXPECT_FALSE(engine.pushRegisters);
    EXPECT_FALSE(engine.revisionDiffers);
    EXPECT_EQ(engine.GetDocument(), nullptr);
    EXPECT_TRUE(engine.compatEntries.empty());
}

TEST(EngineConstruction, AnEngineBuiltForADocumentKnowsIt)
{
    // Declared before the engine, which keeps a pointer to it, so it is destroyed after the
    // engine.
    FakeEngineDocument document;
    CGenParamHandler engine(&document);
    EXPECT_EQ(engine.GetDocument(), &document);
    EXPECT_EQ(engine.data.members.size(), static_cast<size_t>(BUILTIN_MEMBER_COUNT));
}

// A parameter that notes its deletion and what of its engine still stood then.
class NotingParam : public CNewGenParam {
public:
    // Takes the placeholder index, which AddGenParam replaces with the position. The log is held
    // by reference and must outlive the engine that owns the parameter.
    NotingParam(CGenParamHandler* engine, const char* identifier, std::vector<int>& log)
        : CNewGenParam(engine, GEN_PARAM_INDEX_PLACEHOLDER, identifier, 0), m_log(log)
    {
    }
    // Runs before the base destructor, so index and engine can still be read. It notes the index,
    // and then -1 if the engine has already lost built-in board options or members.
    ~NotingParam() override
    {
        m_log.push_back(index);
        if (engine->boardOptions.size() < BUILTIN_BOARD_OPTION_COUNT ||
            engine->data.members.size() < BUILTIN_MEMBER_COUNT)
            m_log.push_back(-1);
    }

private:
    std::vector<int>& m_log;
};

// A register with one field gets value texts and no field objects; one with more gets an object
// per field, named like REG_FIELDS_F0, and no value texts.
std::unique_ptr<hw_reg_clss> MakeRegister(const char* name, int fields)
{
    auto reg = std::make_unique<hw_reg_clss>();
    reg->name = name;
    reg->info = "no information available.";
    reg->fieldCount = fields;
    if (fields == 1) reg->defineValueTexts = {"       0H  off", "       1H  on"};
    // The test for more than one field is part of the loop condition, so a single-field register
    // skips the loop.
    for (int i = 0; fields > 1 && i < fields; ++i) {
        reg->fields[i] = std::make_unique<hw_field_clss>();
        reg->fields[i]->name = std::string(name) + "_F" + std::to_string(i);
        reg->fields[i]->width = 4;
    }
    return reg;
}

// Fills an engine as far as a load that stopped half-way would have: some
// registers, queued equations, compatibility entries, products, dynamic
// members, board options and parameters, and the failure.
void FillAsAHalfLoad(CGenParamHandler& engine, std::vector<int>& log)
{
    engine.data.registers[0] = MakeRegister("REG_CTRL", 1);
    engine.data.registers[1] = MakeRegister("REG_FIELDS", 3);
    engine.data.registers[2] = MakeRegister("REG_HALF", 2);  // being read: not counted yet
    // Three slots are filled but two are counted, so a cleanup that went by the count would miss
    // REG_HALF.
    engine.data.registerCount = 2;
    // Queues one equation of each of these kinds, so that deletion meets them all still waiting.
    for (int kind : {EQK_DEFINE_VALUE, EQK_REGISTER, EQK_BOARD_OPTION, EQK_VALID, EQK_COMPAT_FILTER})
        engine.data.equationQueue.push_back({12, "value = 1 + 2 ;", kind, 0, 0});
    engine.currentEquation = engine.data.equationQueue.front();

    gen_par_clss prototype;
    prototype.flags = MEMBER_DYNAMIC;
    engine.data.defineValues.push_back(engine.FindOrAddMember("DEF_ONE", prototype));
    engine.data.defineValues.push_back(engine.FindOrAddMember("FCT_SCALE", prototype));
    engine.AddBoardOption("BOARD_ARRAY_AV", brd_opt_clss::TYPE_ARRAY_SIX | 1);
    engine.boardOptions[Bopt::PCK_FRQ_LM_SP_DIG].SetType(brd_opt_clss::TYPE_EQUATION);

    engine.compatEntries.push_back({"OLD_MEMBER_NAME", nullptr});
    engine.products.push_back({"Board-A", "[OPTION_BOARD_A]"});
    engine.AddInfofileText("quoted text", 0);
    engine.timerNames.push_back("EXP_SYN_CLK_2");
    // 78 is the position GBOARD_FIRST gets below, as long as the engine was fresh.
    engine.data.errorList.Add("an error", 78, 181, 0);

    engine.AddGenParam(std::make_unique<NotingParam>(&engine, "GBOARD_FIRST", log));
    engine.AddGenParam(std::make_unique<NotingParam>(&engine, "GBOARD_SECOND", log));

    // The message set here is what GetLoadError returns afterwards.
    engine.loadFailed = true;
    engine.loaderException = {false, "XCPT_CANNOT_LOAD_PRODUCT_PARAMS"};
    engine.loadMessage = "An error occured while loading the info-file.";
}

// The parameters' destructors write the log, so it is declared first. The engine is on the heap so
// that reset picks the moment of deletion and the log can be read after it.
TEST(EngineDestruction, AHalfLoadedEngineIsDeletedWholeParametersFirstInIndexOrder)
{
    std::vector<int> log;
    auto engine = std::make_unique<CGenParamHandler>();
    FillAsAHalfLoad(*engine, log);
    EXPECT_EQ(engine->GetLoadError(), "An error occured while loading the info-file.");
    engine.reset();
    // 78 and 79 are the first positions after the built-ins. A -1 in the log would mean that
    // members or board options had gone before a parameter.
    EXPECT_EQ(log, (std::vector<int>{78, 79})) << "parameters go while members and options still exist";
}

// Odd rounds fill the engine, which makes 10 engines with two noting parameters each: 20 entries.
// An early loss of members or options would add -1 entries and raise the count.
TEST(EngineDestruction, ManyEnginesComeAndGo)
{
    std::vector<int> log;
    for (int i = 0; i < 20; ++i) {
        CGenParamHandler engine;
        if (i % 2) FillAsAHalfLoad(engine, log);
    }
    EXPECT_EQ(log.size(), 20u);
}

TEST(GenParamLookup, AddGenParamGivesAPlaceholderItsPosition)
{
    std::vector<int> log;  // outlives the engine, whose parameters write to it
    CGenParamHandler engine;
    // A null parameter is refused and takes no position, as the next one still gets 78.
    EXPECT_EQ(engine.AddGenParam(nullptr), -1);
    EXPECT_EQ(engine.AddGenParam(std::make_unique<NotingParam>(&engine, "GFIRST", log)), 78);
    EXPECT_EQ(engine.AddGenParam(std::make_unique<NotingParam>(&engine, "GSECOND", log)), 79);
    auto kept = std::make_unique<CNewGenParam>(&engine, 5, "GKEEPS_INDEX", ONE_VAL_PAR);
    // Returns the position 80, although the parameter keeps its own index 5; the two numbers can
    // differ.
    EXPECT_EQ(engine.AddGenParam(std::move(kept)), 80);

    // 78 built-ins and the three parameters added here.
    ASSERT_EQ(engine.params.size(), 81u);
    EXPECT_EQ(engine.params[79]->index, 79) << "the 80th parameter gets INDEX 79";
    EXPECT_EQ(engine.params[80]->index, 5) << "only the placeholder INDEX is replaced";
    // The parameter was built with ONE_VAL_PAR alone; DYNAMIC has come on top of it.
    EXPECT_EQ(engine.params[80]->flags, ONE_VAL_PAR | DYNAMIC);
}

// Adding a second parameter with the same identifier is allowed, and the lookup then gives the one
// added first.
TEST(GenParamLookup, FindGenParamSkipsEmptySlotsAndComparesExactly)
{
    std::vector<int> log;
    CGenParamHandler engine;
    engine.AddGenParam(std::make_unique<NotingParam>(&engine, "GVDC_EXTRA", log));
    engine.AddGenParam(std::make_unique<NotingParam>(&engine, "GVDC_EXTRA", log));

    int index = -1;
    CNewGenParam* found = engine.FindGenParam("GVDC_EXTRA", &index);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, engine.params[78].get()) << "the first in array order";
    EXPECT_EQ(index, 78);
    // Each misses for its own reason: other case, a trailing blank, just the beginning of the
    // name, an empty text and a null pointer.
    for (const char* miss : {"gvdc_extra", "GVDC_EXTRA ", "GVDC", "", static_cast<const char*>(nullptr)}) {
        // A value no lookup returns, set again each round, shows that a miss leaves the caller's
        // index untouched.
        index = -7;
        EXPECT_EQ(engine.FindGenParam(miss, &index), nullptr);
        EXPECT_EQ(index, -7);
    }
}

// An engine without an interface uses the shared silent one, which reports batch mode. Callers can
// therefore use Ui() without testing for null.
TEST(EngineUi, AnEngineShowsNothingUntilItIsGivenAnInterface)
{
    CGenParamHandler engine;
    EXPECT_TRUE(engine.Ui().IsBatchMode());
    EXPECT_EQ(&engine.Ui(), &SilentEngineUi());

    RecordingEngineUi ui;
    engine.SetUi(&ui);
    engine.Ui().ShowMessageBox("shown", EngineBoxKind::Error, 2658);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "shown");
    EXPECT_EQ(ui.boxes[0].helpId, 2658u);

    // Null brings the silent interface back. It also means the engine no longer points to ui,
    // which is destroyed before it.
    engine.SetUi(nullptr);
    EXPECT_EQ(&engine.Ui(), &SilentEngineUi());
}

// The questions get the answers that change nothing: No to both overwrite questions. The two bools
// come back as developper mode on and logging off.
TEST(EngineUi, HeadlessAnswersKeepTheUsersDataAndMessagesGoToTheStream)
{
    std::ostringstream out;
    HeadlessEngineUi ui(&out, true, false);
    EXPECT_TRUE(ui.IsBatchMode());
    EXPECT_TRUE(ui.IsDevelopperMode());
    EXPECT_FALSE(ui.IsLogging());
    EXPECT_EQ(ui.AskOverwriteRegisters(), RegOverwriteAnswer::No);
    EXPECT_EQ(ui.ConfirmRegisterOverwrite("REG_CTRL"), RegConfirmAnswer::No);
    BoardValueRequest replacement;
    replacement.texts = {"first", "second"};
    EXPECT_EQ(ui.ChooseBoardValue(replacement), 0) << "the first offered choice";
    BoardValueRequest discarded;
    // With -1 as the default line the answer is -1, where the request above, with its default line
    // untouched, gave 0.
    discarded.defaultLine = -1;
    EXPECT_EQ(ui.ChooseBoardValue(discarded), -1);
    EXPECT_EQ(ui.FindPageByCaption("Camera"), 0);

    // Both kinds of message end up in the one stream as text alone, without kind, help id or
    // colour.
    ui.ShowMessageBox("Register values computed.", EngineBoxKind::Information, 2669);
    ui.FlashStatusText("Auto correction failed ...\n", STATUS_COLOUR_RED);
    // The first text gets a newline added; the second already ends in one and gets no other.
    EXPECT_EQ(out.str(), "Register values computed.\nAuto correction failed ...\n");
}

}  // namespace
