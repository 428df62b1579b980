// What a general parameter shows in each kind of control, and that a control
// already showing it is left untouched.
// Built-in parameters stand for any parameter here: the base Update runs,
// not their category's (the category rules have their own tests).

#include "engine/BuiltinParams.h"
#include "engine/GenParamHandler.h"
#include "engine/NewGenParam.h"
#include "tests/engine/FakeParamControls.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class GenParamShowTest : public ::testing::Test {
protected:
    CNewGenParam& Param(int index) { return *engine.params[index]; }
    uint32_t& Member(int member) { return engine.data.members[member].value; }

    template <class Control>
    static std::vector<std::string> Calls(Control& control)
    {
        return std::exchange(control.calls, {});
    }

    CGenParamHandler engine;
};

TEST_F(GenParamShowTest, AComboListIsRefilledOnlyWhenItsTextsChange)
{
    CNewGenParam& mode = Param(Gp::GGRB_MODE);
    engine.boardOptions[Bopt::GRAB_ON_SW_TRG_AV].value = 0;
    engine.boardOptions[Bopt::GRAB_ON_HW_TRG_AV].value = 1;
    Member(Mbr::GRB_MD_CONT) = 0;
    Member(Mbr::GRB_MD_HW_TRG) = 1;
    mode.CNewGenParam::Update(0, false);
    FakeComboBox combo;
    EXPECT_TRUE(mode.Show(&combo));
    EXPECT_EQ(Calls(combo), (std::vector<std::string>{"reset", "add continuous", "add hardware trigger",
                                                      "select hardware trigger"}));
    EXPECT_EQ(combo.selected, 1);

    // The same texts and selection: nothing is touched.
    mode.Show(&combo);
    EXPECT_TRUE(Calls(combo).empty());

    // Another value: only the selection moves.
    Member(Mbr::GRB_MD_HW_TRG) = 0;
    Member(Mbr::GRB_MD_CONT) = 1;
    mode.CNewGenParam::Update(0, false);
    mode.Show(&combo);
    EXPECT_EQ(Calls(combo), (std::vector<std::string>{"select continuous"}));

    // A choice hidden for this list: refilled without it, and with it again next time.
    mode.ForceOff(Mbr::GRB_MD_HW_TRG);
    mode.Show(&combo);
    EXPECT_EQ(Calls(combo), (std::vector<std::string>{"reset", "add continuous", "select continuous"}));
    mode.Show(&combo);
    EXPECT_EQ(combo.items, (std::vector<std::string>{"continuous", "hardware trigger"}));

    // A disabled parameter disables its box.
    mode.enabled = false;
    Calls(combo);
    mode.Show(&combo);
    EXPECT_EQ(Calls(combo), (std::vector<std::string>{"disable"}));
}

TEST_F(GenParamShowTest, ACheckBoxIsCheckedForYes)
{
    CNewGenParam& convention = Param(Gp::GCT_CAMERA_CONVENTION);  // "no", "yes"
    FakeButton button;
    Member(Mbr::CT_CONV_INVERTED) = 1;
    convention.CNewGenParam::Update(0, false);
    convention.Show(&button);
    EXPECT_EQ(Calls(button), (std::vector<std::string>{"check 1"}));
    convention.Show(&button);
    EXPECT_TRUE(Calls(button).empty());

    convention.enabled = false;
    convention.Show(&button);
    EXPECT_EQ(Calls(button), (std::vector<std::string>{"check 0", "disable"})) << "disabled shows unchecked";

    convention.enabled = true;
    Member(Mbr::CT_CONV_INVERTED) = 0;
    convention.CNewGenParam::Update(0, false);
    convention.Show(&button);
    EXPECT_EQ(Calls(button), (std::vector<std::string>{"enable"}));
    EXPECT_EQ(button.check, 0);
}

TEST_F(GenParamShowTest, TextControlsAndSlidersChangeOnlyWhatDiffers)
{
    CNewGenParam& amplitude = Param(Gp::GVDL_AMPLITUDE);
    amplitude.CNewGenParam::Update(0, false);  // VDL_AMPL 700
    FakeEdit edit;
    FakeWindow label;
    amplitude.Show(&edit);
    amplitude.Show(&label);
    EXPECT_EQ(Calls(edit), (std::vector<std::string>{"text 700"}));
    EXPECT_EQ(Calls(label), (std::vector<std::string>{"text 700"}));
    amplitude.Show(&edit);
    EXPECT_TRUE(Calls(edit).empty());

    FakeSlider slider;
    amplitude.Show(&slider);
    EXPECT_EQ(Calls(slider), (std::vector<std::string>{"pos 700"}));
    amplitude.Show(&slider);
    EXPECT_TRUE(Calls(slider).empty());
}

TEST_F(GenParamShowTest, AButtonGroupIsToldOfManyStates)
{
    FakeButtonGroup group;
    CNewGenParam& swing = Param(Gp::GVDL_SWING);  // three choices
    swing.CNewGenParam::Update(0, false);
    swing.Show(&group);
    EXPECT_EQ(group.calls, (std::vector<std::string>{"text positive"}));

    // The base form: the synchronisation class shows only its format in a group.
    group.calls.clear();
    CNewGenParam& type = Param(Gp::GSYC_TYPE);  // four choices
    type.CNewGenParam::Update(0, false);
    type.CNewGenParam::Show(&group);
    EXPECT_EQ(group.calls, (std::vector<std::string>{"many", "text csync"}));

    group.calls.clear();
    group.mode = 0x100000;
    type.CNewGenParam::Show(&group);
    EXPECT_EQ(group.calls, (std::vector<std::string>{"text csync"}));
}

}  // namespace
