/*
 * Gives each rule test an engine whose settings pass, and the means to break one of them and see
 * what is reported. Reset builds the engine, connects it to the fixture's recorders and fills in
 * board options and members; a case then changes a few, and Validate runs one check whose packets
 * are read back from the engine's error list. RunRuleTable repeats that sequence for every row.
 * All helpers work on the engine of the last Reset, so a reference taken from Member or Param must
 * not be kept across the next one.
 */
#include "tests/engine/RuleFixture.h"

#include "engine/EngineStrings.h"

#include <array>

namespace {

// Sync, back porch, active, front porch and total of each timing group.
using TimingMembers = std::array<int, 5>;
// The positions matter: SetCounts writes by them and Counts reads back in the same order, with the
// total last.
constexpr TimingMembers kHorizontal = {Mbr::VDT_HSYNC, Mbr::VDT_HBPORCH, Mbr::VDT_HACTIVE, Mbr::VDT_HFPORCH,
                                       Mbr::VDT_HTOTAL};
constexpr TimingMembers kVertical = {Mbr::VDT_VSYNC, Mbr::VDT_VBPORCH, Mbr::VDT_VACTIVE, Mbr::VDT_VFPORCH,
                                     Mbr::VDT_VTOTAL};

// The four counts of a group and their total.
void SetCounts(RuleFixture& fixture, const TimingMembers& members, uint32_t sync, uint32_t backPorch, uint32_t active,
               uint32_t frontPorch)
{
    // The total is derived, so a group set through here always adds up: 64 + 80 + 640 + 16 gives
    // 800.
    const uint32_t counts[] = {sync, backPorch, active, frontPorch, sync + backPorch + active + frontPorch};
    for (size_t k = 0; k < members.size(); ++k) fixture.Member(members[k]) = counts[k];
}

std::vector<uint32_t> Counts(RuleFixture& fixture, const TimingMembers& members)
{
    std::vector<uint32_t> counts;
    for (int member : members) counts.push_back(fixture.Member(member));
    return counts;
}

// "parameter/member" of each packet listed.
std::string PacketPlaces(const CGenParamHandler& engine)
{
    std::string places;
    // Used in a failure message, to show where the packets did land.
    for (const CErrorPacket& packet : engine.data.errorList.Packets())
        places += std::to_string(packet.parameter) + "/" + std::to_string(packet.member) + " ";
    return places;
}

}  // namespace

void RuleFixture::Reset()
{
    // The recorders are declared before the engine's owner in the class, so they outlive every
    // engine that points to them.
    owned = std::make_unique<CGenParamHandler>();
    engine().SetUi(&ui);
    engine().document = &document;
    document.report = &report;
    // The recorders belong to the fixture and not to the engine, so what an earlier case left in
    // them has to be cleared by hand.
    ui.boxes.clear();
    ui.flashes.clear();
    report.rows.clear();
    SetOptionWord(DCF_OPT_SHOW_ALL_MESSAGES);
    MakeCapableBoard();
    MakeDefaultTiming();
}

void RuleFixture::SetOptionWord(uint32_t word)
{
    // The word is held in two places, the data and its error list; setting just one would let them
    // disagree.
    engine().data.optionWord = word;
    engine().data.errorList.optionWord = word;
}

void RuleFixture::SetMembers(const RuleValues& values)
{
    for (const auto& [member, value] : values) Member(member) = value;
}

void RuleFixture::SetOption(int option, uint32_t value)
{
    brd_opt_clss& record = engine().boardOptions[option];
    // Dropping the array is what makes this a plain number; SetOptionValue is the variant that
    // keeps it.
    record.array.reset();
    record.value = value;
}

void RuleFixture::SetOptions(const RuleValues& values)
{
    for (const auto& [option, value] : values) SetOption(option, value);
}

void RuleFixture::SetArray(int option, std::initializer_list<uint32_t> values)
{
    brd_opt_clss& record = engine().boardOptions[option];
    record.array = std::make_unique<brd_opt_array>();
    // The count serves as write index and final length: {0, 5} fills values[0] and values[1] and
    // leaves 2. The list must fit the block, as nothing here checks its size.
    for (uint32_t value : values) record.array->values[record.array->count++] = value;
    record.value = 1;
}

void RuleFixture::Choose(int param, int member)
{
    // Clearing comes first, so that member ends as the one choice set. Choices without a member
    // have nothing to clear and are skipped.
    for (const CMemberAlias& choice : Param(param).choices) {
        if (choice.HasMember()) Member(choice.member) = 0;
    }
    Member(member) = 1;
}

void RuleFixture::MakeCapableBoard()
{
    for (int option : {Bopt::CT_LINE_SCAN_AVAIL, Bopt::CT_FRAM_SCAN_AVAIL, Bopt::CT_CONV_INVERT_AV,
                       Bopt::ANA_VID_AVAIL, Bopt::DIG_VID_AVAIL, Bopt::DIG_VID_TTL, Bopt::DIG_VID_422,
                       Bopt::RS_330_SUPPORTED, Bopt::CLAMP_SYNC_AVAIL, Bopt::CLAMP_BPORCH_AVAIL,
                       Bopt::CLAMP_FPORCH_AVAIL, Bopt::COLOR_BRGHT_ADJ_AV, Bopt::COLOR_CONTR_ADJ_AV,
                       Bopt::COLOR_SATUR_ADJ_AV, Bopt::COLOR_HUE_ADJ_AV})
        SetOption(option, 1);
    // RuleOption reads a two-value array as analog first, digital second, so both are 1 to pass
    // under either video type.
    for (int option : {Bopt::MONO_VID_AVAIL, Bopt::C_COL_VID_AVAIL, Bopt::RGB_COL_VID_AVAIL,
                       Bopt::RGB_PACK_VID_AVAIL, Bopt::RGB_ALPHA_VID_AVAIL, Bopt::SVID_AVAIL, Bopt::YUVVID_AVAIL,
                       Bopt::VID_8BITS, Bopt::VID_16BITS, Bopt::VID_24BITS, Bopt::VID_32BITS, Bopt::VID_64BITS})
        SetArray(option, {1, 1});
    SetArray(Bopt::CT_MAX_CAMERA, {8, 8, 8, 8, 8, 8, 8});
    SetArray(Bopt::CT_MAX_TAPS, {4, 4, 4, 4, 4, 4, 4});
    SetArray(Bopt::CT_MAX_CONNECTORS, {8, 8});
    for (int option : {Bopt::MONO_INPUT_AVAIL, Bopt::MONO_DIG_INPUT_AVAIL, Bopt::CCOL_INPUT_AVAIL,
                       Bopt::RGB_INPUT_AVAIL, Bopt::RGB_DIG_INPUT_AVAIL, Bopt::SVID_INPUT_AVAIL,
                       Bopt::YUV_INPUT_AVAIL})
        SetArray(option, {0, 1, 2, 3});
    SetArray(Bopt::ANA_VID_GAIN_AVAIL, {1000, 2000, 4000});
    SetArray(Bopt::ANA_VID_AMPL_LIMIT, {500, 1000});
    // Index and gain must agree with the first step of the gain array above.
    Member(Mbr::VDL_GAIN_IND) = 0;
    Member(Mbr::VDL_GAIN) = 1000;
    // Two pairs of minimum and maximum: the normal clock, then high speed.
    SetArray(Bopt::PCLK_FREQ_LIMIT, {1000000, 100000000, 1000000, 200000000});
    SetArray(Bopt::PLL_FREQ_LIMIT, {1000000, 200000000});
    SetOption(Bopt::VDT_HORIZ_MAX_VAL, 4095);
    SetOption(Bopt::VDT_VERT_MAX_VAL, 4095);
}

void RuleFixture::MakeDefaultTiming()
{
    // 12600000 / 800 pixels is 15750 lines a second, and / 525 lines is 30 frames a second.
    Member(Mbr::PCK_FREQ) = 12600000;
    SetHorizontal(64, 80, 640, 16);
    SetVertical(3, 16, 480, 26);
}

void RuleFixture::SetHorizontal(uint32_t sync, uint32_t backPorch, uint32_t active, uint32_t frontPorch)
{
    SetCounts(*this, kHorizontal, sync, backPorch, active, frontPorch);
}

void RuleFixture::SetVertical(uint32_t sync, uint32_t backPorch, uint32_t active, uint32_t frontPorch)
{
    SetCounts(*this, kVertical, sync, backPorch, active, frontPorch);
}

std::vector<uint32_t> RuleFixture::Horizontal() { return Counts(*this, kHorizontal); }
std::vector<uint32_t> RuleFixture::Vertical() { return Counts(*this, kVertical); }

void RuleFixture::MakeStandardTimings()
{
    // The durations run sync, back porch, front porch, active, unlike SetHorizontal, which takes
    // active before front porch. The line counts use the same order.
    auto& timings = engine().stdTimings;
    timings[STD_TIMING_RS170] = {Mbr::VDT_STD_170, {4.7, 4.7, 1.5, 52.6}, {3, 16, 3, 485}, 12271800, Mbr::VDC_MONO};
    timings[STD_TIMING_CCIR] = {Mbr::VDT_STD_CCIR, {4.7, 5.7, 1.6, 52}, {3, 20, 2, 575}, 14800000, Mbr::VDC_MONO};
    // Pixels divided by MHz give microseconds, so 64 / 12.6 turns back into 64 pixels at 12.6 MHz,
    // matching MakeDefaultTiming.
    timings[STD_TIMING_NTSC] = {Mbr::VDT_STD_NTSC, {64 / 12.6, 80 / 12.6, 16 / 12.6, 640 / 12.6}, {3, 16, 26, 480},
                                12600000, Mbr::VDC_C_COLOR};
    timings[STD_TIMING_PAL] = {Mbr::VDT_STD_PAL, {4.7, 5.7, 1.6, 52}, {3, 20, 2, 575}, 14800000, Mbr::VDC_C_COLOR};
}

int RuleFixture::Validate(int param, int member)
{
    CAutoCorrectHint hint;
    return Param(param).ValidMember(member, &hint);
}

const CErrorPacket* RuleFixture::PacketOf(int param, int member) const
{
    // Returns the first match, as a pointer into the engine's list: use it before ClearPackets or
    // Reset.
    for (const CErrorPacket& packet : engine().data.errorList.Packets()) {
        if (packet.parameter == param && packet.member == member) return &packet;
    }
    return nullptr;
}

std::vector<std::string> RuleFixture::PacketTexts() const
{
    std::vector<std::string> texts;
    for (const CErrorPacket& packet : engine().data.errorList.Packets()) texts.push_back(packet.text);
    return texts;
}

std::vector<int> RuleFixture::PacketMembers() const
{
    std::vector<int> members;
    for (const CErrorPacket& packet : engine().data.errorList.Packets()) members.push_back(packet.member);
    return members;
}

void RuleFixture::ClearPackets()
{
    while (!engine().data.errorList.Packets().empty()) engine().data.errorList.RemoveAt(0);
}

void RuleFixture::RunRuleTable(const std::vector<RuleCase>& cases, const std::function<void()>& board)
{
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The order lets each step override the one before: default board, then the table's board,
        // then the row's own change.
        Reset();
        if (board) board();
        if (c.setUp) c.setUp();
        const int result = Validate(c.param, c.member);
        if (c.errorId == 0) {
            // Only bit 0 of the result is compared.
            EXPECT_EQ(result & 1, 0);
            EXPECT_EQ(PacketTexts(), std::vector<std::string>{});
            continue;
        }
        EXPECT_EQ(result & 1, 1);
        // The whole list is compared, so an extra packet fails the row even when the expected one
        // is present.
        EXPECT_EQ(PacketTexts(), std::vector<std::string>{c.text});
        const int errorParam = c.errorParam < 0 ? c.param : c.errorParam;
        const int errorMember = c.errorMember < 0 ? c.member : c.errorMember;
        EXPECT_NE(PacketOf(errorParam, errorMember), nullptr)
            << "expected on " << errorParam << "/" << errorMember << ", listed on " << PacketPlaces(engine());
        EXPECT_TRUE(IsTextOf(c.errorId, c.text)) << "string " << c.errorId << " is " << EngineString(c.errorId);
    }
}

bool IsTextOf(int id, const std::string& text)
{
    const std::string& format = EngineString(static_cast<uint32_t>(id));
    // Only the part before the first placeholder is compared: "Max is %d." accepts "Max is 8.",
    // whatever follows the prefix. A format that starts with a placeholder accepts any text.
    const size_t placeholder = format.find('%');
    if (placeholder == std::string::npos) return text == format;
    return text.compare(0, placeholder, format, 0, placeholder) == 0;
}

std::vector<std::string> Offered(CNewGenParam& param)
{
    param.Update(0, false);
    std::vector<std::string> texts;
    param.GetChoiceTexts(texts);
    return texts;
}
