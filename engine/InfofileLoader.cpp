// Loading the infofiles: the header, the order of the steps, the failure
// message, and parsing the queued equations.

#include "engine/InfofileLoader.h"

#include "engine/EngineStrings.h"
#include "engine/Equation.h"
#include "engine/EquationExceptions.h"
#include "engine/GenParamHandler.h"
#include "engine/IdentifierResolver.h"
#include "engine/NewGenParam.h"
#include "engine/TextReader.h"
#include "platform/Format.h"
#include "platform/LogSink.h"
#include "platform/ProgramDir.h"

namespace {

constexpr uint32_t kLoadErrorText = 2255;      // "An error occured while loading the info-file. ..."
constexpr uint32_t kInternalLoadError = 35014; // "An internal error occured while loading the information file."
// Longest product name or revision accepted: 37 characters pass, 38 fail.
constexpr size_t kMaxNameWord = 37;

// Runs the load steps in order and remembers the file of the step running,
// which the failure message names.
class LoadOrder {
public:
    explicit LoadOrder(CErrorPacketList& context) : m_context(context) {}

    // Runs read on file. A status with the error bit goes into the load
    // status, so that it tells the cause, and throws failure.
    template <class Read>
    void Step(const std::filesystem::path& file, const char* failure, Read read)
    {
        // Set before read runs, so File() names this step's file even when read itself throws.
        // Only the address is kept, so file must outlive the LoadOrder.
        m_file = &file;
        const uint32_t status = read();
        // A status without the error bit is dropped here and the load goes on.
        if (!IsStatusError(status)) return;
        m_context.loadStatus |= status;
        ThrowException(failure);
    }
    // Valid only once a Step has begun; before that m_file is null.
    const std::filesystem::path& File() const { return *m_file; }

private:
    CErrorPacketList& m_context;
    const std::filesystem::path* m_file = nullptr;
};

uint32_t MissingFileStatus(const text_reader_clss& reader)
{
    return reader.Size() > 1 ? ST_OK : ST_FILE_MISSING;
}

// The first word of line into word; 0x111 when there is none or it is too long.
uint32_t FirstWord(const std::string& line, std::string& word)
{
    InfoWords words(line);
    if (!words.Next(word) || word.size() > kMaxNameWord) return ST_BAD_WORD;
    return ST_OK;
}

// The "60BF" line: the tag and the revision.
uint32_t ReadRevision(const std::string& line, std::string& revision)
{
    InfoWords words(line);
    std::string tag;
    std::string word;
    if (!words.Next(tag) || tag != "60BF") return ST_BAD_WORD;
    if (!words.Next(word) || word.size() > kMaxNameWord) return ST_BAD_WORD;
    // Assigned only after both words have passed, so a bad line leaves the earlier revision in
    // place.
    revision = word;
    return ST_OK;
}

}  // namespace

// Reads the comment lines, then five items in fixed order: section line, revision, infofile name,
// product, info line. Each goes into data as soon as it is read, so a failure leaves the earlier
// items new and the later ones as they were.
uint32_t CGenParamHandler::ReadInfofileHeader(text_reader_clss& reader, bool takeComments)
{
    ReadCommentLines(reader, takeComments ? &data.comments : nullptr);
    std::string line;
    uint32_t status = ReadInfoLine(reader, line, 122, READ_ANY_LINE, false);
    if (IsStatusError(status)) return status;
    if (line != "[INFO_FILE]") return ST_BAD_SECTION_LINE;
    status = ReadInfoLine(reader, line, 122, READ_ANY_LINE, true);
    if (!IsStatusError(status)) status = ReadRevision(line, data.revision);
    if (IsStatusError(status)) return status;
    status = ReadInfoLine(reader, line, 40, READ_ANY_LINE, false);
    if (IsStatusError(status)) return status;
    // The whole line is the name, inner blanks included, while of the product line only the first
    // word counts.
    data.infofileName = line;
    status = ReadInfoLine(reader, line, 512, READ_ANY_LINE, false);
    if (!IsStatusError(status)) status = FirstWord(line, data.product);
    if (IsStatusError(status)) return status;
    status = ReadInfoLine(reader, line, 512, READ_ANY_LINE, false);
    if (!IsStatusError(status)) data.infoLine = line;
    return status;
}

// Returns 0 on success and 1 on failure. A full load clears the registers and reads everything;
// otherwise only the headers and the two option sections are read again. Equations are merely
// queued by the readers and need ParseAllEquations afterwards.
int CGenParamHandler::LoadInfofiles(const std::filesystem::path& commonPath, const std::filesystem::path& boardPath,
                                    const std::string& productSection, bool full)
{
    CErrorPacketList& context = data.errorList;
    if (full) {
        ClearRegisters();
        // Remembered for LoadProductOptions, which passes these members back in as the paths of a
        // partial load.
        commonInfofilePath = commonPath;
        boardInfofilePath = boardPath;
    }
    text_reader_clss common(&context);
    text_reader_clss board(&context);
    common.skipBlankLines = board.skipBlankLines = true;
    common.Open(commonPath);
    board.Open(boardPath);
    // Both readers share this context and the failure message prints its line and text. Resetting
    // them keeps a missing file from being reported with a position left by an earlier load.
    context.line = 0;
    context.text.clear();

    LoadOrder order(context);
    int result = 0;
    try {
        // Both files are checked before either header is read; when both are missing, the message
        // names the board file.
        order.Step(boardPath, XCPT_INFOFILE_NOT_FOUND, [&] { return MissingFileStatus(board); });
        order.Step(commonPath, XCPT_OVALIS_INFOFILE_NOT_FOUND, [&] { return MissingFileStatus(common); });
        // A product change keeps the comments of the DCF being read.
        order.Step(commonPath, XCPT_CANNOT_READ_COMMON_HEADER, [&] { return ReadInfofileHeader(common, full); });
        // Read after the common header into the same members, so the board's revision, name,
        // product and info line are the ones that remain.
        order.Step(boardPath, XCPT_CANNOT_READ_HEADER, [&] { return ReadInfofileHeader(board, full); });
        if (full) {
            order.Step(commonPath, XCPT_CANNOT_READ_COMMON_PARAMS, [&] { return ReadNewGenParams(common); });
            order.Step(boardPath, XCPT_CANNOT_READ_PARAMS, [&] { return ReadNewGenParams(board); });
            // The compatibility reader throws its own failures.
            order.Step(commonPath, nullptr, [&] {
                ReadCompatibility(common);
                // With a constant ST_OK the step never throws its null failure name.
                return ST_OK;
            });
            order.Step(boardPath, nullptr, [&] {
                ReadCompatibility(board);
                return ST_OK;
            });
            order.Step(boardPath, XCPT_CANNOT_SEEK_BOPTIONS, [&] { return ListProducts(board); });
        }
        order.Step(boardPath, XCPT_CANNOT_LOAD_COMMON_OPTIONS,
                   [&] { return ReadBoardOptions("[COMMON_OPTIONS]", board, full); });
        order.Step(boardPath, XCPT_CANNOT_LOAD_SPECIFIC_OPTIONS,
                   [&] { return ReadBoardOptions(productSection, board, full); });
        if (full) {
            order.Step(commonPath, XCPT_CANNOT_LOAD_COMMON_DEFINE_VALUES, [&] { return ReadDefineValues(common); });
            order.Step(boardPath, XCPT_CANNOT_LOAD_DEFINE_VALUES, [&] { return ReadDefineValues(board); });
            order.Step(boardPath, XCPT_CANNOT_LOAD_PRODUCT_PARAMS, [&] { return ReadRegisterDefs(board); });
        }
    } catch (const char* failure) {
        // Failures must be thrown as const char*; no other type is caught here.
        loaderException = {false, failure};
        loadFailed = true;
        // With the queue empty, a following ParseAllEquations returns at once and leaves the load
        // message below untouched.
        data.equationQueue.clear();
        loadMessage = quillon::Format(EngineString(kLoadErrorText), order.File().string(), context.line, failure,
                                      context.text);
        result = 1;
    }
    ComputeStdTimings();
    return result;
}

// Equations queued by the new option sections are not parsed here; the caller still has to run
// ParseAllEquations.
int CGenParamHandler::LoadProductOptions(const std::string& product)
{
    return LoadInfofiles(commonInfofilePath, boardInfofilePath, GetProductSection(product), false);
}

namespace {

// The slot of a parameter's equation pair: the first while it is empty.
EquationRef* PairSlot(EquationRef (&pair)[2])
{
    // The first equation of a kind lands in slot 0 and the next in slot 1; a third would replace
    // the one in slot 1.
    return pair[0] ? &pair[1] : &pair[0];
}

// Where a parsed equation goes; null when its owner does not exist.
EquationRef* EquationSlot(CGenParamHandler& engine, const equation_text_clss& entry)
{
    const auto owner = static_cast<size_t>(entry.owner);
    // A negative owner wraps to a huge number in the cast above, so it is turned away before that
    // number is used.
    if (entry.owner < 0) return nullptr;
    switch (entry.kind) {
    case EQK_DEFINE_VALUE:
        return owner < engine.data.members.size() ? &engine.data.members[owner].equation : nullptr;
    case EQK_REGISTER:
    case EQK_REGISTER_FIELD: {
        // Registers are held by pointer, so a position inside the array can still be empty;
        // parameters below get the same two tests.
        if (owner >= engine.data.registers.size() || !engine.data.registers[owner]) return nullptr;
        hw_reg_clss& reg = *engine.data.registers[owner];
        if (entry.kind == EQK_REGISTER) return &reg.equation;
        if (entry.sub < 0 || entry.sub >= hw_reg_clss::MAX_FIELDS || !reg.fields[entry.sub]) return nullptr;
        return &reg.fields[entry.sub]->equation;
    }
    case EQK_BOARD_OPTION:
        return owner < engine.boardOptions.size() ? &engine.boardOptions[owner].equation : nullptr;
    case EQK_ENABLE:
    case EQK_VALID:
    case EQK_PAGELINKS:
    case EQK_AUTOCORRECT: {
        if (owner >= engine.params.size() || !engine.params[owner]) return nullptr;
        CNewGenParam& param = *engine.params[owner];
        if (entry.kind == EQK_ENABLE) return PairSlot(param.enable);
        if (entry.kind == EQK_VALID) return PairSlot(param.valid);
        return PairSlot(entry.kind == EQK_PAGELINKS ? param.pagelinks : param.autocorrect);
    }
    case EQK_COMPAT_FILTER:
        return owner < engine.compatEntries.size() ? &engine.compatEntries[owner].filter : nullptr;
    default:
        return nullptr;
    }
}

}  // namespace

// Returns true on failure, and false also when nothing was queued. Queue order matters: an
// option's name resolves only once its own equation is stored, so it must come before the
// equations that use it.
bool CGenParamHandler::ParseAllEquations()
{
    if (data.equationQueue.empty()) return false;
    const int bench = BenchStart();
    bool failed = false;
    for (const equation_text_clss& entry : data.equationQueue) {
        // An entry without an owner is not parsed at all and counts as a failure.
        EquationRef* slot = EquationSlot(*this, entry);
        EquationRef equation = slot ? ParseEngineEquation(*this, entry) : nullptr;
        if (!equation) {
            failed = true;
            // The first failure ends the run: equations already stored stay, the rest are dropped
            // with the queue.
            break;
        }
        *slot = std::move(equation);
    }
    data.equationQueue.clear();
    BenchStop(bench, "CGenParamHandler::ParseAllEquations()");
    if (failed) {
        loadFailed = true;
        // A failed parse has already written its line and text. This general message serves an
        // entry without a slot, which wrote none.
        if (loadMessage.empty()) loadMessage = EngineString(kInternalLoadError);
    }
    // The standard timings read equation options, which only now have their equations.
    ComputeStdTimings();
    return failed;
}

bool LoadEngineInfofiles(CGenParamHandler& engine, const std::filesystem::path& folder,
                         const std::string& boardInfofile, const std::string& productSection)
{
    auto find = [&folder](const std::string& name) -> std::filesystem::path {
        // Joining an empty name to folder would give the folder itself, so the path stays empty.
        if (name.empty()) return {};
        const std::filesystem::path found = quillon::FindFileNoCase(folder, name);
        // A file that is not found keeps its expected path, which the failure message can then
        // name.
        return found.empty() ? folder / name : found;
    };
    engine.LoadInfofiles(find(COMMON_INFOFILE_NAME), find(boardInfofile), productSection, true);
    engine.ParseAllEquations();
    // Both calls report through loadFailed, so their return values, which differ in type, are not
    // needed.
    return !engine.loadFailed;
}
