// The [PARAMETER] section of the board infofile: the hardware registers,
// their fields and attributes, and the names of their values.

#include "engine/GenParamHandler.h"
#include "engine/HwRegister.h"
#include "engine/TextReader.h"
#include "platform/Format.h"

namespace {

constexpr int kMaxInfoLines = 3;
constexpr size_t kMaxFieldName = 38;
constexpr int kMaxDefineValueWidth = 4;  // 2^4 = 16 names at most

// Comment lines are not skipped here, so inside a register entry a line beginning with '/' is
// taken as data, and so is one beginning with '['. The default max lets lines of up to 509
// characters through, since ReadInfoLine keeps 3 in reserve.
uint32_t ReadLine(text_reader_clss& reader, std::string& line, int max = 512)
{
    return ReadInfoLine(reader, line, max, READ_ANY_LINE, false);
}

// Lines until "eo_information", at most three, each followed by a blank.
uint32_t ReadInfoText(text_reader_clss& reader, std::string& info)
{
    // The lines gather here and reach info only at the end word, so a failed read leaves info as
    // it was.
    std::string text;
    std::string line;
    for (int lines = 0;; ++lines) {
        const uint32_t status = ReadLine(reader, line);
        if (IsStatusError(status)) return status;
        if (line == "eo_information") {
            info = lines == 0 ? "no information available." : text;
            return ST_OK;
        }
        // Tested after the end word, so three lines and then "eo_information" pass, while a fourth
        // line of text fails. A blank line counts as one of the three.
        if (lines == kMaxInfoLines) return ST_TOO_MANY_INFO_LINES;
        text.append(line).push_back(' ');
    }
}

// "<default> <width> unsigned|signed flag_overflow|no_flag_overflow". A
// default wider than its width is clamped, with 0x80001.
uint32_t ReadFieldAttributes(text_reader_clss& reader, hw_value_clss& target)
{
    std::string line;
    uint32_t status = ReadLine(reader, line);
    if (IsStatusError(status)) return status;
    InfoWords words(line);
    std::string defaultWord, widthWord, sign, flag;
    // All four words must be present; anything after the fourth is ignored.
    if (!words.Next(defaultWord) || !words.Next(widthWord) || !words.Next(sign) || !words.Next(flag))
        return ST_BAD_WORD;
    uint32_t defaultValue = 0;
    uint32_t width = 0;
    status = ParseNumber(&defaultValue, defaultWord);
    if (!IsStatusError(status)) status = ParseNumber(&width, widthWord);
    if (IsStatusError(status)) return status;
    if (width == 0) return ST_BAD_WORD;
    if (width > 32) return ST_LIMIT_EXCEEDED;
    if (sign != "unsigned" && sign != "signed") return ST_BAD_WORD;
    if (flag != "flag_overflow" && flag != "no_flag_overflow") return ST_BAD_WORD;
    // The target is written only once every word has passed its check. The width must be set
    // before FitToWidth, which works from it.
    target.width = static_cast<int>(width);
    target.isUnsigned = sign == "unsigned";
    target.flagOverflow = flag == "flag_overflow";
    // The default is passed by address, so the stored default and the starting value are both the
    // fitted number, and the status of the fit is what the caller gets.
    status = FitToWidth(&defaultValue, target.width, true);
    target.defaultValue = defaultValue;
    target.value = defaultValue;
    return status;
}

// "no_define_value", or "define_value" and one line per value 0 .. 2^width - 1.
uint32_t ReadDefineValueTexts(text_reader_clss& reader, hw_value_clss& target)
{
    std::string line;
    uint32_t status = ReadLine(reader, line);
    if (IsStatusError(status) || line == "no_define_value") return status;
    if (line != "define_value") return ST_BAD_WORD;
    // Tested only after "define_value", so a signed value is accepted when its line is
    // "no_define_value".
    if (!target.isUnsigned) return ST_DEFINE_VALUE_ON_SIGNED;
    if (target.width > kMaxDefineValueWidth) return ST_LIMIT_EXCEEDED;
    // The width limit above bounds this loop: a width of 2 reads four lines, for the values 0 to
    // 3. Each may have at most 77 characters.
    for (uint32_t value = 0; value < (1u << target.width); ++value) {
        status = ReadLine(reader, line, 80);
        if (IsStatusError(status)) return status;
        target.defineValueTexts.push_back(quillon::Format("       %xH  %s", value, line));
    }
    return ST_OK;
}

// The fields of a register of count fields: a head line (name, regular or
// protected), information, attributes, the equation of a regular field and
// the names of its values.
uint32_t ReadFields(CGenParamHandler& engine, text_reader_clss& reader, hw_reg_clss& reg, int position)
{
    std::string line;
    for (int number = 0; number < reg.fieldCount; ++number) {
        auto field = std::make_unique<hw_field_clss>();
        uint32_t status = ReadLine(reader, line);
        if (IsStatusError(status)) return status;
        InfoWords words(line);
        std::string kind;
        if (!words.Next(field->name) || field->name.size() > kMaxFieldName || !words.Next(kind)) return ST_BAD_WORD;
        if (kind != "regular" && kind != "protected") return ST_BAD_WORD;
        field->regular = kind == "regular";
        status = ReadInfoText(reader, field->info);
        if (!IsStatusError(status)) status = ReadFieldAttributes(reader, *field);
        // Only a regular field has an equation to queue; for a protected one the value names come
        // next. Clearing ST_KEYWORD_ABSENT makes the equation optional.
        if (!IsStatusError(status) && field->regular)
            status = engine.QueueEquation(reader, "value", EQK_REGISTER_FIELD, position, number) & ~ST_KEYWORD_ABSENT;
        if (!IsStatusError(status)) status = ReadDefineValueTexts(reader, *field);
        // The width must be added before the move, which leaves field null. Both happen before the
        // status is tested, so reg also holds a field whose reading failed.
        reg.width += field->width;
        reg.fields[number] = std::move(field);
        if (IsStatusError(status)) return status;
    }
    // Composed only here, when every field is in place with its width and default value.
    reg.defaultValue = reg.value = reg.ComposeFields();
    return ST_OK;
}

// One register: its name, information, field count, then its attributes,
// equation and value names, or its fields.
uint32_t ReadRegister(CGenParamHandler& engine, text_reader_clss& reader, hw_reg_clss& reg, int position)
{
    std::string line;
    // A max of 40 allows names of up to 37 characters. Only this read skips comment lines, so
    // within a register's entry they may stand before the name and nowhere else.
    uint32_t status = ReadInfoLine(reader, line, 40, READ_ANY_LINE, true);
    if (IsStatusError(status)) return status;
    reg.name = line;
    status = ReadInfoText(reader, reg.info);
    if (!IsStatusError(status)) status = ReadLine(reader, line);
    if (IsStatusError(status)) return status;
    InfoWords words(line);
    std::string word;
    uint32_t count = 0;
    if (!words.Next(word)) return ST_BAD_WORD;
    status = ParseNumber(&count, word);
    if (IsStatusError(status)) return status;
    // This range also keeps the index into reg.fields valid in ReadFields.
    if (count == 0 || count > hw_reg_clss::MAX_FIELDS) return ST_BAD_WORD;
    reg.fieldCount = static_cast<int>(count);
    // With a count of 1 the register itself takes the attributes and value names, and no field
    // object is made.
    if (count > 1) {
        // ReadFields adds each field's width to this, so it has to start at 0.
        reg.width = 0;
        status = ReadFields(engine, reader, reg, position);
    } else {
        status = ReadFieldAttributes(reader, reg);
        if (!IsStatusError(status))
            status = engine.QueueEquation(reader, "value", EQK_REGISTER, position, 0) & ~ST_KEYWORD_ABSENT;
        if (!IsStatusError(status)) status = ReadDefineValueTexts(reader, reg);
    }
    // ReadFieldAttributes holds each width to 32, so this catches sums: fields of 20 and 16 bits
    // make 36 and are refused.
    if (!IsStatusError(status) && reg.width > 32) status = ST_LIMIT_EXCEEDED;
    return status;
}

}  // namespace

uint32_t CGenParamHandler::ReadRegisterDefs(text_reader_clss& reader)
{
    std::string line;
    uint32_t status = ReadInfoLine(reader, line, 512, READ_ANY_LINE, true);
    if (IsStatusError(status) || line != "[PARAMETER]") return status | ST_BAD_SECTION_LINE;
    SkipCommentLines(reader);
    // Only a '[' ends the loop. At the end of the text Peek gives NUL, so another register is
    // tried, and its name read returns ST_FAILURE.
    while (reader.Peek() != '[') {
        auto reg = std::make_unique<hw_reg_clss>();
        // The present count is the index this register will take, and its equations are queued
        // under it; the count must not move before the register is stored.
        status = ReadRegister(*this, reader, *reg, data.registerCount);
        // Tested after the read and before the store, so exactly MAX_REGISTERS registers pass and
        // one more is refused without writing past the array.
        if (!IsStatusError(status) && data.registerCount == MAX_REGISTERS) status = ST_LIMIT_EXCEEDED;
        if (IsStatusError(status)) return status;
        data.registers[data.registerCount++] = std::move(reg);
        SkipCommentLines(reader);
    }
    return data.registerCount == 0 ? ST_SECTION_MISSING : status;
}
