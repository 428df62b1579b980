#pragma once
// The interpreter's type codes, command rows and call frames.
//
// A command row carries a result code and a list of parameter codes. Bits 4
// to 6 of a code are its class (numeric, string, name, block, condition,
// colour); bit 7 marks an output, which takes no input and gives the command
// the address of an output slot.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum InterTypeCode : uint8_t {
    TC_NONE = 0x00,
    TC_BYTE = 0x11,
    TC_UBYTE = 0x12,
    TC_WORD = 0x13,
    TC_UWORD = 0x14,
    TC_DWORD = 0x15,
    TC_UDWORD = 0x16,
    TC_FLOAT = 0x17,
    TC_DOUBLE = 0x18,
    TC_POINTER = 0x1F,
    TC_STRING = 0x20,
    TC_NAME = 0x30,
    TC_BLOCK = 0x40,
    TC_CONDITION = 0x50,
    TC_COLOR = 0x70,
    TC_OUT_BYTE = 0x92,
    TC_OUT_UBYTE = 0x93,
    TC_OUT_WORD = 0x94,
    TC_OUT_UWORD = 0x95,
    TC_OUT_DWORD = 0x96,
    TC_OUT_UDWORD = 0x97,
    TC_OUT_POINTER = 0x9F,
    TC_OUT_STRING = 0xA0,
    TC_OUT_COLOR = 0xF0,
};

// Value classes; the expected class of an argument being read.
enum InterValueClass : uint8_t {
    VC_NONE = 0x00,
    VC_NUMERIC = 0x10,
    VC_STRING = 0x20,
    VC_NAME = 0x30,
    VC_UNKNOWN = 255,
};

inline bool InterIsOutputCode(uint8_t code)
{
    return (code & 0x80) != 0;
}

// The input code an output code stands for (TC_COLOR for the colour output).
uint8_t InterOutputBaseCode(uint8_t code);
// The class of the value a code gives: numeric for the integer, double,
// pointer and colour codes (outputs by their base code), string, name.
uint8_t InterValueClassOf(uint8_t code);
// Whether the code is read as an integer argument.
bool InterIsIntegerCode(uint8_t code);

// Row kinds.
enum InterCommandKind : uint8_t {
    CK_ARGUMENTS = 1,  // arguments converted by the engine
    CK_RAW = 2,        // the command reads the rest of the line itself
    CK_LIST = 3,       // a command list run by name
};

class CInterEngine;
struct InterCallFrame;
using InterHandler = void (CInterEngine::*)(InterCallFrame&);
using InterFunction = void (*)();

// One row of a command table.
struct InterCommand {
    std::string name;
    std::string group;  // "int" for built-ins, "qor" for library functions
    const char* module = "";  // the library module of a library row
    uint8_t kind = CK_ARGUMENTS;
    uint8_t result = TC_NONE;
    std::vector<uint8_t> params;
    InterHandler handler = nullptr;    // a built-in or one of the library wrappers
    InterFunction function = nullptr;  // a library function called with its codes
};

// A block of lines taken by `for`, `while`, `do`, `if` and `else`.
struct InterBlock {
    std::vector<std::string> lines;
};

// One converted argument.
struct InterArg {
    uint8_t code = TC_NONE;
    int32_t word = 0;              // integer codes, pointers (interpreter addresses), colours
    double number = 0;             // the argument's value as a double (the trace echo; DOUBLE)
    const char* text = nullptr;    // STRING and name arguments (null when not given)
    std::unique_ptr<InterBlock> block;
    std::unique_ptr<std::string> condition;
    int slot = -1;                 // the output slot of an output or colour code
};

constexpr int kInterArgWords = 41;
constexpr int kInterOutputSlots = 42;
constexpr uint8_t kInterReturnResult = 255;

// The frame of one command call. The console, each command-list, file or
// block run, each nested command and each GUI line have a frame of their own.
struct InterCallFrame {
    const InterCommand* row = nullptr;
    std::vector<InterArg> args;
    int words = 0;
    uint8_t returnIndex = kInterReturnResult;
    double result = 0;
    const char* resultText = nullptr;  // a STRING result
    std::array<uint64_t, kInterOutputSlots> out{};
    int outputs = 0;                   // output slots used
    std::string listName;              // the name of a command list called by name

    void Reset();
    uint8_t ResultCode() const { return row ? row->result : static_cast<uint8_t>(TC_NONE); }
    const char* Text(size_t i) const { return i < args.size() ? args[i].text : nullptr; }
    int32_t Int(size_t i) const { return i < args.size() ? args[i].word : 0; }
    double Number(size_t i) const { return i < args.size() ? args[i].number : 0; }
};
