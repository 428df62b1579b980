// The command tables, the dictionary, the library's modules and constants,
// and the wrappers between three library rows and the library.
#include <algorithm>
#include <cstring>

#include "interp/InterEngine.h"
#include "platform/Format.h"
#include "qor/qor.h"

namespace {

// Turns the static command lists into InterCommand rows, binds library rows to functions and
// resolves typed names. The order of calls matters: both row tables are built first, optional
// modules then fill in their functions, and BuildDictionary comes last, because it stores pointers
// into the two row vectors and skips library rows without a function. Lookup reads only that
// sorted dictionary. The wrappers at the end run when a script calls one of three library rows;
// they turn script values into real pointers and keep a system's module open for as long as the
// system exists.
struct BuiltinSpec {
    const char* name;
    uint8_t kind;
    uint8_t result;
    std::vector<uint8_t> params;
    InterHandler handler;
};

// A library row as listed in the .def file. Types are still letters here; BuildLibraryTables turns
// them into TC_ codes through LibraryCode.
struct LibrarySpec {
    const char* module;
    const char* name;
    // One letter per parameter, in call order: "DW" becomes TC_DWORD, TC_WORD.
    const char* params;
    char result;
};

// The .def file is expanded through the row macro. Module and name are stringized, so they stand
// there without quotes, while params and result must already be literals.
const LibrarySpec kLibraryRows[] = {
#define INTER_LIBRARY_ROW(module, name, params, result) {#module, #name, params, result},
#include "interp/InterLibraryTables.def"
#undef INTER_LIBRARY_ROW
};

// The optional modules, in loading order: file, table, module-handle entry.
struct OptionalModule {
    const char* file;
    const char* module;
    // Index into m_moduleHandles where LoadModule stores the open handle.
    int entry;
};
// The entry numbers do not follow the loading order, so neither can be derived from the other.
const OptionalModule kOptionalModules[] = {
    {"QORIM.DLL", "im", 34},   {"QORBLOB.DLL", "blob", 30}, {"QORPAT.DLL", "pat", 29},
    {"QORMEAS.DLL", "meas", 31}, {"QORCODE.DLL", "code", 32}, {"QORCAL.DLL", "cal", 33},
};
// Kept apart from the list because it is loaded only on request, and then before the others.
const OptionalModule kOcrModule = {"QOROCR.DLL", "ocr", 20};

// Rows of these modules get their function from the library while the table is built; rows of
// other modules wait for BindModule.
const char* const kCoreModules[] = {"app", "sys", "buf", "dig", "disp", "gen", "gra"};

// The system libraries of the interpreter's system types 60 to 68 (61 has none).
const char* SystemLibrary(int32_t type)
{
    switch (type) {
    case 60: return "QORPOLTRA.DLL";
    case 62: return "QORBREVO.DLL";
    case 63: return "QORVGA.DLL";
    case 64: return "QORSARVIN.DLL";
    case 65: return "QORTAR.DLL";
    case 66: return "QORBRI.DLL";
    case 67: return "QORHAL.DLL";
    case 68: return "QORFEN.DLL";
    // Covers 61 and all types outside 60 to 68. WrapQsysAlloc then opens no module and returns id
    // 0.
    default: return nullptr;
    }
}


// Decodes both result and parameter letters. An unlisted letter becomes TC_NONE and is not
// dropped, so a row has as many parameters as its string has letters.
uint8_t LibraryCode(char letter)
{
    switch (letter) {
    case 'D': return TC_DWORD;
    case 'W': return TC_WORD;
    case 'F': return TC_DOUBLE;
    case 'P': return TC_POINTER;
    case 'S': return TC_STRING;
    case 'O': return TC_OUT_DWORD;
    default: return TC_NONE;
    }
}

// Compares the text, with case, because equal literals need not share an address.
bool IsCoreModule(const char* module)
{
    return std::any_of(std::begin(kCoreModules), std::end(kCoreModules),
                       [&](const char* m) { return std::strcmp(m, module) == 0; });
}

}  // namespace

void CInterEngine::BuildBuiltinTable()
{
    using E = CInterEngine;
    // Short aliases that keep the table readable. In the row for "for", {N, W, W, W, B} means a
    // name, three words and a block.
    const uint8_t S = TC_STRING, N = TC_NAME, B = TC_BLOCK, C = TC_CONDITION, D = TC_DWORD, UD = TC_UDWORD;
    const uint8_t W = TC_WORD, UW = TC_UWORD, UB = TC_UBYTE, P = TC_POINTER, F = TC_DOUBLE;
    // The order of these rows has no effect on lookup, since BuildDictionary sorts them. Two names
    // may share a handler, as execcl and loadmacro do.
    const std::vector<BuiltinSpec> specs = {
        {"delmacro", CK_RAW, 0, {S}, &E::CmdDelMacro},
        {"execcl", CK_RAW, 0, {}, &E::CmdExecCl},
        {"loadmacro", CK_RAW, 0, {}, &E::CmdExecCl},
        {"macro", CK_RAW, 0, {S}, &E::CmdMacro},
        {"abs", CK_ARGUMENTS, D, {D}, &E::CmdAbs},
        {"addstr", CK_ARGUMENTS, S, {S, S}, &E::CmdAddStr},
        {"allocarray", CK_ARGUMENTS, 0, {N, UW}, &E::CmdAllocArray},
        {"clearall", CK_ARGUMENTS, 0, {}, &E::CmdClearAll},
        {"clearhost", CK_ARGUMENTS, 0, {}, &E::CmdClearHost},
        {"clearnbr", CK_ARGUMENTS, 0, {N}, &E::CmdClearNbr},
        {"cleararray", CK_ARGUMENTS, 0, {N}, &E::CmdClearArray},
        {"clearstr", CK_ARGUMENTS, 0, {N}, &E::CmdClearStr},
        {"cmpstr", CK_ARGUMENTS, W, {S, S}, &E::CmdCmpStr},
        {"delay", CK_ARGUMENTS, 0, {UD}, &E::CmdDelay},
        {"delcl", CK_ARGUMENTS, 0, {N}, &E::CmdDelCl},
        {"do", CK_ARGUMENTS, 0, {B, C}, &E::CmdDo},
        {"echo", CK_ARGUMENTS, 0, {S}, &E::CmdEcho},
        {"echoln", CK_ARGUMENTS, 0, {S}, &E::CmdEchoLn},
        {"else", CK_ARGUMENTS, 0, {B}, &E::CmdElse},
        {"for", CK_ARGUMENTS, 0, {N, W, W, W, B}, &E::CmdFor},
        {"freearray", CK_ARGUMENTS, 0, {N}, &E::CmdFreeArray},
        {"getarray", CK_ARGUMENTS, P, {N}, &E::CmdGetArray},
        {"getchrarray", CK_ARGUMENTS, UB, {N, UW}, &E::CmdGetChrArray},
        {"getechopos", CK_ARGUMENTS, 0, {TC_OUT_UBYTE, TC_OUT_UBYTE}, &E::CmdGetEchoPos},
        {"getnbr", CK_ARGUMENTS, D, {N}, &E::CmdGetNbr},
        {"getnbrarray", CK_ARGUMENTS, D, {N, UW}, &E::CmdGetNbrArray},
        {"getdbarray", CK_ARGUMENTS, F, {N, UW}, &E::CmdGetDbArray},
        {"getshortarray", CK_ARGUMENTS, W, {N, UW}, &E::CmdGetShortArray},
        {"getstr", CK_ARGUMENTS, S, {N}, &E::CmdGetStr},
        {"getstrptr", CK_ARGUMENTS, P, {N}, &E::CmdGetStrPtr},
        {"gettimer", CK_ARGUMENTS, UD, {}, &E::CmdGetTimer},
        {"if", CK_ARGUMENTS, 0, {UB, B}, &E::CmdIf},
        {"inkey", CK_ARGUMENTS, UW, {}, &E::CmdInKey},
        {"instr", CK_ARGUMENTS, 0, {N}, &E::CmdInStr},
        {"keyhit", CK_ARGUMENTS, UW, {}, &E::CmdKeyHit},
        {"leftstr", CK_ARGUMENTS, S, {S, UW}, &E::CmdLeftStr},
        {"lenstr", CK_ARGUMENTS, UW, {S}, &E::CmdLenStr},
        {"listcl", CK_ARGUMENTS, 0, {N}, &E::CmdListCl},
        {"loadcl", CK_ARGUMENTS, 0, {N, S}, &E::CmdLoadCl},
        {"midstr", CK_ARGUMENTS, S, {S, UW, UW}, &E::CmdMidStr},
        {"nbrtostr", CK_ARGUMENTS, S, {D, UB}, &E::CmdNbrToStr},
        {"dbltostr", CK_ARGUMENTS, S, {F, UB}, &E::CmdDblToStr},
        {"onbreak", CK_ARGUMENTS, 0, {N}, &E::CmdOnBreak},
        {"pause", CK_ARGUMENTS, 0, {S}, &E::CmdPause},
        {"quit", CK_ARGUMENTS, 0, {}, &E::CmdQuit},
        {"rand", CK_ARGUMENTS, W, {}, &E::CmdRand},
        {"reserved", CK_ARGUMENTS, 0, {}, &E::CmdReserved},
        {"return", CK_ARGUMENTS, 0, {}, &E::CmdReturn},
        {"rightstr", CK_ARGUMENTS, S, {S, UW}, &E::CmdRightStr},
        {"savecl", CK_ARGUMENTS, 0, {N, S}, &E::CmdSaveCl},
        {"savemacro", CK_ARGUMENTS, 0, {S}, &E::CmdSaveMacro},
        {"setarray", CK_ARGUMENTS, 0, {N, P}, &E::CmdSetArray},
        {"setchrarray", CK_ARGUMENTS, 0, {N, UW, UB}, &E::CmdSetChrArray},
        {"setechopos", CK_ARGUMENTS, 0, {UB, UB}, &E::CmdSetEchoPos},
        {"setnbr", CK_ARGUMENTS, 0, {N, D}, &E::CmdSetNbr},
        {"setnbrarray", CK_ARGUMENTS, 0, {N, UW, UD}, &E::CmdSetNbrArray},
        {"setdbarray", CK_ARGUMENTS, 0, {N, UW, F}, &E::CmdSetDbArray},
        {"setshortarray", CK_ARGUMENTS, 0, {N, UW, W}, &E::CmdSetShortArray},
        {"setstr", CK_ARGUMENTS, 0, {N, S}, &E::CmdSetStr},
        {"settimer", CK_ARGUMENTS, 0, {}, &E::CmdSetTimer},
        {"silence", CK_ARGUMENTS, 0, {UB}, &E::CmdSilence},
        {"strtonbr", CK_ARGUMENTS, D, {S}, &E::CmdStrToNbr},
        {"strtodbl", CK_ARGUMENTS, F, {S}, &E::CmdStrToDbl},
        {"trace", CK_ARGUMENTS, 0, {UB}, &E::CmdTrace},
        {"verbose", CK_ARGUMENTS, 0, {UB}, &E::CmdVerbose},
        {"while", CK_ARGUMENTS, 0, {C, B}, &E::CmdWhile},
        {"editcl", CK_ARGUMENTS, 0, {N}, &E::CmdEditCl},
        {"system", CK_RAW, 0, {S}, &E::CmdSystem},
        {"fopen", CK_ARGUMENTS, P, {S, S}, &E::CmdFOpen},
        {"fclose", CK_ARGUMENTS, UB, {P}, &E::CmdFClose},
        {"fputs", CK_ARGUMENTS, UB, {S, P}, &E::CmdFPuts},
        {"fgets", CK_ARGUMENTS, S, {P, UB, P}, &E::CmdFGets},
        {"fputc", CK_ARGUMENTS, UB, {UB, P}, &E::CmdFPutC},
        {"fgetc", CK_ARGUMENTS, UB, {P}, &E::CmdFGetC},
        {"rewind", CK_ARGUMENTS, 0, {P}, &E::CmdRewind},
        {"fseek", CK_ARGUMENTS, UB, {P, D, UB}, &E::CmdFSeek},
        {"ftell", CK_ARGUMENTS, D, {P}, &E::CmdFTell},
        {"help", CK_ARGUMENTS, 0, {N}, &E::CmdHelp},
        {"helppath", CK_ARGUMENTS, 0, {S}, &E::CmdHelpPath},
    };
    // Clearing lets the table be rebuilt without doubled rows, but it invalidates pointers the
    // dictionary holds, so BuildDictionary has to run afterwards.
    m_builtins.clear();
    m_builtins.reserve(specs.size());
    for (const BuiltinSpec& s : specs) {
        InterCommand row;
        row.name = s.name;
        row.group = "int";
        row.kind = s.kind;
        row.result = s.result;
        row.params = s.params;
        row.handler = s.handler;
        m_builtins.push_back(std::move(row));
    }
}

// Starts the library table afresh, which also drops functions bound by BindModule; optional
// modules must be bound again after a rebuild.
void CInterEngine::BuildLibraryTables()
{
    m_libraryRows.clear();
    m_libraryRows.reserve(std::size(kLibraryRows));
    for (const LibrarySpec& s : kLibraryRows) {
        InterCommand row;
        row.name = s.name;
        row.group = "qor";
        row.module = s.module;
        row.result = LibraryCode(s.result);
        for (const char* p = s.params; *p; ++p)
            row.params.push_back(LibraryCode(*p));
        // Only core modules can be bound this early. A row whose function remains null is later
        // left out of the dictionary.
        if (IsCoreModule(s.module) && m_services.library)
            row.function = m_services.library->FindFunction(s.name);
        // These three rows need more than a plain call. The row keeps its function as well,
        // because the wrapper calls the library through it.
        if (row.name == "QsysAlloc")
            row.handler = &CInterEngine::WrapQsysAlloc;
        else if (row.name == "QsysFree")
            row.handler = &CInterEngine::WrapQsysFree;
        else if (row.name == "QgraFont")
            row.handler = &CInterEngine::WrapQgraFont;
        m_libraryRows.push_back(std::move(row));
    }
}

// Returns null when there is no module service or the file does not open. A negative handleEntry
// means the caller keeps the handle itself, as WrapQsysAlloc does.
IInterModules::Handle CInterEngine::LoadModule(std::string_view fileName, int handleEntry)
{
    IInterModules::Handle handle = m_services.modules ? m_services.modules->Open(fileName) : nullptr;
    // A failed open leaves the entry as it was. The index is not checked here, so it must lie
    // within m_moduleHandles.
    if (handle && handleEntry >= 0)
        m_moduleHandles[static_cast<size_t>(handleEntry)] = handle;
    return handle;
}

// Gives every row of the module's table the export of its own name.
bool CInterEngine::BindModule(const char* module, IInterModules::Handle handle)
{
    bool any = false;
    for (InterCommand& row : m_libraryRows) {
        if (std::strcmp(row.module, module) != 0)
            continue;
        // A missing export stores null, which hides just that command. The module service is used
        // unchecked: a non-null handle can only have come from it.
        row.function = reinterpret_cast<InterFunction>(m_services.modules->Symbol(handle, row.name));
        any = any || row.function;
    }
    // True as soon as one row found its export, even if others did not.
    return any;
}

// Belongs between BuildLibraryTables and BuildDictionary: earlier there are no rows to bind, later
// the new commands would not be found.
void CInterEngine::LoadOptionalModules(bool withOcr)
{
    auto load = [&](const OptionalModule& m) {
        // A module that does not open is skipped without an error, and the remaining ones are
        // still tried.
        if (IInterModules::Handle handle = LoadModule(m.file, m.entry))
            BindModule(m.module, handle);
    };
    if (withOcr)
        load(kOcrModule);
    for (const OptionalModule& m : kOptionalModules)
        load(m);
}

void CInterEngine::BuildDictionary()
{
    m_dictionary.clear();
    for (const InterCommand& row : m_builtins)
        m_dictionary.push_back(&row);
    // Unbound library rows are left out, so they can neither be called nor make an abbreviation
    // ambiguous.
    for (const InterCommand& row : m_libraryRows)
        if (row.function)
            m_dictionary.push_back(&row);
    // The comparison respects case, so names with a capital first letter come before the
    // lower-case built-ins.
    std::sort(m_dictionary.begin(), m_dictionary.end(),
              [](const InterCommand* a, const InterCommand* b) { return a->name < b->name; });
}

// Accepts a full name or an unambiguous abbreviation, ignoring case. Among the built-ins, "ed"
// finds editcl alone, while "setnb" matches setnbr and setnbrarray and gives no row.
CInterEngine::LookupResult CInterEngine::Lookup(std::string_view typed) const
{
    LookupResult result;
    const InterCommand* first = nullptr;
    for (const InterCommand* row : m_dictionary) {
        std::string_view name = row->name;
        if (name.size() < typed.size() || !quillon::EqualsNoCase(name.substr(0, typed.size()), typed))
            continue;
        // Equal length after a matching prefix means the whole name was typed. It wins at once, so
        // "setnbr" is found although setnbrarray begins the same way.
        if (name.size() == typed.size()) {
            result.row = row;
            result.exact = true;
            return result;
        }
        if (++result.prefixes == 1)
            first = row;
    }
    // The count stays in the result, so a caller can tell an unknown name (0) from an ambiguous
    // one (2 or more).
    result.row = result.prefixes == 1 ? first : nullptr;
    return result;
}

// Replaces all macros, including those a script defined, with the library's identifiers. Having no
// library counts as success and leaves the macros empty.
bool CInterEngine::LoadIdentifiers()
{
    m_expand = true;
    m_macros.Clear();
    if (!m_services.library)
        return true;
    // Each value is stored as decimal text, so an identifier of value 20 expands to "20".
    for (const InterIdentifier& id : m_services.library->Identifiers())
        m_macros.Define(id.name, quillon::Format("%d", id.value));
    return true;
}

// Turns an address held by a script into a real pointer. Zero is a valid null; an address that
// does not resolve raises IS_PARAM_RANGE and returns false with real set to null.
bool CInterEngine::ResolvePointer(int32_t address, void*& real)
{
    real = nullptr;
    if (address == 0)
        return true;
    CInterAddressSpace::Hit hit;
    // The cast lets addresses in the upper half, negative as int32_t, resolve: -16 is looked up as
    // 4294967280.
    if (!m_addresses.Resolve(static_cast<uint32_t>(address), hit)) {
        Fail(IS_PARAM_RANGE);
        return false;
    }
    real = hit.real;
    return true;
}

// Allocates a system. The host type needs no module; the others open their library, pass its
// descriptor and tie the module to the new id.
void CInterEngine::WrapQsysAlloc(InterCallFrame& f)
{
    auto alloc = reinterpret_cast<decltype(&QsysAlloc)>(f.row->function);
    void* idOut;
    // Resolved first, so a bad address ends the call before a module is opened.
    if (!ResolvePointer(f.Int(3), idOut))
        return;
    int32_t type = f.Int(0);
    QID id = 0;
    if (type == Q_SYSTEM_HOST) {
        id = alloc(nullptr, f.Int(1), f.Int(2), static_cast<QID*>(idOut));
    } else if (const char* file = SystemLibrary(type)) {
        // Passing -1 keeps this handle out of m_moduleHandles; its owner is m_systemModules.
        IInterModules::Handle module = LoadModule(file, -1);
        const void* descriptor = module ? m_services.modules->Symbol(module, QOR_SYSTEM_ENTRY_NAME) : nullptr;
        // Without the descriptor export nothing is allocated, id stays 0 and the module is closed
        // below.
        if (descriptor)
            id = alloc(descriptor, f.Int(1), f.Int(2), static_cast<QID*>(idOut));
        if (id != 0) {
            auto kept = m_systemModules.find(id);
            // When an id comes back that still has a module recorded, the old handle is closed
            // before the entry is overwritten, or it would be lost.
            if (kept != m_systemModules.end())
                m_services.modules->Close(kept->second);
            m_systemModules[id] = module;
        } else if (module) {
            // No system came of it, so nobody else would close this handle.
            m_services.modules->Close(module);
        }
    }
    f.result = static_cast<int32_t>(id);
}

void CInterEngine::WrapQsysFree(InterCallFrame& f)
{
    QID id = static_cast<QID>(f.Int(0));
    // The system is freed while its module is still open, because its descriptor lies inside that
    // module.
    reinterpret_cast<decltype(&QsysFree)>(f.row->function)(id);
    auto kept = m_systemModules.find(id);
    // Host systems have no entry, so there is nothing to close for them.
    if (id == 0 || kept == m_systemModules.end())
        return;
    m_services.modules->Close(kept->second);
    m_systemModules.erase(kept);
}

// The script passes a font number, while the library expects the value returned by a font
// function: 1 calls QgraFontMedium and hands its result on.
void CInterEngine::WrapQgraFont(InterCallFrame& f)
{
    using FontFn = int32_t (*)();
    static const char* const kFonts[] = {"QgraFontSmall", "QgraFontMedium", "QgraFontLarge"};
    int32_t index = f.Int(1);
    // A number outside 0 to 2 ends the call without selecting a font or raising an error.
    if (index < 0 || index > 2 || !m_services.library)
        return;
    auto font = reinterpret_cast<FontFn>(m_services.library->FindFunction(kFonts[index]));
    if (font)
        reinterpret_cast<decltype(&QgraFont)>(f.row->function)(static_cast<QID>(f.Int(0)), font());
}
