// The section readers of the infofiles: [NEW_GPARAM] with its blocks,
// [COMPATIBILITY], the product list, [COMMON_OPTIONS] and the product
// sections, [DEFINE_VALUE], and the equation texts they queue.

#include "engine/EquationExceptions.h"
#include "engine/FlagKeywords.h"
#include "engine/GenParamHandler.h"
#include "engine/InfofileLoader.h"
#include "engine/NewGenParam.h"
#include "engine/TextReader.h"
#include "platform/Numbers.h"

#include <climits>
#include <cstring>
#include <new>

namespace {

constexpr size_t kMaxProductName = 37;
const char* const kOptionEquationOutsideCommon = "Board option equations valid only in common section";

// Lines that begin another keyword: met before an equation's ';', they mean
// the ';' is missing.
const char* const kKeywordLines[] = {
    "value =", "filter =", "valid =", "enable =", "no_error_message", "error_message", "no_define_value", "define_value",
};

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

bool HoldsKeyword(const std::string& line)
{
    for (const char* keyword : kKeywordLines) {
        if (Contains(line, keyword)) return true;
    }
    return false;
}

bool AtSectionEnd(const text_reader_clss& reader) { return reader.Peek() == '['; }

// The decimal number at the start of a word, as atoi reads it (0 without one).
int LeadingInt(const std::string& word)
{
    int32_t value = 0;
    const quillon::NumberScan scan = quillon::ScanInt32(word, value, quillon::IntBase::Decimal);
    if (scan.status == quillon::NumberStatus::Ok) return value;
    if (scan.status != quillon::NumberStatus::OutOfRange) return 0;
    return word.find('-') == std::string::npos ? INT_MAX : INT_MIN;
}

// Seeks an optional section: 0 when found, the reader after its header;
// ST_FAILURE when the search met the end ("[EOF]" or the end of the text),
// whose reads then leave no trace in the load status and, unless consume,
// the reader is back where it was; another status when a read failed.
uint32_t SeekOptionalSection(text_reader_clss& reader, const std::string& header, bool consume)
{
    const text_reader_mark mark = reader.SavePosition();
    const uint32_t statusBefore = reader.context ? reader.context->loadStatus : 0;
    const uint32_t status = SeekSection(reader, header);
    if (status != ST_FAILURE) return status;
    if (reader.context) reader.context->loadStatus = statusBefore;
    if (!consume) reader.RestorePosition(mark);
    return status;
}

// Reads a line that must be there, section header lines included.
uint32_t ReadBlockLine(text_reader_clss& reader, std::string& line, int max = 512)
{
    return ReadInfoLine(reader, line, max, READ_ANY_LINE, false);
}

}  // namespace

// ---------------------------------------------------------------- equations

uint32_t CGenParamHandler::QueueEquation(text_reader_clss& reader, const std::string& keyword, int kind, int owner,
                                         int sub)
{
    const text_reader_mark mark = reader.SavePosition();
    std::string line;
    uint32_t status = ReadInfoLine(reader, line, 512, READ_ANY_LINE, true);
    if (IsStatusError(status) || line.compare(0, keyword.size(), keyword) != 0) {
        reader.RestorePosition(mark);
        return status | ST_KEYWORD_ABSENT;
    }
    std::string text;
    for (;;) {
        if (line == "[EOF]") return ST_FAILURE;
        const size_t end = line.find(';');
        if (end != std::string::npos) line[end] = ' ';
        text.append(line).push_back(' ');
        if (end != std::string::npos) break;
        status = ReadBlockLine(reader, line);
        if (IsStatusError(status)) return status;
        if (HoldsKeyword(line)) return ST_KEYWORD_BEFORE_END;
    }
    data.equationQueue.push_back({static_cast<uint32_t>(reader.lineCounter), text, kind, owner, sub});
    return ST_OK;
}

// ---------------------------------------------------------------- [NEW_GPARAM]

namespace {

// The keywords of a parameter block, each allowed once.
enum BlockKeyword : unsigned {
    KW_BOARD_VALUES = 1u << 0,
    KW_VALID = 1u << 1,
    KW_PAGELINKS = 1u << 2,
    KW_AUTOCORRECT = 1u << 3,
    KW_ENABLE = 1u << 4,
    KW_ERRORS = 1u << 5,
    KW_INFO = 1u << 6,
};

struct EquationKeyword {
    const char* contained;  // what the line contains
    const char* keyword;    // what it must begin with
    int kind;
    BlockKeyword bit;
};
const EquationKeyword kEquationKeywords[] = {
    {"valid =", "valid", EQK_VALID, KW_VALID},
    {"pagelinks =", "pagelinks", EQK_PAGELINKS, KW_PAGELINKS},
    {"autocorrect =", "autocorrect", EQK_AUTOCORRECT, KW_AUTOCORRECT},
    {"enable =", "enable", EQK_ENABLE, KW_ENABLE},
};

// The member and option names of a board_specific_value line with Q_DEFAULT
// and DUMMY_PAR applied; line is the line's number in its block.
std::string ChoiceMemberName(const CNewGenParam& param, const std::string& word, int line)
{
    if (word == "Q_DEFAULT") return param.identifier.substr(param.identifier.empty() ? 0 : 1) + "_OTH" + std::to_string(line);
    return word == "DUMMY_PAR" ? std::string() : word;
}

// One board_specific_value line: text, value, member, board option, type
// word (unless NO_BOPTION) and an optional initial value.
uint32_t AddBoardSpecificValue(CGenParamHandler& engine, CNewGenParam& param, const std::string& line, int number)
{
    InfoWords words(line);
    std::string text, valueWord, memberWord, optionWord, typeText, initial;
    if (!words.Next(text)) return ST_OUT_OF_MEMORY;
    if (!words.Next(valueWord) || !words.Next(memberWord) || !words.Next(optionWord)) return ST_BAD_WORD;
    const int value = valueWord == "Q_DEFAULT" ? CHOICE_VALUE_POSITION : LeadingInt(valueWord);
    const std::string member = ChoiceMemberName(param, memberWord, number);
    const std::string option = optionWord == "Q_DEFAULT" ? member + "_AV" : optionWord;
    uint32_t typeWord = 0;
    if (option != "NO_BOPTION" &&
        (!words.Next(typeText) || !ParseFlagKeywords(kOptionTypeKeywords, &typeWord, typeText.c_str())))
        return ST_BAD_WORD;
    const bool hasInitial = words.Next(initial);
    const size_t before = param.choices.size();
    param.AddChoiceWithText(member.c_str(), option.c_str(), text.c_str(), typeWord, value);
    if (param.choices.size() == before) return ST_OUT_OF_MEMORY;
    const int memberIndex = param.choices.back().member;
    if (hasInitial && memberIndex >= 0)
        engine.data.members[memberIndex].Assign(static_cast<uint32_t>(LeadingInt(initial)));
    return ST_OK;
}

uint32_t ReadBoardSpecificValues(CGenParamHandler& engine, text_reader_clss& reader, CNewGenParam& param)
{
    std::string line;
    uint32_t status = ReadBlockLine(reader, line);
    if (IsStatusError(status)) return status;
    if (line != "board_specific_value") return ST_BAD_WORD;
    for (int number = 0;; ++number) {
        status = ReadInfoLine(reader, line, 512, READ_ANY_LINE, true);
        if (IsStatusError(status) || line == "eo_board_specific_value") return status;
        status = AddBoardSpecificValue(engine, param, line, number);
        if (IsStatusError(status)) return status;
    }
}

// Lines of the form ERR_NAME, "text" until "eo_error_message".
uint32_t ReadErrorMessages(text_reader_clss& reader, CNewGenParam& param)
{
    std::string line;
    uint32_t status = ReadBlockLine(reader, line);
    for (;;) {
        if (!IsStatusError(status)) status = ReadInfoLine(reader, line, 512, READ_ANY_LINE, true);
        if (IsStatusError(status) || line == "eo_error_message") return status;
        const size_t comma = line.find(',');
        const size_t open = line.find('"');
        const size_t close = line.rfind('"');
        if (comma == std::string::npos || open == std::string::npos || close <= open + 1) return ST_FAILURE;
        error_msg_clss message;
        message.number = static_cast<uint32_t>(param.errorMessages.size()) + 1;
        message.name = line.substr(0, comma);
        message.text = line.substr(open + 1, close - open - 1);
        param.errorMessages.push_back(std::move(message));
    }
}

// "param_info", the page caption, the display name, "eo_param_info".
uint32_t ReadParamInfo(text_reader_clss& reader, std::string& caption, std::string& displayName)
{
    std::string line;
    std::string captionLine;
    uint32_t status = ReadBlockLine(reader, line);
    if (!IsStatusError(status)) status = ReadBlockLine(reader, captionLine);
    if (!IsStatusError(status)) status = ReadBlockLine(reader, line);
    if (IsStatusError(status)) return status;
    if (line == "eo_param_info") return ST_KEYWORD_BEFORE_END;
    const std::string name = line;
    status = ReadBlockLine(reader, line);
    if (IsStatusError(status)) return status;
    if (line != "eo_param_info") return ST_KEYWORD_BEFORE_END;
    caption = captionLine;
    displayName = name;
    return ST_OK;
}

// The keyword lines of one parameter block, up to "eo_param". Each line is
// looked at, then read again by the reader of its keyword.
uint32_t ReadParamBlock(CGenParamHandler& engine, text_reader_clss& reader, CNewGenParam& param)
{
    unsigned seen = 0;
    auto once = [&seen](unsigned bit) {
        const bool first = (seen & bit) == 0;
        seen |= bit;
        return first;
    };
    std::string line;
    for (;;) {
        SkipCommentLines(reader);
        if (AtSectionEnd(reader)) return ST_FAILURE;
        const text_reader_mark mark = reader.SavePosition();
        uint32_t status = ReadBlockLine(reader, line);
        if (IsStatusError(status) || line == "eo_param") return status;
        reader.RestorePosition(mark);
        if (line == "board_specific_value") {
            status = once(KW_BOARD_VALUES) ? ReadBoardSpecificValues(engine, reader, param) : ST_FAILURE;
        } else if (line == "error_message") {
            status = once(KW_ERRORS) ? ReadErrorMessages(reader, param) : ST_FAILURE;
        } else if (line == "param_info") {
            status = once(KW_INFO) ? ReadParamInfo(reader, param.pageCaption, param.displayName) : ST_FAILURE;
        } else {
            status = ST_FAILURE;
            for (const EquationKeyword& equation : kEquationKeywords) {
                if (!Contains(line, equation.contained)) continue;
                // An equation whose keyword does not begin the line is absent, and
                // its line then fails as a repeated keyword.
                status = once(equation.bit)
                             ? engine.QueueEquation(reader, equation.keyword, equation.kind, param.index, 0)
                             : ST_FAILURE;
                break;
            }
        }
        if (IsStatusError(status)) return status;
    }
}

// One block: the head line (identifier and optional flags), then its keyword lines.
uint32_t ReadNewGenParam(CGenParamHandler& engine, text_reader_clss& reader)
{
    std::string line;
    uint32_t status = ReadBlockLine(reader, line);
    if (IsStatusError(status)) return status;
    InfoWords words(line);
    std::string identifier;
    std::string flagText;
    uint32_t flags = 0;
    if (!words.Next(identifier)) return ST_BAD_WORD;
    if (words.Next(flagText) && !ParseFlagKeywords(kParamFlagKeywords, &flags, flagText.c_str())) return ST_BAD_WORD;
    CNewGenParam* param = engine.FindGenParam(identifier.c_str());
    if (param) {
        param->flags |= flags;
    } else {
        auto created = std::make_unique<CNewGenParam>(&engine, GEN_PARAM_INDEX_PLACEHOLDER, identifier.c_str(), flags);
        param = created.get();
        engine.AddGenParam(std::move(created));
    }
    return ReadParamBlock(engine, reader, *param);
}

}  // namespace

uint32_t CGenParamHandler::ReadNewGenParams(text_reader_clss& reader)
{
    uint32_t status = SeekOptionalSection(reader, "[NEW_GPARAM]", false);
    if (status == ST_FAILURE) return ST_OK;
    while (!IsStatusError(status)) {
        SkipCommentLines(reader);
        if (AtSectionEnd(reader)) break;
        status = ReadNewGenParam(*this, reader);
    }
    return status;
}

// ---------------------------------------------------------------- [COMPATIBILITY]

void CGenParamHandler::ReadCompatibility(text_reader_clss& reader)
{
    // A failure's status goes into the load status before its name is thrown.
    auto fail = [this](uint32_t status, const char* failure) {
        data.errorList.loadStatus |= status;
        ThrowException(failure);
    };
    const uint32_t found = SeekOptionalSection(reader, "[COMPATIBILITY]", false);
    if (found == ST_FAILURE) return;
    if (IsStatusError(found)) fail(found, XCPT_CANT_LOAD_OLD_PARAM_NAME);
    std::string name;
    for (SkipCommentLines(reader); !AtSectionEnd(reader); SkipCommentLines(reader)) {
        const uint32_t status = ReadBlockLine(reader, name);
        if (IsStatusError(status)) fail(status, XCPT_CANT_LOAD_OLD_PARAM_NAME);
        compatEntries.push_back({name, nullptr});
        const int entry = static_cast<int>(compatEntries.size()) - 1;
        const uint32_t filter = QueueEquation(reader, "filter", EQK_COMPAT_FILTER, entry, 0);
        if (filter != ST_OK) fail(filter, XCPT_CANT_LOAD_COMPATIBILITY_FILTER_EQUATION);
    }
}

// ---------------------------------------------------------------- products

uint32_t CGenParamHandler::ListProducts(text_reader_clss& reader)
{
    const text_reader_mark mark = reader.SavePosition();
    std::string line;
    std::string nameLine;
    std::string name;
    uint32_t status = ST_OK;
    for (;;) {
        status = ReadInfoLine(reader, line, 512, READ_ANY_LINE, true);
        if (IsStatusError(status)) break;
        if (StartsWith(line, "[OPTION")) {
            status = ReadInfoLine(reader, nameLine, 40, READ_ANY_LINE, true);
            InfoWords words(nameLine);
            if (!IsStatusError(status) && (!words.Next(name) || name.size() > kMaxProductName)) status = ST_BAD_WORD;
            if (IsStatusError(status)) break;
            products.push_back({name, line});
        } else if (StartsWith(line, "[") && line != "[COMMON_OPTIONS]") {
            break;
        }
    }
    reader.RestorePosition(mark);
    return status;
}

std::string CGenParamHandler::GetProductSection(const std::string& product) const
{
    for (const product_clss& entry : products) {
        if (entry.name == product) return entry.sectionHeader;
    }
    return {};
}

// ---------------------------------------------------------------- option sections

namespace {

// "array" and up to twelve numbers.
uint32_t ReadOptionArray(brd_opt_clss& option, InfoWords& words)
{
    if (!option.array) option.array.reset(new (std::nothrow) brd_opt_array);
    if (!option.array) return ST_OUT_OF_MEMORY;
    uint32_t count = 0;
    std::string word;
    while (words.Next(word)) {
        if (count == brd_opt_array::MAX_VALUES) return ST_BAD_WORD;
        const uint32_t status = ParseNumber(&option.array->values[count], word);
        if (IsStatusError(status)) return status;
        ++count;
    }
    option.array->count = count;
    option.SetType(1);
    return ST_OK;
}

// One option line: the option's name, then "yes", "no", "array" and its
// values, "equ" (its equation on the following lines) or a number.
uint32_t ReadBoardOptionLine(CGenParamHandler& engine, text_reader_clss& reader, const std::string& line,
                                    bool common, bool full)
{
    InfoWords words(line);
    std::string name;
    std::string kind;
    int index = -1;
    brd_opt_clss* option = words.Next(name) ? engine.FindBoardOption(name.c_str(), &index) : nullptr;
    if (!option) {
        engine.data.errorList.text = name;
        return ST_BAD_WORD;
    }
    if (!words.Next(kind)) return ST_BAD_WORD;
    if (kind == "yes" || kind == "no") {
        option->SetType(kind == "yes" ? 1 : 0);
        return ST_OK;
    }
    if (kind == "array") return ReadOptionArray(*option, words);
    if (kind != "equ") return ParseNumber(&option->value, kind);
    if (!common) {
        engine.data.errorList.text = kOptionEquationOutsideCommon;
        return ST_BAD_WORD;
    }
    // A reload of the option sections makes an option an equation option
    // again with the equation parsed at the full load: another product may
    // have given it a number or an array meanwhile.
    if (full || option->equation) option->SetType(brd_opt_clss::TYPE_EQUATION);
    return engine.QueueEquation(reader, "value", EQK_BOARD_OPTION, index, 0);
}

}  // namespace

uint32_t CGenParamHandler::ReadBoardOptions(const std::string& header, text_reader_clss& reader, bool full)
{
    uint32_t status = SeekSection(reader, header);
    if (IsStatusError(status)) return status;
    SkipCommentLines(reader);
    const bool common = header == "[COMMON_OPTIONS]";
    std::string line;
    if (!common) {
        status = ReadInfoLine(reader, line, 40, READ_ANY_LINE, false);
        std::string name;
        InfoWords words(line);
        if (!IsStatusError(status) && (!words.Next(name) || name.size() > kMaxProductName)) status = ST_BAD_WORD;
        if (!IsStatusError(status)) data.product = name;
        SkipCommentLines(reader);
    }
    while (!IsStatusError(status) && !AtSectionEnd(reader)) {
        status = ReadBlockLine(reader, line);
        if (!IsStatusError(status)) status = ReadBoardOptionLine(*this, reader, line, common, full);
        if (!IsStatusError(status)) SkipCommentLines(reader);
    }
    // Without a full load nothing new is parsed: option equations stay those of the full load.
    if (!full) data.equationQueue.clear();
    return status;
}

// ---------------------------------------------------------------- [DEFINE_VALUE]

uint32_t CGenParamHandler::ReadDefineValues(text_reader_clss& reader)
{
    uint32_t status = SeekOptionalSection(reader, "[DEFINE_VALUE]", true);
    if (status == ST_FAILURE) return ST_OK;
    std::string line;
    std::string name;
    while (!IsStatusError(status)) {
        SkipCommentLines(reader);
        if (AtSectionEnd(reader)) break;
        status = ReadBlockLine(reader, line);
        if (IsStatusError(status)) break;
        InfoWords words(line);
        if (!words.Next(name) || !(StartsWith(name, "DEF_") || StartsWith(name, "FCT_"))) return ST_BAD_WORD;
        // FCT_SCALE[ARG_X] declares FCT_SCALE.
        if (StartsWith(name, "FCT_")) name.erase(std::min(name.find('['), name.size()));
        gen_par_clss prototype;
        prototype.flags = MEMBER_DYNAMIC;
        const int member = FindOrAddMember(name.c_str(), prototype);
        if (member < 0) return ST_OUT_OF_MEMORY;
        status = QueueEquation(reader, "value", EQK_DEFINE_VALUE, member, 0);
        data.defineValues.push_back(static_cast<uint32_t>(member));
    }
    return status;
}
