/*
 * Reads DCF text into an engine: Read takes the header, resets the members, then passes each
 * section line to its reader until "[EOF]". Body readers stop in front of the next '[', which the
 * main loop then reads. The header decides whether the read is a conversion, and that flag changes
 * which sections are applied and how the read ends. Status words are combined with OR, and an
 * error bit ends the reading.
 */
#include "engine/DcfReader.h"

#include "engine/BuiltinParams.h"
#include "engine/EngineConstants.h"
#include "engine/GenParamHandler.h"
#include "engine/HwRegister.h"
#include "engine/NewGenParam.h"
#include "platform/Numbers.h"
#include "platform/ProgramDir.h"

#include <set>

namespace {

// Line limits of the reads (a line may hold three characters less).
constexpr int kSectionLine = 122;
constexpr int kInfofileNameLine = 40;
// With the three characters taken off, 512 leaves 509, the same limit as DCF_MAX_CAMERA_NAME, so a
// name the writer accepts fits on the line when read back.
constexpr int kLongLine = 512;

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// "%u.%u.%u": false when the text does not begin with three numbers.
bool ReadRevisionNumbers(const std::string& text, uint32_t (&numbers)[3])
{
    size_t position = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (position >= text.size() || text[position] != '.') return false;
            ++position;
        }
        // Trailing is accepted because the scan stops at the dot after a number: "5.10.2" gives 5
        // at position 0, 10 at position 2 and 2 at position 5. Text after the third number is let
        // through too.
        const quillon::NumberScan scan =
            quillon::ScanUInt32(std::string_view(text).substr(position), numbers[i], quillon::IntBase::Decimal);
        if (scan.status != quillon::NumberStatus::Ok && scan.status != quillon::NumberStatus::Trailing) return false;
        position += scan.length;
    }
    return true;
}

}  // namespace

std::filesystem::path DcfPath(const std::string& name)
{
    if (name.find_first_of("\\/") != std::string::npos) return name;
    const std::filesystem::path found = quillon::FindProgramFile("STARTUP/" + name);
    return found.empty() ? GetProgramDir() / "STARTUP" / name : found;
}

CDcfReader::CDcfReader(CGenParamHandler& engine)
    : m_engine(engine), m_reader(&engine.data.errorList), m_dcfProduct(engine.data.product)
{
}

uint32_t CGenParamHandler::LoadDcf(const std::string& name)
{
    return CDcfReader(*this).Load(name);
}

uint32_t CDcfReader::Load(const std::string& name)
{
    m_reader.Open(DcfPath(name));
    m_engine.data.errorList.fileName = name;
    return Read();
}

uint32_t CDcfReader::LoadText(const std::string& name, const std::string& text)
{
    m_reader.SetText(text);
    m_engine.data.errorList.fileName = name;
    return Read();
}

uint32_t CDcfReader::Read()
{
    CErrorPacketList& context = m_engine.data.errorList;
    context.line = 0;
    context.text.clear();
    context.loadStatus = ST_OK;
    const bool missing = m_reader.Size() <= 1;
    uint32_t status = missing ? ST_FILE_MISSING : ReadHeader();
    // Past the header a blank line says nothing (this system writes none).
    m_reader.skipBlankLines = true;
    if (status & ST_OTHER_INFOFILE) {
        m_converting = true;
        status &= ~ST_OTHER_INFOFILE;
    }
    // Runs on failed reads as well, and has to stay ahead of the sections, whose lines assign
    // members and test whether they are already set.
    m_engine.ResetMembers();
    if (!missing && !IsStatusError(status)) status |= ReadSections();
    if (!IsStatusError(status)) {
        if (m_converting) {
            FinishConversion();
        } else {
            if (!m_modifStateRead) m_engine.MarkAllRegistersManual();
            if (m_dcfProduct != m_engine.data.product && m_engine.document) status |= ChangeProduct();
        }
    }
    // A DCF must bring [REG_DIGIT], except in a conversion, where that section is passed over. A
    // read that failed before reaching the section gets this bit as well.
    if (!m_regDigitRead && !m_converting) status |= ST_SECTION_MISSING;
    context.loadStatus = status;
    return status;
}

uint32_t CDcfReader::ReadHeader()
{
    dcf_data_clss& header = m_engine.data;
    ReadCommentLines(m_reader, &header.comments);
    std::string line;
    uint32_t status = ReadInfoLine(m_reader, line, kSectionLine, READ_ANY_LINE, false);
    // The first line after the comments tells two layouts apart: with [CAMERA_NAME] the name
    // follows at once and [CONFIG_FILE] comes next, otherwise this line must itself be
    // [CONFIG_FILE] and the name is read after the date.
    const bool nameSection = line == "[CAMERA_NAME]";
    if (!IsStatusError(status) && nameSection) {
        status = ReadInfoLine(m_reader, header.cameraName, kLongLine, READ_ANY_LINE, true);
        if (!IsStatusError(status)) status = ReadInfoLine(m_reader, line, kSectionLine, READ_ANY_LINE, false);
    }
    if (IsStatusError(status)) return status;
    if (line != "[CONFIG_FILE]") return ST_BAD_SECTION_LINE;
    status = ReadInfoLine(m_reader, line, kSectionLine, READ_ANY_LINE, false);
    if (IsStatusError(status)) return status;
    if (line != "50CF") return ST_BAD_WORD;
    status = ReadInfoLine(m_reader, m_dcfInfofile, kInfofileNameLine, READ_ANY_LINE, false);
    if (IsStatusError(status)) return status;
    if (m_dcfInfofile != header.infofileName) status |= ST_OTHER_INFOFILE;
    status |= ReadInfoLine(m_reader, header.date, kLongLine, READ_ANY_LINE, false);
    // Older DCFs name the camera after the date.
    if (!IsStatusError(status) && !nameSection)
        status |= ReadInfoLine(m_reader, header.cameraName, kLongLine, READ_ANY_LINE, false);
    return status;
}

uint32_t CDcfReader::ReadNextLine()
{
    return ReadInfoLine(m_reader, m_line, kSectionLine, READ_ANY_LINE, true);
}

uint32_t CDcfReader::ReadSections()
{
    uint32_t status = ReadNextLine();
    while (!IsStatusError(status) && m_line != "[EOF]") {
        if (m_line == "[INFO_FILE_REV]") status |= ReadInfofileRevision();
        if (m_line == "[REG_DIGIT]" && !m_converting) {
            status |= ReadRegDigit();
            m_regDigitRead = true;
        }
        // Marks left by earlier work, such as the revision members just assigned, are cleared
        // here, so that in ReadMemberLine a set member is one this section has already given.
        for (gen_par_clss& member : m_engine.data.members) member.flags &= ~MEMBER_SET;
        if (m_line == "[GENERAL_PARAMETERS]") {
            status |= ReadGeneralParameters();
            CNewGenParam* horizontal = m_engine.params[Gp::GVDT_HORIZONTAL].get();
            if (!IsStatusError(status) && horizontal) horizontal->Update(1, false);
        }
        if (m_line == "[REG_MODIF_STATE]") {
            if (!m_converting) {
                status |= ReadRegModifState();
            } else if (HasManualRegisters()) {
                // A conversion applies no states, so the message appears only when a manual mark
                // is lost that way. The search may stop inside the body, and this loop then passes
                // over the lines left.
                m_engine.data.errorList.ShowMessageById(35007, MSG_IN_BOX | MSG_FILE_CONTEXT);
            }
            m_modifStateRead = true;
        }
        // Any other line is passed over. A status without its error bit
        // still moves on, so a read always ends.
        if (!IsStatusError(status)) status |= ReadNextLine();
    }
    return status;
}

uint32_t CDcfReader::ReadInfofileRevision()
{
    std::string revision;
    uint32_t status = ReadInfoLine(m_reader, revision, kSectionLine, READ_ANY_LINE, true);
    if (IsStatusError(status)) return status;
    uint32_t numbers[3] = {};
    if (!ReadRevisionNumbers(revision, numbers)) return ST_FAILURE;
    auto& members = m_engine.data.members;
    members[Mbr::DAT_INFOFILE_REV_MAJOR].Assign(numbers[0]);
    members[Mbr::DAT_INFOFILE_REV_MINOR].Assign(numbers[1]);
    members[Mbr::DAT_INFOFILE_REV_BUILD].Assign(numbers[2]);
    // Compared as text and not by the three numbers, so "1.2.3" and "1.2.3 " would differ.
    // ReadRegisterLines relaxes its rules on this flag.
    if (revision != m_engine.data.revision) m_engine.revisionDiffers = true;
    return ReadInfoLine(m_reader, m_dcfProduct, kSectionLine, READ_ANY_LINE, true);
}

template <class OnLine>
uint32_t CDcfReader::ReadWordLines(int max, OnLine onLine)
{
    uint32_t status = ST_OK;
    // Comments are skipped before the loop looks ahead, otherwise a comment in front of the next
    // section would hide its '[' and the section line would be read as body.
    SkipCommentLines(m_reader);
    while (!IsStatusError(status) && m_reader.Peek() != '[' && !m_reader.AtEndOfText()) {
        std::string line;
        status = ReadInfoLine(m_reader, line, max, READ_SECTION_BODY, false);
        if (IsStatusError(status)) break;
        InfoWords words(line);
        std::string name, word;
        if (!words.Next(name)) return status | ST_BAD_WORD;
        const bool hasWord = words.Next(word);
        status |= onLine(name, hasWord ? &word : nullptr);
        if (status == ST_OK) SkipCommentLines(m_reader);
    }
    return status;
}

template <class OnRegister>
uint32_t CDcfReader::ReadRegisterLines(OnRegister onRegister)
{
    // Taken at the start of the section, so [INFO_FILE_REV] has to come earlier in the text for a
    // difference to count here.
    const bool otherRevision = m_engine.revisionDiffers;
    std::set<const hw_reg_clss*> seen;
    const uint32_t status = ReadWordLines(kSectionLine, [&](const std::string& name, const std::string* word) {
        hw_reg_clss* reg = m_engine.FindRegister(name.c_str());
        // A DCF of another revision may name registers this one has not.
        if (!reg && otherRevision) return ST_OK;
        if (!reg || !seen.insert(reg).second || !word) return ST_BAD_WORD;
        return onRegister(*reg, *word);
    });
    if (IsStatusError(status)) return status;
    const size_t count = static_cast<size_t>(m_engine.data.registerCount);
    // With 20 registers, a DCF of the same revision must name all 20, while one of another
    // revision passes with 18. Names skipped as unknown are not counted.
    if (seen.size() != count && !(otherRevision && seen.size() < count)) return ST_BAD_WORD;
    return status;
}

uint32_t CDcfReader::ReadRegDigit()
{
    return ReadRegisterLines([](hw_reg_clss& reg, const std::string& word) {
        uint32_t value = 0;
        uint32_t status = ParseNumber(&value, word);
        if (IsStatusError(status)) return status;
        status = FitToWidth(&value, reg.width, true);
        reg.value = value;
        // The fields follow the value read, as a computation would leave them.
        if (reg.fieldCount > 1) reg.SplitFields(value);
        return status;
    });
}

uint32_t CDcfReader::ReadRegModifState()
{
    return ReadRegisterLines([](hw_reg_clss& reg, const std::string& word) {
        if (word == "manually_altered") {
            reg.manuallyAltered = true;
        } else if (word == "not_modified") {
            reg.manuallyAltered = false;
        } else {
            return ST_BAD_WORD;
        }
        return ST_OK;
    });
}

bool CDcfReader::HasManualRegisters()
{
    std::string line;
    while (m_reader.Peek() != '[' && !m_reader.AtEndOfText()) {
        if (IsStatusError(ReadInfoLine(m_reader, line, kLongLine, READ_SECTION_BODY, true))) return false;
        InfoWords words(line);
        std::string word;
        // Both calls fill the same string, so the comparison sees the second word, the state, and
        // not the register name.
        if (words.Next(word) && words.Next(word) && word == "manually_altered") return true;
    }
    return false;
}

uint32_t CDcfReader::ReadGeneralParameters()
{
    const uint32_t status = ReadWordLines(kLongLine, [this](const std::string& name, const std::string* word) {
        return word ? ReadMemberLine(name, *word) : ST_BAD_WORD;
    });
    // Lines that name a known member do not reach TakeUnknownName, so the filters for such names
    // run here, after the section's lines are read. Each member is tried, set or not, and
    // DAT_IS_INIT tells the filter which it is.
    for (const gen_par_clss& member : m_engine.data.members) m_engine.ApplyCompatibilityFilter(member.name, member.value);
    if (!m_discarded.empty()) ShowDiscardedNames();
    return status;
}

uint32_t CDcfReader::ReadMemberLine(const std::string& name, const std::string& valueWord)
{
    uint32_t value = 0;
    const uint32_t status = ParseNumber(&value, valueWord);
    // The number is checked before the name, so a malformed value is an error even on a DEF_ or
    // OPT_ line, whose value is otherwise ignored.
    if (IsStatusError(status)) return status;
    // Define values are computed, board options come from the infofiles.
    if (StartsWith(name, "DEF_") || StartsWith(name, "OPT_")) return ST_OK;
    if (gen_par_clss* member = m_engine.FindMember(name.c_str())) {
        // When a name is repeated, the first value stays: 5 and then 7 leaves 5.
        if (!member->IsSet()) member->Assign(value);
        return ST_OK;
    }
    return TakeUnknownName(name, value);
}

void CGenParamHandler::MarkAllRegistersManual()
{
    for (int i = 0; i < data.registerCount; ++i) {
        if (data.registers[i]) data.registers[i]->manuallyAltered = true;
    }
}
