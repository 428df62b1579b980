// The built-in commands of console input and output, host variables,
// strings, timers, echo switches, operating-system commands, help and
// listings.
#include <charconv>
#include <cstring>
#include <fstream>
#include <thread>

#include "interp/InterEngine.h"
#include "interp/InterNumbers.h"
#include "interp/InterText.h"
#include "platform/Format.h"

namespace {

// Longest text, in characters, that CmdInStr collects and CmdAddStr builds, and the largest count
// CmdLeftStr, CmdRightStr and CmdMidStr accept.
constexpr size_t kStringMax = 1024;
constexpr int kCellWidth = 27;
constexpr int kLastListingRow = 22;  // 0-based: row 23 is the last before a key wait

// Tests fixed characters, so the answer does not depend on the locale and a char with a negative
// value needs no cast, as std::isspace would.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The text as the C library's strtol with base 0 reads it, clamped to 32 bits.
int32_t TextToNumber(const char* text)
{
    if (!text)
        return 0;
    while (IsSpace(*text))
        ++text;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    // The prefix is looked for after the sign, so "-0x10" gives -16. A leading 0 alone means
    // octal: "010" gives 8, and "08" gives 0 because reading stops at the 8.
    int base = 10;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text += 2;
    } else if (text[0] == '0') {
        base = 8;
    }
    uint64_t value = 0;
    const char* end = text + std::strlen(text);
    auto r = std::from_chars(text, end, value, base);
    // from_chars leaves value untouched on overflow, which would read as 0. The largest value
    // makes the clamps below yield INT32_MIN or INT32_MAX instead.
    if (r.ec == std::errc::result_out_of_range)
        value = UINT64_MAX;
    // The negation is done unsigned, so a magnitude of exactly 0x80000000 becomes INT32_MIN
    // without a signed overflow.
    if (negative)
        return value > 0x80000000ull ? INT32_MIN : static_cast<int32_t>(0 - static_cast<uint32_t>(value));
    return value > 0x7FFFFFFFull ? INT32_MAX : static_cast<int32_t>(value);
}

// Radix 10 prints the sign; the others print the 32-bit pattern as unsigned, so -1 in radix 16 is
// "ffffffff". A radix outside 2 to 36 falls back to 10.
std::string NumberToText(int32_t value, int radix)
{
    if (radix < 2 || radix > 36)
        radix = 10;
    if (radix == 10)
        return quillon::Format("%d", value);
    uint32_t u = static_cast<uint32_t>(value);
    std::string digits;
    // Digits come out lowest first and are put in front: 255 in radix 16 gives f, then f again,
    // hence "ff". Testing at the end makes 0 print as "0" rather than as nothing.
    do {
        digits.insert(digits.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[u % static_cast<uint32_t>(radix)]);
        u /= static_cast<uint32_t>(radix);
    } while (u != 0);
    return digits;
}

// Returns the difference of the first unequal lowercase characters, not just -1, 0 or 1; callers
// should rely on the sign. Null counts as an empty text, and a text that is a prefix of the other
// sorts first.
int CompareNoCase(const char* a, const char* b)
{
    a = a ? a : "";
    b = b ? b : "";
    for (;; ++a, ++b) {
        int ca = quillon::LowerAscii(*a), cb = quillon::LowerAscii(*b);
        if (ca != cb || ca == 0)
            return ca - cb;
    }
}

}  // namespace

// Stores the pointer Keep returns, not one into the argument: callers pass temporaries that are
// gone once this call's statement ends.
void CInterEngine::SetResultText(InterCallFrame& f, const std::string& text)
{
    f.resultText = Keep(text);
}

// --- Console -------------------------------------------------------------

void CInterEngine::CmdClearHost(InterCallFrame&)
{
    m_console.Clear();
}

// Ends the text with a newline, and a missing text still gives an empty line; CmdEchoLn writes the
// text alone and nothing when it is missing.
void CInterEngine::CmdEcho(InterCallFrame& f)
{
    m_console.Write(std::string(f.Text(0) ? f.Text(0) : "") + "\n");
}

void CInterEngine::CmdEchoLn(InterCallFrame& f)
{
    if (f.Text(0))
        m_console.Write(f.Text(0));
}

// Positions are 1-based for the script and 0-based for the console. A coordinate out of range
// keeps its current value, so passing 0 as the column moves the row only.
void CInterEngine::CmdSetEchoPos(InterCallFrame& f)
{
    int column, row;
    m_console.WhereXY(column, row);
    int32_t c = f.Int(0), r = f.Int(1);
    if (c >= 1 && c <= kInterConsoleColumns)
        column = c - 1;
    if (r >= 1 && r <= kInterConsoleRows)
        row = r - 1;
    m_console.GotoXY(column, row);
}

// Hands back the 1-based position that CmdSetEchoPos accepts. Each value goes to the output slot
// its argument names, not to the argument's own index.
void CInterEngine::CmdGetEchoPos(InterCallFrame& f)
{
    int column, row;
    m_console.WhereXY(column, row);
    f.out[static_cast<size_t>(f.args[0].slot)] = static_cast<uint64_t>(column + 1);
    f.out[static_cast<size_t>(f.args[1].slot)] = static_cast<uint64_t>(row + 1);
}

void CInterEngine::CmdKeyHit(InterCallFrame& f)
{
    // GetKey is called only after KeyHit has reported a key; without a console or a waiting key
    // the result is 0.
    f.result = m_console.Exists() && m_console.KeyHit() ? m_console.GetKey() : 0;
}

void CInterEngine::CmdInKey(InterCallFrame& f)
{
    f.result = ReadKey();
}

void CInterEngine::CmdPause(InterCallFrame& f)
{
    m_console.Write(std::string(f.Text(0) ? f.Text(0) : "Strike any key to continue...") + "\n");
    ReadKey();
}

// Reads a line with echo and stores it in the named host string. Enter or key code 0 ends the
// input, Esc empties the line and starts over, and keys past the length limit are dropped without
// echo.
void CInterEngine::CmdInStr(InterCallFrame& f)
{
    if (!f.Text(0)) {
        Fail(IS_PARAM_COUNT);
        return;
    }
    std::string text;
    for (;;) {
        int key = ReadKey();
        // A failure during the wait leaves before SetHostString, so the variable keeps its former
        // value.
        if (!Ok())
            return;
        if (key == 0 || key == kInterKeyEnter)
            break;
        if (key == kInterKeyBackspace) {
            if (!text.empty()) {
                text.pop_back();
                m_console.Write("\b");
            }
        } else if (key == kInterKeyEsc) {
            // One backspace for each collected character takes back exactly what was echoed,
            // leaving anything written before the input in place.
            m_console.Write(std::string(text.size(), '\b'));
            text.clear();
        } else if (key < 256 && text.size() < kStringMax) {
            text += static_cast<char>(key);
            m_console.Write(std::string(1, static_cast<char>(key)));
        }
    }
    SetHostString(f.Text(0), std::move(text));
}

// --- Host variables --------------------------------------------------------------

void CInterEngine::CmdSetNbr(InterCallFrame& f)
{
    if (!f.Text(0)) {
        Fail(IS_PARAM_COUNT);
        return;
    }
    m_numbers.Obtain(f.Text(0)) = f.Int(1);
}

void CInterEngine::CmdGetNbr(InterCallFrame& f)
{
    if (!f.Text(0)) {
        Fail(IS_PARAM_COUNT);
        return;
    }
    int32_t* value = m_numbers.Find(f.Text(0));
    // An unknown name reads as 0, so the script cannot tell it from a variable holding 0.
    f.result = value ? *value : 0;
}

void CInterEngine::CmdClearNbr(InterCallFrame& f)
{
    if (f.Text(0))
        m_numbers.Remove(f.Text(0));
    else
        m_numbers.Clear();
}

// Withdraws the address that CmdGetStrPtr registered for the text. It must run before the text is
// replaced or its entry removed, or the address space would still lead to freed characters.
void CInterEngine::ForgetHostString(HostString& entry)
{
    if (entry.address)
        m_addresses.Unregister(entry.address);
    entry.address = 0;
}

// Takes the text by value, so the new text is already a copy when the old string is destroyed.
void CInterEngine::SetHostString(std::string_view name, std::string text)
{
    HostString& entry = m_strings.Obtain(name);
    ForgetHostString(entry);
    // The string has its own heap object so that its characters stay put even if the table moves
    // the entry; a short std::string may hold them inside itself, and a registered address points
    // at them.
    entry.text = std::make_unique<std::string>(std::move(text));
}

void CInterEngine::CmdSetStr(InterCallFrame& f)
{
    if (!f.Text(0) || !f.Text(1)) {
        Fail(IS_PARAM_COUNT);
        return;
    }
    SetHostString(f.Text(0), f.Text(1));
}

void CInterEngine::CmdGetStr(InterCallFrame& f)
{
    if (!f.Text(0)) {
        Fail(IS_PARAM_COUNT);
        return;
    }
    HostString* entry = m_strings.Find(f.Text(0));
    f.resultText = entry ? Keep(*entry->text) : nullptr;
}

// Registers the text on first request and hands out the same address afterwards. The address holds
// until the variable is set again or cleared; an unknown name gives 0.
void CInterEngine::CmdGetStrPtr(InterCallFrame& f)
{
    if (!f.Text(0)) {
        Fail(IS_PARAM_COUNT);
        return;
    }
    HostString* entry = m_strings.Find(f.Text(0));
    // The size includes the terminating zero, so "abc" registers 4 bytes.
    if (entry && !entry->address)
        entry->address = m_addresses.Register(entry->text->data(), entry->text->size() + 1,
                                              CInterAddressSpace::Kind::Memory);
    f.result = entry ? static_cast<int32_t>(entry->address) : 0;
}

void CInterEngine::CmdClearStr(InterCallFrame& f)
{
    if (f.Text(0)) {
        if (HostString* entry = m_strings.Find(f.Text(0)))
            ForgetHostString(*entry);
        m_strings.Remove(f.Text(0));
        return;
    }
    // The addresses are withdrawn first, while the entries that hold them still exist.
    m_strings.ForEach([&](const std::string&, HostString& entry) { ForgetHostString(entry); });
    m_strings.Clear();
}

// The block is owned by m_arrayMemory under its address, while m_arrays maps the name to that
// address only. The memory starts zeroed.
void CInterEngine::CmdAllocArray(InterCallFrame& f)
{
    if (!f.Text(0)) {
        Fail(IS_PARAM_COUNT);
        return;
    }
    // Only the low 16 bits count: 70000 becomes 4464 bytes. Size 0 still allocates one byte, but
    // the registered length stays 0.
    size_t size = static_cast<uint16_t>(f.Int(1));
    auto memory = std::make_unique<uint8_t[]>(std::max<size_t>(size, 1));
    uint32_t address = m_addresses.Register(memory.get(), size, CInterAddressSpace::Kind::Memory);
    if (!address) {
        Fail(IS_MEMORY);
        return;
    }
    m_arrayMemory[address] = std::move(memory);
    m_arrays.Obtain(f.Text(0)) = address;
}

// Binds the name to an address given by the script without taking ownership of any memory; the
// address is checked when an element is used.
void CInterEngine::CmdSetArray(InterCallFrame& f)
{
    if (!f.Text(0)) {
        Fail(IS_PARAM_COUNT);
        return;
    }
    m_arrays.Obtain(f.Text(0)) = static_cast<uint32_t>(f.Int(1));
}

void CInterEngine::CmdGetArray(InterCallFrame& f)
{
    if (!f.Text(0)) {
        Fail(IS_PARAM_COUNT);
        return;
    }
    uint32_t* address = m_arrays.Find(f.Text(0));
    f.result = address ? static_cast<int32_t>(*address) : 0;
}

void CInterEngine::CmdFreeArray(InterCallFrame& f)
{
    if (!f.Text(0)) {
        Fail(IS_PARAM_COUNT);
        return;
    }
    uint32_t* address = m_arrays.Find(f.Text(0));
    if (!address)
        return;
    // Only blocks made by CmdAllocArray are in m_arrayMemory. For a name bound to another address
    // by CmdSetArray, just the name is removed.
    auto owned = m_arrayMemory.find(*address);
    if (owned != m_arrayMemory.end()) {
        m_addresses.Unregister(*address);
        m_arrayMemory.erase(owned);
    }
    m_arrays.Remove(f.Text(0));
}

// Removes names only. The blocks stay owned by m_arrayMemory and registered, unlike with
// CmdFreeArray.
void CInterEngine::CmdClearArray(InterCallFrame& f)
{
    if (f.Text(0))
        m_arrays.Remove(f.Text(0));
    else
        m_arrays.Clear();
}

void CInterEngine::CmdClearAll(InterCallFrame&)
{
    m_numbers.Clear();
    m_strings.ForEach([&](const std::string&, HostString& entry) { ForgetHostString(entry); });
    m_strings.Clear();
    m_arrays.Clear();
}

// The element at the index of the named array: null for a missing array;
// false (status 41) when the element lies outside the array's memory.
bool CInterEngine::ArrayElement(InterCallFrame& f, size_t size, void*& element)
{
    element = nullptr;
    if (!f.Text(0)) {
        Fail(IS_PARAM_COUNT);
        return false;
    }
    uint32_t* address = m_arrays.Find(f.Text(0));
    if (!address)
        return true;
    // The index is cut to 16 bits and counts elements, not bytes: index 3 of a 4-byte type lies 12
    // bytes in. An index of -1 becomes 65535.
    uint32_t at = *address + static_cast<uint32_t>(static_cast<uint16_t>(f.Int(1))) * static_cast<uint32_t>(size);
    CInterAddressSpace::Hit hit;
    // The whole element must fit: in a 10-byte array, index 2 of a 4-byte type starts at byte 8
    // with 2 bytes left and fails.
    if (!m_addresses.Resolve(at, hit) || hit.kind != CInterAddressSpace::Kind::Memory || hit.available < size) {
        Fail(IS_PARAM_RANGE);
        return false;
    }
    element = hit.real;
    return true;
}

namespace {

// Copies bytes instead of casting the pointer, since a script address need not be aligned for T. A
// null element, meaning a missing array, reads as 0.
template <class T>
T ReadElement(const void* element)
{
    T value{};
    if (element)
        std::memcpy(&value, element, sizeof value);
    return value;
}

}  // namespace

// T alone decides the element's width. Writing to a missing array does nothing and sets no failure
// status.
template <class T>
void CInterEngine::SetArrayElement(InterCallFrame& f, T value)
{
    void* e;
    if (ArrayElement(f, sizeof(T), e) && e)
        std::memcpy(e, &value, sizeof value);
}

template <class T>
void CInterEngine::GetArrayElement(InterCallFrame& f)
{
    void* e;
    if (ArrayElement(f, sizeof(T), e))
        f.result = static_cast<double>(ReadElement<T>(e));
}

void CInterEngine::CmdSetChrArray(InterCallFrame& f)
{
    SetArrayElement(f, static_cast<uint8_t>(f.Int(2)));
}

// Characters read back unsigned: a stored -1 returns 255. CmdGetShortArray reads signed, so there
// 40000 returns -25536.
void CInterEngine::CmdGetChrArray(InterCallFrame& f)
{
    GetArrayElement<uint8_t>(f);
}

void CInterEngine::CmdSetShortArray(InterCallFrame& f)
{
    SetArrayElement(f, static_cast<int16_t>(f.Int(2)));
}

void CInterEngine::CmdGetShortArray(InterCallFrame& f)
{
    GetArrayElement<int16_t>(f);
}

void CInterEngine::CmdSetNbrArray(InterCallFrame& f)
{
    // Stored unsigned but read back as int32_t by CmdGetNbrArray; the 32 bits are the same, so
    // negative numbers survive.
    SetArrayElement(f, static_cast<uint32_t>(f.Int(2)));
}

void CInterEngine::CmdGetNbrArray(InterCallFrame& f)
{
    GetArrayElement<int32_t>(f);
}

void CInterEngine::CmdSetDbArray(InterCallFrame& f)
{
    SetArrayElement(f, f.Number(2));
}

void CInterEngine::CmdGetDbArray(InterCallFrame& f)
{
    GetArrayElement<double>(f);
}

// --- Strings ----------------------------------------------------------------

void CInterEngine::CmdAddStr(InterCallFrame& f)
{
    const char* a = f.Text(0);
    const char* b = f.Text(1);
    // The limit applies to the joined length, so 1000 and 24 characters still pass. A missing text
    // fails with the same status.
    if (!a || !b || std::strlen(a) + std::strlen(b) > kStringMax) {
        Fail(IS_STRING_LENGTH);
        return;
    }
    SetResultText(f, std::string(a) + b);
}

void CInterEngine::CmdCmpStr(InterCallFrame& f)
{
    f.result = CompareNoCase(f.Text(0), f.Text(1));
}

void CInterEngine::CmdLenStr(InterCallFrame& f)
{
    if (!f.Text(0)) {
        Fail(IS_STRING_LENGTH);
        return;
    }
    f.result = static_cast<double>(std::strlen(f.Text(0)));
}

void CInterEngine::CmdLeftStr(InterCallFrame& f)
{
    // A negative count turns into a large 16-bit value and fails the limit test. A count beyond
    // the text's end, but within the limit, returns the whole text.
    size_t n = static_cast<uint16_t>(f.Int(1));
    if (!f.Text(0) || n > kStringMax) {
        Fail(IS_STRING_LENGTH);
        return;
    }
    SetResultText(f, std::string(f.Text(0)).substr(0, n));
}

void CInterEngine::CmdRightStr(InterCallFrame& f)
{
    size_t n = static_cast<uint16_t>(f.Int(1));
    if (!f.Text(0) || n > kStringMax) {
        Fail(IS_STRING_LENGTH);
        return;
    }
    std::string text = f.Text(0);
    // With "abcdef" and 2 this starts at offset 4 and gives "ef"; a count larger than the text
    // starts at 0 and gives all of it.
    SetResultText(f, text.substr(text.size() > n ? text.size() - n : 0));
}

// The start is 1-based: "abcdef" with start 2 and count 3 gives "bcd". Start 0 is a range failure,
// while a start past the end returns without setting a result text or a failure.
void CInterEngine::CmdMidStr(InterCallFrame& f)
{
    size_t start = static_cast<uint16_t>(f.Int(1));
    size_t n = static_cast<uint16_t>(f.Int(2));
    if (!f.Text(0) || n > kStringMax) {
        Fail(IS_STRING_LENGTH);
        return;
    }
    if (start == 0) {
        Fail(IS_PARAM_RANGE);
        return;
    }
    std::string text = f.Text(0);
    if (start > text.size())
        return;
    SetResultText(f, text.substr(start - 1, n));
}

void CInterEngine::CmdStrToNbr(InterCallFrame& f)
{
    f.result = TextToNumber(f.Text(0));
}

void CInterEngine::CmdStrToDbl(InterCallFrame& f)
{
    const char* text = f.Text(0) ? f.Text(0) : "";
    // from_chars accepts neither leading blanks nor a plus sign, so both are skipped here. Text
    // without a number leaves the value at 0.
    while (IsSpace(*text))
        ++text;
    if (*text == '+')
        ++text;
    double value = 0;
    std::from_chars(text, text + std::strlen(text), value);
    f.result = value;
}

void CInterEngine::CmdNbrToStr(InterCallFrame& f)
{
    SetResultText(f, NumberToText(f.Int(0), f.Int(1)));
}

void CInterEngine::CmdDblToStr(InterCallFrame& f)
{
    // The second argument is the number of significant digits, not decimals: 3.14159 with 3 gives
    // "3.14". It is passed first because the star in the format takes it before the value.
    SetResultText(f, quillon::Format("%.*g", f.Int(1), f.Number(0)));
}

void CInterEngine::CmdAbs(InterCallFrame& f)
{
    int32_t v = f.Int(0);
    // Negating as unsigned avoids signed overflow; INT32_MIN has no positive counterpart and comes
    // back unchanged.
    f.result = v < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(v)) : v;
}

void CInterEngine::CmdRand(InterCallFrame& f)
{
    // A linear congruential step that depends on the seed alone, so equal seeds repeat the same
    // sequence. Seed 1 becomes 2745024, whose bits from 16 up give 41; results range from 0 to
    // 32767.
    m_randSeed = m_randSeed * 214013u + 2531011u;
    f.result = (m_randSeed >> 16) & 0x7FFF;
}

// --- Timer and echo switches ----------------------------------------------------

void CInterEngine::CmdSetTimer(InterCallFrame&)
{
    m_timerStart = std::chrono::steady_clock::now();
}

void CInterEngine::CmdGetTimer(InterCallFrame& f)
{
    auto elapsed = std::chrono::steady_clock::now() - m_timerStart;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    // The milliseconds are cut to 32 bits, so the result turns negative after 2^31 ms, about 24.8
    // days.
    f.result = static_cast<int32_t>(static_cast<uint32_t>(ms));
}

// Restarts the timer that CmdGetTimer reads, so after a delay that command counts from the delay's
// start. The argument is taken as unsigned, which makes a negative one a very long wait.
void CInterEngine::CmdDelay(InterCallFrame& f)
{
    m_timerStart = std::chrono::steady_clock::now();
    auto until = m_timerStart + std::chrono::milliseconds(static_cast<uint32_t>(f.Int(0)));
    while (Ok()) {
        auto now = std::chrono::steady_clock::now();
        if (now >= until)
            break;
        // Sleeping at most 10 ms at a time lets the loop notice soon when Ok turns false and end
        // the delay early.
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(until - now, std::chrono::milliseconds(10)));
    }
}

// Switching on only records the request in m_verbosePending and leaves m_verbose as it is;
// switching off clears both at once. CmdTrace works the same way, while CmdSilence acts directly.
void CInterEngine::CmdVerbose(InterCallFrame& f)
{
    m_verbosePending = f.Int(0) != 0;
    if (!m_verbosePending)
        m_verbose = false;
}

void CInterEngine::CmdTrace(InterCallFrame& f)
{
    m_tracePending = f.Int(0) != 0;
    if (!m_tracePending)
        m_trace = false;
}

void CInterEngine::CmdSilence(InterCallFrame& f)
{
    m_silence = f.Int(0) != 0;
}

// --- Operating system, quit ----------------------------------------------------

void CInterEngine::CmdSystem(InterCallFrame& f)
{
    std::string command = InterTrimmed(f.Text(0) ? f.Text(0) : "");
    if (!m_services.processes) {
        Fail(IS_SYSTEM_FAILED);
        return;
    }
    // A missing or blank command means an interactive shell; its failure to start is reported
    // before WaitFocusBack, so nothing waits for a shell that is not there.
    if (command.empty()) {
        m_console.Write("\nType \"EXIT\" to return to the interpreter\n");
        if (!m_services.processes->StartInteractive()) {
            Fail(IS_SYSTEM_FAILED);
            return;
        }
        WaitFocusBack();
        return;
    }
    auto output = [this](std::string_view text) { m_console.Write(text); };
    // Output goes to the console through the callback, and the second callback asks for a stop
    // once the engine's status is no longer Ok.
    if (!m_services.processes->RunCommand(command, output, [this] { return !Ok(); }))
        Fail(IS_SYSTEM_FAILED);
}

void CInterEngine::CmdQuit(InterCallFrame&)
{
    // The handler, when set, replaces the console's own Quit; the two are not both called.
    if (m_quitHandler)
        m_quitHandler();
    else
        m_console.Quit();
}

// --- Help and listings --------------------------------------------------------------

void CInterEngine::CmdHelpPath(InterCallFrame& f)
{
    if (f.Text(0))
        m_helpFolder = std::string(f.Text(0)).substr(0, 511);
}

// Only the last character of the folder is adjusted: "docs" and "docs\" both give "docs/" before
// the group name. An empty folder leaves a path relative to the current directory.
std::string CInterEngine::HelpFile(const std::string& group) const
{
    std::string folder = m_helpFolder;
    if (!folder.empty() && folder.back() == '\\')
        folder.back() = '/';
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + group + ".hlp";
}

// Collects lines until one starting with '&' closes the entry, then compares. The first line must
// begin with the command's name, the second is printed below it and the rest is the usage. The
// closing line is needed after the last entry too, since nothing is compared at the end of the
// file.
bool CInterEngine::ShowHelp(const InterCommand& row)
{
    std::string path = HelpFile(row.group);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        m_console.Write(quillon::Format("%s %s\n", "Unable to open help file:", path));
        return false;
    }
    std::vector<std::string> entry;
    std::string line;
    while (std::getline(in, line)) {
        // The file is opened in binary mode, so the carriage return of a CRLF line end has to be
        // removed here.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        line = line.substr(0, 511);
        // Empty lines belong to the entry, so one placed straight after '&' would take the place
        // of the name line.
        if (line.empty() || line[0] != '&') {
            entry.push_back(line);
            continue;
        }
        if (!entry.empty() && entry[0].size() >= row.name.size() &&
            quillon::EqualsNoCase(std::string_view(entry[0]).substr(0, row.name.size()), row.name)) {
            m_console.Write(entry[0] + "\n" + (entry.size() > 1 ? entry[1] : std::string()) + "\n");
            if (entry.size() <= 2) {
                m_console.Write(quillon::Format("usage: %s\n", row.name));
            } else {
                m_console.Write(quillon::Format("usage: %s ", row.name));
                for (size_t i = 2; i < entry.size(); ++i)
                    m_console.Write(entry[i] + "\n");
            }
            return true;
        }
        entry.clear();
    }
    m_console.Write("No Help found for this command.\n");
    return false;
}

void CInterEngine::CmdHelp(InterCallFrame& f)
{
    const char* name = f.Text(0);
    // Shows the help of each matching command in dictionary order with a key wait after each; the
    // return leaves only this lambda, ending the series when WaitAnyKey gives false.
    auto each = [&](auto matches) {
        for (const InterCommand* row : m_dictionary) {
            if (!matches(*row))
                continue;
            ShowHelp(*row);
            m_console.Write("\n");
            if (!WaitAnyKey())
                return;
        }
    };
    if (!name) {
        each([](const InterCommand&) { return true; });
        return;
    }
    LookupResult r = Lookup(name);
    if (r.row) {
        ShowHelp(*r.row);
        return;
    }
    // No row but some prefixes means the name is ambiguous; the series below then shows each
    // command that starts with it.
    if (r.prefixes == 0) {
        Fail(IS_HELP_UNKNOWN);
        return;
    }
    std::string_view typed = name;
    each([&](const InterCommand& row) {
        return row.name.size() > typed.size() && quillon::EqualsNoCase(std::string_view(row.name).substr(0, typed.size()), typed);
    });
}

// Names three to a row in cells of 27 columns under a header, waiting for a
// key when the screen is full; false when Esc ended the listing.
bool CInterEngine::ListNames(const char* header, const char* none, const std::vector<std::string>& names, bool waitAtEnd)
{
    m_console.Clear();
    if (names.empty()) {
        m_console.Write(std::string(none) + "\n");
    } else {
        m_console.Write(std::string(header) + "\n");
        // The header takes row 0, so names start at row 1. Rows 1 to 22 with three names each make
        // 66 names to a screen.
        int row = 1, cell = 0;
        for (const std::string& name : names) {
            // The cells start at columns 0, 27 and 54; the cursor is placed explicitly, so names
            // need no padding.
            m_console.GotoXY(cell * kCellWidth, row);
            m_console.Write(name);
            if (++cell < 3)
                continue;
            cell = 0;
            m_console.Write("\n");
            if (++row <= kLastListingRow)
                continue;
            if (!WaitAnyKey()) {
                m_console.Clear();
                return false;
            }
            m_console.Clear();
            m_console.Write(std::string(header) + "\n");
            row = 1;
        }
        m_console.Write("\n");
    }
    if (!waitAtEnd)
        return true;
    // Moves to the last row but one before waiting, whatever the length of the list; an empty list
    // waits here too.
    m_console.GotoXY(0, kInterConsoleRows - 2);
    return WaitAnyKey();
}

// Shows three listings in turn, reusing one vector. Ending either of the first two at a key wait
// skips the rest; the last one returns without a final wait.
void CInterEngine::CmdReserved(InterCallFrame&)
{
    std::vector<std::string> names;
    for (const InterCommand* row : m_dictionary)
        names.push_back(row->name);
    if (!ListNames("Predefined Commands identifier:", "", names, true))
        return;
    names.clear();
    for (const auto& list : m_lists)
        names.push_back(list->name);
    if (!ListNames("Command Lists identifier:", "\nNo Command List identifier found", names, true))
        return;
    names.clear();
    m_macros.ForEach([&](const InterMacro& m) { names.push_back(m.name); });
    ListNames("Macros identifier:", "\nNo Macros identifier found", names, false);
}
