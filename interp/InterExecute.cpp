// Executing one line: the command, its arguments, the call, the value, the
// printed results and the error report.
#include <ffi.h>

#include <cstring>
#include <new>

#include "interp/InterEngine.h"
#include "interp/InterNumbers.h"
#include "platform/Format.h"

namespace {

constexpr uint8_t kTokEnd = 30;
constexpr uint8_t kTokRBracket = 7;

// Value of an integer code: the word cut to the code's size.
int64_t CutToCode(uint8_t code, int32_t word)
{
    // The result is 64 bits wide so that an unsigned 32-bit value survives: a word of -1 gives
    // 4294967295 for TC_UDWORD, while 200 under TC_BYTE becomes -56. Codes without a case,
    // TC_DWORD among them, keep the word as it is.
    switch (code) {
    case TC_BYTE: return static_cast<int8_t>(word);
    case TC_UBYTE: return static_cast<uint8_t>(word);
    case TC_WORD: return static_cast<int16_t>(word);
    case TC_UWORD: return static_cast<uint16_t>(word);
    case TC_UDWORD:
    case TC_POINTER: return static_cast<uint32_t>(word);
    default: return word;
    }
}

// MarshalArg asks this before it cuts a value, so a number that does not fit is refused instead of
// wrapped: 300 for a TC_UBYTE fails, where the cut alone would leave 44. Codes without a case
// accept the full 32-bit range.
bool InRange(uint8_t code, int32_t v)
{
    switch (code) {
    case TC_BYTE: return v >= -128 && v <= 127;
    case TC_UBYTE:
    case TC_COLOR: return v >= 0 && v <= 255;
    case TC_WORD: return v >= -32768 && v <= 32767;
    case TC_UWORD: return v >= 0 && v <= 65535;
    default: return true;
    }
}

// The text of a value in the format of its code; `tail` is the blank that
// follows each entry of a collected output line.
std::string FormatValue(uint8_t code, int32_t word, double number, const char* text, const char* tail)
{
    std::string s;
    switch (code) {
    case TC_BYTE: s = quillon::Format("BYTE = %hd", static_cast<int8_t>(word)); break;
    case TC_UBYTE: s = quillon::Format("UBYTE = %hu", static_cast<uint8_t>(word)); break;
    case TC_WORD: s = quillon::Format("WORD = %d", static_cast<int16_t>(word)); break;
    case TC_UWORD: s = quillon::Format("UWORD = %u", static_cast<uint16_t>(word)); break;
    case TC_DWORD: s = quillon::Format("DWORD = %ld", word); break;
    case TC_UDWORD: s = quillon::Format("UDWORD = %lu", static_cast<uint32_t>(word)); break;
    case TC_DOUBLE: s = quillon::Format("DOUBLE = %f", number); break;
    case TC_POINTER: s = quillon::Format("POINTER = 0x%08X", static_cast<uint32_t>(word)); break;
    case TC_STRING: s = quillon::Format("STRING = %s", text); break;
    case TC_COLOR: s = quillon::Format("Color = %hu", static_cast<uint8_t>(word)); break;
    // A code without a format gives an empty string and no tail, so PrintResults writes no output
    // line if nothing printable was collected.
    default: return s;
    }
    return s + tail;
}

// An argument as the trace echo shows it.
std::string EchoValue(const InterArg& a)
{
    switch (a.code) {
    case TC_BYTE: return quillon::Format("%hd ", static_cast<int8_t>(a.word));
    case TC_UBYTE: return quillon::Format("%hu ", static_cast<uint8_t>(a.word));
    case TC_WORD: return quillon::Format("%d ", static_cast<int16_t>(a.word));
    case TC_UWORD: return quillon::Format("%u ", static_cast<uint16_t>(a.word));
    case TC_DWORD: return quillon::Format("%ld ", a.word);
    case TC_UDWORD: return quillon::Format("%lu ", static_cast<uint32_t>(a.word));
    case TC_DOUBLE: return quillon::Format("%f ", a.number);
    case TC_POINTER: return quillon::Format("0x%08X ", static_cast<uint32_t>(a.word));
    case TC_STRING:
    case TC_NAME: return quillon::Format("%s ", a.text);
    case TC_COLOR: return quillon::Format("%hd ", static_cast<int16_t>(a.word));
    // Blocks and conditions end up here and add nothing to the echo.
    default: return std::string();
    }
}

}  // namespace

// Runs one line in a lexer state of its own: ParseCommand fills the frame, CallCommand runs it,
// then come echo, results or the error report. It is re-entrant, because a command may run blocks
// or lists whose lines come back here; that is why the lexer, the expected class, the expansion
// flag and the row stack are saved first and put back on the way out. The caller's frame is reset,
// so it must not hold anything still needed.
double CInterEngine::ExecuteLocked(InterCallFrame& frame, std::string_view text, bool frontEnd)
{
    if (!Ok())
        return 0;
    // Only the outermost line clears the flag. While an error unwinds through nested lines, the
    // innermost one reports it and the outer ones stay quiet.
    if (m_depth == 0)
        m_errorReported = false;
    // Asked before the command runs, since a command such as CmdReturn can pop the input frame and
    // change the answer.
    bool fromScript = !frontEnd && InScript();
    bool savedFrontEnd = m_frontEndLine;
    m_frontEndLine = frontEnd;
    LexState lex;
    lex.line = std::string(text);
    LexState* outerLex = m_lex;
    uint8_t outerExpected = m_expected;
    bool outerExpand = m_expand;
    size_t rows = m_rowStack.size();
    m_lex = &lex;
    m_expected = VC_UNKNOWN;
    m_expand = true;
    ++m_depth;
    Value value;
    try {
        frame.Reset();
        bool unparsed = false;
        NextToken();
        // At the top level `unparsed` stays false; ParseCommand sets it just for nested commands.
        ParseCommand(frame, false, unparsed);
        if (Ok())
            value = CallCommand(frame, kTokEnd);
    } catch (const std::bad_alloc&) {
        Fail(IS_MEMORY);
    }
    if (Ok()) {
        // The echo still uses the old verbose and trace settings; the pending ones are taken over
        // below, once this line has succeeded.
        EchoLine(frame, text);
        if (!m_silence)
            PrintResults(frame);
        // In trace mode each successful script line waits for a key before the next one starts.
        if (m_trace && fromScript)
            ReadKey();
        m_verbose = m_verbosePending;
        m_trace = m_tracePending;
    } else if (Status() != IS_BREAK && !m_errorReported) {
        PrintError(text, fromScript);
        m_errorReported = true;
    }
    --m_depth;
    // ParseCommand pushes rows and does not pop them, so the stack is cut back to its size at
    // entry.
    m_rowStack.resize(rows);
    m_lex = outerLex;
    m_expected = outerExpected;
    m_expand = outerExpand;
    m_frontEndLine = savedFrontEnd;
    return value.number;
}

// Finds the value class a command will deliver before it is called. An index other than
// kInterReturnResult counts output parameters only, from 0: with parameters DWORD, OUT_DWORD,
// OUT_DWORD, index 1 means the third parameter. An index past the last output fails with
// IS_RETURN_INDEX.
uint8_t CInterEngine::CommandValueClass(const InterCommand& row, uint8_t returnIndex)
{
    if (returnIndex == kInterReturnResult)
        return InterValueClassOf(row.result);
    int index = 0;
    for (uint8_t code : row.params) {
        if (!InterIsOutputCode(code))
            continue;
        if (index++ == returnIndex)
            return InterValueClassOf(code);
    }
    Fail(IS_RETURN_INDEX);
    return VC_NONE;
}

// Reads an optional leading integer, the command name and, for CK_ARGUMENTS rows, the arguments.
// The integer picks which output becomes the value of the call. Nothing is executed here;
// CallCommand does that, and ExecuteLocked calls it only if parsing left the status good.
void CInterEngine::ParseCommand(InterCallFrame& frame, bool nested, bool& unparsed)
{
    Token& t = Tok();
    if (t.cls == 1) {
        // The index is stored in 8 bits, so 256 is refused rather than cut to 0.
        if (t.integer > 255) {
            Fail(IS_PARAM_RANGE);
            return;
        }
        frame.returnIndex = static_cast<uint8_t>(t.integer);
        NextToken();
    }
    // `t` refers to the lexer's current token, so after NextToken it already shows the one behind
    // the index.
    if (!Ok())
        return;
    if (t.cls != 0) {
        Fail(IS_UNRECOGNIZED);
        return;
    }
    const InterCommand* row = LookupCommand(t.text);
    if (!Ok())
        return;
    // A name that is no command is taken for a command list, but only at the top level, as a list
    // cannot stand as an argument. Whether the list exists is found out later, in RunCommandList.
    if (!row) {
        if (nested) {
            Fail(IS_PARAM_TYPE);
            return;
        }
        frame.listName = t.text;
        frame.row = &m_listRow;
        bool expand = m_expand;
        m_expand = false;
        NextToken();
        m_expand = expand;
        return;
    }
    frame.row = row;
    m_rowStack.push_back(row);
    // Raw commands keep the rest of the line unread here, because CallCommand needs the lexer
    // position right behind the name.
    if (row->kind != CK_ARGUMENTS) {
        if (nested)
            Fail(IS_PARAM_TYPE);
        return;
    }
    uint8_t cls = CommandValueClass(*row, frame.returnIndex);
    if (!Ok())
        return;
    // A nested command of the wrong class is a hard error where a number is expected. For other
    // classes `unparsed` tells the caller, without setting a status, that the arguments were not
    // read.
    if (nested && m_expected != VC_UNKNOWN && cls != m_expected) {
        if (m_expected == VC_NUMERIC)
            Fail(IS_PARAM_TYPE);
        else
            unparsed = true;
        return;
    }
    NextToken();
    MarshalArgs(frame);
    // Set after the arguments, so the class left for the caller is that of this command and not of
    // its last argument.
    m_expected = cls;
}

void CInterEngine::MarshalArgs(InterCallFrame& frame)
{
    frame.args.reserve(frame.row->params.size());
    for (uint8_t code : frame.row->params) {
        if (!Ok())
            return;
        // A double takes two of the kInterArgWords argument words, any other parameter one. The
        // sum is checked before the argument is read, so a row that is too wide fails with
        // IS_PARAM_DEFINITION.
        int words = code == TC_DOUBLE ? 2 : 1;
        if (frame.words + words > kInterArgWords) {
            Fail(IS_PARAM_DEFINITION);
            return;
        }
        frame.words += words;
        MarshalArg(frame, code);
    }
}

void CInterEngine::MarshalArg(InterCallFrame& frame, uint8_t code)
{
    frame.args.emplace_back();
    InterArg& arg = frame.args.back();
    arg.code = code;
    // An output parameter takes no text from the line; it only reserves the next slot of
    // frame.out.
    if (InterIsOutputCode(code)) {
        arg.slot = frame.outputs++;
        return;
    }
    switch (code) {
    case TC_DOUBLE: {
        Value v = EvalArgument(VC_NUMERIC, true);
        arg.number = v.number;
        return;
    }
    case TC_STRING:
    case TC_NAME:
        arg.text = EvalArgument(code == TC_STRING ? VC_STRING : VC_NAME).text;
        return;
    case TC_BLOCK:
        ReadBlock(arg);
        return;
    case TC_CONDITION:
        ReadCondition(arg);
        return;
    default:
        break;
    }
    if (!InterIsIntegerCode(code) && code != TC_COLOR) {
        Fail(IS_TYPE_UNDEFINED);
        return;
    }
    Value v = EvalArgument(VC_NUMERIC);
    if (!Ok())
        return;
    if (!InRange(code, v.integer)) {
        Fail(IS_PARAM_RANGE);
        return;
    }
    // `word` holds the 32-bit pattern and `number` the value by type: -1 for a TC_UDWORD gives
    // word -1 and number 4294967295.
    arg.word = static_cast<int32_t>(CutToCode(code, v.integer));
    arg.number = static_cast<double>(CutToCode(code, v.integer));
    // A colour read from the line also takes an output slot, preloaded with its own value. Slot
    // numbers can therefore run ahead of the count of output parameters.
    if (code == TC_COLOR) {
        arg.slot = frame.outputs++;
        frame.out[static_cast<size_t>(arg.slot)] = static_cast<uint64_t>(arg.word);
    }
}

// Runs a parsed command by the kind of its row and returns its value, or an empty Value if the
// status has gone bad. `endToken` is the token class that must follow the last argument.
CInterEngine::Value CInterEngine::CallCommand(InterCallFrame& frame, uint8_t endToken)
{
    const InterCommand& row = *frame.row;
    switch (row.kind) {
    case CK_ARGUMENTS:
        // Checked before the call, so a line with surplus arguments has no effect at all.
        if (Tok().cls != endToken) {
            Fail(IS_PARAM_COUNT);
            return {};
        }
        if (row.handler)
            (this->*row.handler)(frame);
        else
            CallLibrary(frame);
        break;
    case CK_RAW:
        if (!row.params.empty() && row.params[0] == TC_STRING) {
            // The text behind the name goes to the handler as one string, uninterpreted. The
            // position is limited to the line's length because substr throws beyond it.
            std::string rest = Lex().line.substr(std::min(Lex().pos, Lex().line.size()));
            Lex().pos = Lex().line.size();
            Tok().cls = kTokEnd;
            frame.args.emplace_back();
            frame.args.back().code = TC_STRING;
            frame.args.back().text = Keep(rest);
        } else {
            // Other raw commands get the first token ready and evaluate their arguments
            // themselves, as CmdExecCl does.
            NextToken();
        }
        (this->*row.handler)(frame);
        break;
    case CK_LIST:
        RunCommandList(frame.listName);
        // The name was neither a command nor a list, so the user is told that it is not
        // recognized.
        if (Status() == IS_LIST_MISSING)
            m_status = IS_UNRECOGNIZED;
        break;
    default:
        Fail(IS_BAD_KIND);
    }
    if (!Ok())
        return {};
    return ResultValue(frame);
}

// Maps the index-th output parameter to its slot and base type code, or returns -1 if there are
// fewer outputs. The slot comes from the argument, since it need not equal the index.
int CInterEngine::OutputSlot(const InterCallFrame& frame, int index, uint8_t& code) const
{
    int n = 0;
    for (const InterArg& a : frame.args) {
        if (!InterIsOutputCode(a.code))
            continue;
        if (n++ == index) {
            code = InterOutputBaseCode(a.code);
            return a.slot;
        }
    }
    return -1;
}

CInterEngine::Value CInterEngine::SlotValue(const InterCallFrame& frame, uint8_t code, int slot)
{
    Value v;
    v.present = true;
    v.cls = InterValueClassOf(code);
    uint64_t raw = frame.out[static_cast<size_t>(slot)];
    if (code == TC_STRING) {
        // A string slot holds a pointer to the text; a null one gives a present value with null
        // text.
        const char* text = reinterpret_cast<const char*>(static_cast<uintptr_t>(raw));
        v.text = text ? Keep(text) : nullptr;
        return v;
    }
    int32_t word;
    // Library functions get the slot's address for a TC_OUT_DWORD and write 32 bits at its start,
    // so only the first four of its eight bytes are taken.
    std::memcpy(&word, &raw, sizeof word);
    v.integer = static_cast<int32_t>(CutToCode(code, word));
    v.number = static_cast<double>(CutToCode(code, word));
    return v;
}

CInterEngine::Value CInterEngine::ResultValue(const InterCallFrame& frame)
{
    if (frame.returnIndex != kInterReturnResult) {
        uint8_t code = TC_NONE;
        int slot = OutputSlot(frame, frame.returnIndex, code);
        if (slot < 0) {
            Fail(IS_RETURN_INDEX);
            return {};
        }
        return SlotValue(frame, code, slot);
    }
    Value v;
    uint8_t code = frame.ResultCode();
    v.cls = InterValueClassOf(code);
    v.present = code != TC_NONE;
    switch (code) {
    case TC_NONE:
        break;
    case TC_DOUBLE:
        v.number = frame.result;
        v.integer = InterTruncate(frame.result);
        break;
    case TC_STRING:
        v.text = frame.resultText;
        break;
    default:
        if (!InterIsIntegerCode(code)) {
            Fail(IS_TYPE_UNDEFINED);
            return {};
        }
        // The result is truncated to an integer and then cut to the declared type: -1 from a
        // TC_UWORD command is delivered as 65535.
        v.integer = static_cast<int32_t>(CutToCode(code, InterTruncate(frame.result)));
        v.number = static_cast<double>(CutToCode(code, InterTruncate(frame.result)));
    }
    return v;
}

void CInterEngine::EchoLine(const InterCallFrame& frame, std::string_view text)
{
    if (m_frontEndLine || !InScript() || !(m_verbose || m_trace))
        return;
    m_console.Write(std::string(text) + "\n");
    // With verbose and trace both on, a second line shows the command with its evaluated
    // arguments. Raw commands and lists have none in that form, so their text is repeated.
    if (!(m_verbose && m_trace))
        return;
    if (!frame.row || frame.row->kind != CK_ARGUMENTS) {
        m_console.Write(std::string(text) + "\n");
        return;
    }
    std::string echo = frame.row->name + " ";
    for (const InterArg& a : frame.args)
        if (!InterIsOutputCode(a.code))
            echo += EchoValue(a);
    m_console.Write(echo + "\n");
}

void CInterEngine::PrintResults(const InterCallFrame& frame)
{
    if (!frame.row || frame.row->kind != CK_ARGUMENTS)
        return;
    if (frame.returnIndex != kInterReturnResult) {
        uint8_t code = TC_NONE;
        int slot = OutputSlot(frame, frame.returnIndex, code);
        // The slot is not checked here: ResultValue has already failed the line if the index names
        // no output, and results are printed only for good lines.
        Value v = SlotValue(frame, code, slot);
        m_console.Write("Return " + FormatValue(code, v.integer, v.number, v.text, "") + "\n");
        return;
    }
    uint8_t code = frame.ResultCode();
    if (code != TC_NONE) {
        Value v = ResultValue(frame);
        int32_t word = code == TC_DOUBLE ? 0 : v.integer;
        m_console.Write("Return " + FormatValue(code, word, v.number, v.text, "") + "\n");
    }
    std::string outputs;
    for (int i = 0;; ++i) {
        uint8_t outCode = TC_NONE;
        int slot = OutputSlot(frame, i, outCode);
        if (slot < 0)
            break;
        Value v = SlotValue(frame, outCode, slot);
        // All outputs share one line; two DWORD outputs of 5 and 7 print as "Return DWORD = 5
        // DWORD = 7 ".
        outputs += FormatValue(outCode, v.integer, v.number, v.text, " ");
    }
    if (!outputs.empty())
        m_console.Write("Return " + outputs + "\n");
}

void CInterEngine::PrintError(std::string_view line, bool fromScript)
{
    int16_t code = Status();
    bool known = InterIsKnownError(code);
    m_console.Write(quillon::Format("-- %s (%d) --\n", InterErrorMessage(code), known ? code : 0));
    if (fromScript)
        m_console.Write(quillon::Format("Break at %s\n", line));
    // The test relies on the numeric order of the status constants, so a new code placed between
    // these two also brings up the help text.
    bool withHelp = (code >= IS_PARAM_COUNT && code <= IS_DIVIDE_BY_ZERO) || code == IS_PARAM_DEFINITION;
    if (withHelp && m_errorRow && m_errorRow->kind != CK_LIST)
        ShowHelp(*m_errorRow);
}

// Calls a row without a handler through libffi, building the argument list from the row's
// parameter codes. libffi wants the address of each value, so the values sit in vectors sized up
// front; growing one would move them and leave `values` pointing at freed memory.
void CInterEngine::CallLibrary(InterCallFrame& f)
{
    const InterCommand& row = *f.row;
    size_t n = row.params.size();
    std::vector<ffi_type*> types(n);
    std::vector<void*> values(n);
    std::vector<int32_t> ints(n);
    std::vector<int16_t> shorts(n);
    std::vector<void*> pointers(n);
    for (size_t i = 0; i < n; ++i) {
        const InterArg& a = f.args[i];
        switch (row.params[i]) {
        case TC_WORD:
            shorts[i] = static_cast<int16_t>(a.word);
            types[i] = &ffi_type_sint16;
            values[i] = &shorts[i];
            break;
        case TC_DOUBLE:
            types[i] = &ffi_type_double;
            values[i] = const_cast<double*>(&a.number);
            break;
        case TC_POINTER:
            // The user's 32-bit interpreter address is turned into a real pointer; if that fails,
            // the function is not called.
            if (!ResolvePointer(a.word, pointers[i]))
                return;
            types[i] = &ffi_type_pointer;
            values[i] = &pointers[i];
            break;
        case TC_STRING:
            pointers[i] = const_cast<char*>(a.text);
            types[i] = &ffi_type_pointer;
            values[i] = &pointers[i];
            break;
        case TC_OUT_DWORD:
            // The function receives the slot's address, and SlotValue later reads what it stored
            // there.
            pointers[i] = &f.out[static_cast<size_t>(a.slot)];
            types[i] = &ffi_type_pointer;
            values[i] = &pointers[i];
            break;
        default:
            ints[i] = a.word;
            types[i] = &ffi_type_sint32;
            values[i] = &ints[i];
        }
    }
    ffi_type* resultType = row.result == TC_POINTER  ? &ffi_type_pointer
                           : row.result == TC_NONE ? &ffi_type_void
                                                   : &ffi_type_sint32;
    ffi_cif cif;
    if (ffi_prep_cif(&cif, FFI_DEFAULT_ABI, static_cast<unsigned>(n), resultType, types.data()) != FFI_OK) {
        Fail(IS_PARAM_DEFINITION);
        return;
    }
    union {
        // libffi widens small integer results to a full ffi_arg, so the buffer must be at least
        // that large even for a 32-bit result.
        ffi_arg integer;
        void* pointer;
    } result{};
    ffi_call(&cif, row.function, &result, values.data());
    if (row.result == TC_POINTER)
        f.result = static_cast<int32_t>(m_addresses.Register(result.pointer, 0, CInterAddressSpace::Kind::Opaque));
    else if (row.result != TC_NONE)
        f.result = static_cast<int32_t>(result.integer);
}
