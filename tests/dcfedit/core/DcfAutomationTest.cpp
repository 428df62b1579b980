// The DCF document's automation members by dispatch id: their results,
// their failures' descriptions, and calls of the wrong kind.

#include <gtest/gtest.h>

#include "DcfDocTestSupport.h"
#include "dcfedit/core/DcfAutomation.h"
#include "engine/ErrorPacketList.h"
#include "engine/HwRegister.h"

using dcftest::DcfRun;

namespace {

// Drives a document's automation object both through Invoke, with a dispatch id, a call kind and
// an argument list, and through its direct methods. Each test opens a DCF written by a DcfRun and
// wraps the document in a CDcfAutomation, which works on that same document, so effects are
// checked on the document and its handler as well as in the results. A failure comes back as a
// result with ok false and, where the test reads it, a description in error.
struct DcfAutomationTest : apptest::CleanState {};

using Call = AutomationCall;

// std::get throws if the result holds another type, for instance after a failure, and the test
// then fails.
int32_t Number(const AutomationResult& result) { return std::get<int32_t>(result.value); }

// The calls build on one another: what a Put or a setter writes is read back by another way, from
// the object or from the handler.
TEST_F(DcfAutomationTest, MembersReadAndWriteByName)
{
    DcfRun run(2);
    CDcfDoc* document = run.Open(run.WriteDcf("cam.dcf"));
    ASSERT_TRUE(document);
    CDcfAutomation object(*document);
    using D = CDcfAutomation;
    EXPECT_EQ(Number(object.Invoke(D::DISPID_GENERAL_PARAMETERS, Call::Get, {std::string("GEN_MATCH_HW")})), 1);
    // A Put takes the name first and the new value last.
    EXPECT_TRUE(object.Invoke(D::DISPID_GENERAL_PARAMETERS, Call::Put, {std::string("GEN_MATCH_HW"), 0}).ok);
    EXPECT_EQ(Number(object.GetGeneralParameters("GEN_MATCH_HW")), 0);
    EXPECT_TRUE(document->GetHandler()->FindMember("GEN_MATCH_HW")->IsSet());
    // A parameter identifier is no member name.
    EXPECT_EQ(object.GetGeneralParameters("GCT_CAMERA_TYPE").error,
              "Unable to find the 'GCT_CAMERA_TYPE' general parameter.");

    EXPECT_EQ(Number(object.Invoke(D::DISPID_REGISTERS, Call::Get, {std::string("REG_OFFSET")})), 0xff);
    // Setting a register also marks it as manually altered, which the view fetched below shows
    // beside the new value.
    EXPECT_TRUE(object.SetRegisters("REG_OFFSET", 0x12).ok);
    const hw_reg_view_clss reg = document->GetHandler()->GetRegisterInfo("REG_OFFSET");
    EXPECT_EQ(*reg.value, 0x12u);
    EXPECT_TRUE(*reg.manuallyAltered);
    EXPECT_EQ(object.GetRegisters("NO_REG").error, "Unable to find the 'NO_REG' register.");

    const AutomationResult memory = object.Invoke(D::DISPID_MEMORY_DCF, Call::Get, {});
    ASSERT_TRUE(memory.ok) << memory.error;
    // rfind from position 0 finds only a match at the very start, so this is a prefix test.
    EXPECT_EQ(std::get<std::string>(memory.value).rfind("[REG_DIGIT]", 0), 0u);
    EXPECT_EQ(object.Invoke(D::DISPID_MEMORY_DCF, Call::Put, {std::string("x")}).error,
              "The MemoryDCF property is read only.");
    // Three malformed calls: a method without its argument, a number where a name belongs, and an
    // id that no member has. They must fail as results, not throw.
    EXPECT_FALSE(object.Invoke(D::DISPID_LOAD, Call::Method, {}).ok);
    EXPECT_FALSE(object.Invoke(D::DISPID_REGISTERS, Call::Get, {7}).ok);
    EXPECT_FALSE(object.Invoke(99, Call::Method, {}).ok);
    EXPECT_EQ(CDcfAutomation::GetIdOfName("Validate"), D::DISPID_VALIDATE);
    // Names are matched with their case, and 0 stands for no such member.
    EXPECT_EQ(CDcfAutomation::GetIdOfName("validate"), 0);
}

// A missing file and an unreadable one give different descriptions. After both failures the same
// object must still load a good file.
TEST_F(DcfAutomationTest, LoadSaveAndTheirFailures)
{
    DcfRun run(2);
    CDcfDoc* document = run.Open(run.WriteDcf("cam.dcf"));
    ASSERT_TRUE(document);
    CDcfAutomation object(*document);
    const std::string missing = run.Path("missing.dcf");
    EXPECT_EQ(object.Load(missing).error, "Unable to load the '" + missing + "' file.");
    // The callback replaces the whole text before it is written, so the file exists but does not
    // parse.
    const std::string broken = run.WriteDcf("broken.dcf", [](std::string& text) { text = "[CONFIG_FILE]\r\nnot a dcf\r\n"; });
    const AutomationResult bad = object.Load(broken);
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.error.find("Error while loading the digitizer configuration file"), std::string::npos) << bad.error;

    const std::string other = run.WriteDcf("other.dcf");
    ASSERT_TRUE(object.Load(other).ok);
    EXPECT_EQ(document->GetPathName(), other);
    // Set by hand so that the check after Save shows that saving clears it.
    document->SetModifiedFlag(true);
    const std::string saved = run.Path("saved.dcf");
    ASSERT_TRUE(object.Save(saved).ok);
    EXPECT_FALSE(document->IsModified());
    // Saving under another name moves the document to that path.
    EXPECT_EQ(document->GetPathName(), saved);
    EXPECT_TRUE(std::filesystem::exists(saved));
    // The folder does not exist, so the file cannot be created.
    const std::string unwritable = run.Path("no/such/folder/x.dcf");
    EXPECT_EQ(object.Save(unwritable).error, "Unable to save the '" + unwritable + "' file.");
}

TEST_F(DcfAutomationTest, ValidateListsThePacketsByNumber)
{
    DcfRun run(2);
    CDcfDoc* document = run.Open(run.WriteDcf("cam.dcf"));
    ASSERT_TRUE(document);
    CDcfAutomation object(*document);
    // The fixture DCF breaks rules of the test board.
    document->GetHandler()->data.optionWord &= ~DCF_OPT_NO_CONTINUOUS_VALIDATION;
    // The error list has an option word of its own, so the bit is cleared there as well as in the
    // handler's data.
    document->GetHandler()->data.errorList.optionWord &= ~DCF_OPT_NO_CONTINUOUS_VALIDATION;
    const AutomationResult result = object.Invoke(CDcfAutomation::DISPID_VALIDATE, Call::Method, {});
    ASSERT_FALSE(result.ok);
    EXPECT_TRUE(run.ui.Boxes().empty()) << "nothing is shown";
    // Numbering starts at 0, directly after the heading line.
    EXPECT_EQ(result.error.rfind("The following errors occured:\n(0) ", 0), 0u) << result.error;
    const auto& packets = document->GetHandler()->data.errorList.Packets();
    ASSERT_FALSE(packets.empty());
    // The packets stay in the error list after the call, so the description can be compared with
    // them: a packet's text follows " : " and ends its line.
    EXPECT_NE(result.error.find(" : " + packets[0].text + "\n"), std::string::npos) << result.error;
    // How many packets the fixture yields is left open; the second number is expected only if
    // there is a second packet.
    if (packets.size() > 1) {
        EXPECT_NE(result.error.find("\n(1) "), std::string::npos) << result.error;
    }
    EXPECT_FALSE(document->IsValidated());
}

// The same DCF is opened on board 1 here, while the member test gets a memory DCF from board 2.
TEST_F(DcfAutomationTest, MemoryDcfNeedsABoardOfMemoryDcfs)
{
    DcfRun run(1);
    CDcfDoc* document = run.Open(run.WriteDcf("cam.dcf"));
    ASSERT_TRUE(document);
    CDcfAutomation object(*document);
    // The getter reports an error instead of returning an empty text.
    EXPECT_EQ(object.GetMemoryDCF().error, "The current system does not support memory DCFs.");
}

}  // namespace
