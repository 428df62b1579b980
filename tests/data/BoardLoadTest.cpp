// The infofiles of data/ as the program loads them: every board family with
// every option section its plug-in asks for, what the plug-ins' pages bind,
// the image format registers of the boards that take memory DCFs, and
// register maps that follow the general parameters.

#include "engine/HwRegister.h"
#include "engine/Member.h"
#include "engine/NewGenParam.h"
#include "tests/data/BoardTable.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using quillon::test::AllBoardSections;
using quillon::test::BoardFamilies;
using quillon::test::BoardFamily;
using quillon::test::BoardSection;
using quillon::test::ImageFormatRegisters;
using quillon::test::LoadBoard;

std::string Trace(const BoardSection& board)
{
    return std::string(board.family->plugin) + " " + board.family->infofile + " " + board.section;
}

std::map<std::string, uint32_t> RegisterValues(CGenParamHandler& engine)
{
    std::map<std::string, uint32_t> values;
    for (int i = 0; i < engine.data.registerCount; ++i) values[engine.data.registers[i]->name] = engine.data.registers[i]->value;
    return values;
}

TEST(BoardInfofiles, EverySectionOfEveryPluginLoadsWithItsTimers)
{
    for (const BoardSection& board : AllBoardSections()) {
        SCOPED_TRACE(Trace(board));
        CGenParamHandler engine;
        ASSERT_TRUE(LoadBoard(engine, *board.family, board.section)) << engine.GetLoadError();
        EXPECT_FALSE(engine.loadFailed);
        EXPECT_EQ(engine.GetLoadError(), "");
        EXPECT_EQ(engine.data.errorList.loadStatus, 0u);
        EXPECT_EQ(engine.timerCount, board.family->timers);
        // The section read is a product of the file, and its name is the engine's product.
        EXPECT_EQ(engine.GetProductSection(engine.GetProductName()), board.section);
        EXPECT_GT(engine.data.registerCount, 0);
        EXPECT_EQ(engine.compute_hw_register(0, false), 0u);
    }
}

TEST(BoardInfofiles, ABoardFileReadWithoutItsSecondTimerFails)
{
    // The option sections set timer 2's options, which exist only once the
    // plug-in's timer count made them.
    for (const BoardFamily& family : BoardFamilies()) {
        SCOPED_TRACE(family.infofile);
        CGenParamHandler engine;
        engine.SetTimerCount(1);
        EXPECT_FALSE(LoadEngineInfofiles(engine, quillon::test::ProgramDataDir(), family.infofile, family.sections[0]));
        EXPECT_STREQ(engine.loaderException.name, XCPT_CANNOT_LOAD_COMMON_OPTIONS);
    }
}

TEST(BoardInfofiles, WhatThePluginPagesBindExists)
{
    for (const BoardFamily& family : BoardFamilies()) {
        SCOPED_TRACE(family.plugin);
        CGenParamHandler engine;
        ASSERT_TRUE(LoadBoard(engine, family, family.sections[0])) << engine.GetLoadError();
        for (const std::string& identifier : family.boundParams) {
            const CNewGenParam* param = engine.FindGenParam(identifier.c_str());
            ASSERT_NE(param, nullptr) << identifier;
            EXPECT_FALSE(param->choices.empty()) << identifier;
            EXPECT_FALSE(param->displayName.empty()) << identifier;
        }
    }
}

TEST(BoardInfofiles, TheTapAndCameraLinkPagesFindTheirMemberAndOption)
{
    const BoardFamily& tarsel = BoardFamilies()[0];
    CGenParamHandler engine;
    ASSERT_TRUE(LoadBoard(engine, tarsel, tarsel.sections[0])) << engine.GetLoadError();
    // The tap page reads its mask from TAP_CONFIG; the Camera Link page shows
    // channel 1 while CLC_MODE_BASE has elements.
    const gen_par_clss* tapConfig = engine.FindMember("TAP_CONFIG");
    ASSERT_NE(tapConfig, nullptr);
    EXPECT_EQ(tapConfig->value, 1u);
    int option = -1;
    ASSERT_NE(engine.FindBoardOption("CLC_MODE_BASE", &option), nullptr);
    EXPECT_NE(engine.BoardOptionElement(option, 0), 0u);
}

// Members of a CCIR monochrome analog camera, as a standard format leaves them.
void SetCcirTimings(CGenParamHandler& engine)
{
    const std::pair<const char*, uint32_t> members[] = {
        {"VDT_HSYNC", 69},    {"VDT_HBPORCH", 87}, {"VDT_HACTIVE", 768}, {"VDT_HFPORCH", 20},
        {"VDT_HTOTAL", 944},  {"VDT_VSYNC", 6},    {"VDT_VBPORCH", 34},  {"VDT_VACTIVE", 576},
        {"VDT_VFPORCH", 9},   {"VDT_VTOTAL", 625}, {"PCK_FREQ", 14750000}};
    for (const auto& [name, value] : members) engine.FindMember(name)->Assign(value);
}

TEST(BoardInfofiles, MemoryDcfBoardsGiveTheImageFormatInRegisters)
{
    for (const BoardSection& board : AllBoardSections()) {
        if (board.family->boardMode != 2) continue;
        SCOPED_TRACE(Trace(board));
        CGenParamHandler engine;
        ASSERT_TRUE(LoadBoard(engine, *board.family, board.section)) << engine.GetLoadError();
        SetCcirTimings(engine);
        ASSERT_EQ(engine.compute_hw_register(0, false), 0u);
        std::map<std::string, uint32_t> values = RegisterValues(engine);
        for (const std::string& name : ImageFormatRegisters()) EXPECT_EQ(values.count(name), 1u) << name;
        const std::pair<const char*, uint32_t> expected[] = {
            {"DIG_HACTIVE", 768}, {"DIG_VACTIVE", 576}, {"DIG_HTOTAL", 944}, {"DIG_VTOTAL", 625},
            {"DIG_PCLK", 14750000}, {"DIG_BANDS", 1}, {"DIG_BITS", 8}, {"DIG_SIGNED", 0},
            {"DIG_INPUT", 1},   // analog
            {"DIG_COLOR", 0}};  // monochrome
        for (const auto& [name, value] : expected) EXPECT_EQ(values[name], value) << name;
    }
}

// The horizontal registers of each register map for the CCIR timings, and
// every register that changes when the active part and the total grow by 16
// pixels, with its new value.
struct HorizontalMap {
    const char* infofile;
    std::map<std::string, uint32_t> ccir;
    std::map<std::string, uint32_t> wider;
};

const HorizontalMap kHorizontalMaps[] = {
    {"halvik.inf",
     {{"HAL_HTIMING_A", 69 | 156 << 13}, {"HAL_HTIMING_B", 924 | 943 << 13}, {"HAL_PLL", 944}},
     {{"HAL_HTIMING_B", 940 | 959 << 13}, {"HAL_PLL", 960}, {"DIG_HACTIVE", 784}, {"DIG_HTOTAL", 960}}},
    {"fennix.inf", {{"FEN_HSYNC", 69}, {"FEN_HBPORCH", 87}, {"FEN_HACTIVE", 768}}, {{"FEN_HACTIVE", 784}}},
    {"dravioplus.inf",
     {{"DRV_HDELAY", 156}, {"DRV_HACTIVE", 768}, {"DRV_PLL", 944}},
     {{"DRV_HACTIVE", 784}, {"DRV_PLL", 960}}},
    {"dravio.inf", {{"DRV_HDELAY", 156}, {"DRV_HACTIVE", 768}, {"DRV_PLL", 944}}, {{"DRV_HACTIVE", 784}, {"DRV_PLL", 960}}},
    {"zelmar.inf",
     {{"ZEL_WINDOW_X", 156 | 768 << 11}, {"ZEL_LINE", 944 | 625 << 11}},
     {{"ZEL_WINDOW_X", 156 | 784 << 11}, {"ZEL_LINE", 960 | 625 << 11}}},
    {"brinto.inf",
     {{"BRI_HSYNC", 69 | 156 << 12}, {"BRI_HACTIVE", 924 | 943 << 12}, {"BRI_CLOCK", 944}},
     {{"BRI_HACTIVE", 940 | 959 << 12}, {"BRI_CLOCK", 960}, {"DIG_HACTIVE", 784}, {"DIG_HTOTAL", 960}}},
};

TEST(BoardInfofiles, RegisterMapsFollowTheActiveWidth)
{
    for (const BoardSection& board : AllBoardSections()) {
        SCOPED_TRACE(Trace(board));
        const HorizontalMap* map = nullptr;
        for (const HorizontalMap& entry : kHorizontalMaps)
            if (board.family->infofile == std::string(entry.infofile)) map = &entry;
        ASSERT_NE(map, nullptr);
        CGenParamHandler engine;
        ASSERT_TRUE(LoadBoard(engine, *board.family, board.section)) << engine.GetLoadError();
        SetCcirTimings(engine);
        ASSERT_EQ(engine.compute_hw_register(0, false), 0u);
        const std::map<std::string, uint32_t> before = RegisterValues(engine);
        for (const auto& [name, value] : map->ccir) EXPECT_EQ(before.at(name), value) << name;

        engine.FindMember("VDT_HACTIVE")->Assign(784);
        engine.FindMember("VDT_HTOTAL")->Assign(960);
        ASSERT_EQ(engine.compute_hw_register(0, false), 0u);
        std::map<std::string, uint32_t> changed;
        for (const auto& [name, value] : RegisterValues(engine))
            if (value != before.at(name)) changed[name] = value;
        EXPECT_EQ(changed, map->wider);
    }
}

}  // namespace
