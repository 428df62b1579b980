#pragma once
// The words the parameter engine shares with its callers: status words,
// DCF option bits, DCF states, member and parameter flags.

#include <cstdint>

// Engine status word: the result of every reading, writing and computing
// step. Bit 0 means failure; the other bits tell the cause. Results are ORed
// together as a step proceeds.
constexpr uint32_t ST_OK = 0;
constexpr uint32_t ST_ERROR_BIT = 0x1;
constexpr uint32_t ST_FAILURE = 0x1;                // failure without a cause bit
constexpr uint32_t ST_KEYWORD_BEFORE_END = 0x11;    // equation keyword line before ';', bad param_info
constexpr uint32_t ST_FILE_MISSING = 0x41;          // missing or empty file, failed stream
constexpr uint32_t ST_OUT_OF_MEMORY = 0x81;
constexpr uint32_t ST_BAD_WORD = 0x111;             // line too long, word missing, unknown or wrong
constexpr uint32_t ST_SECTION_MISSING = 0x211;      // required section missing or empty
constexpr uint32_t ST_BAD_SECTION_LINE = 0x411;     // header or section line not the one required
constexpr uint32_t ST_TOO_MANY_INFO_LINES = 0x1001;
constexpr uint32_t ST_LIMIT_EXCEEDED = 0x1011;      // number, width, register or define-value limit
constexpr uint32_t ST_DEFINE_VALUE_ON_SIGNED = 0x4011;
constexpr uint32_t ST_VALUE_CLAMPED = 0x80001;      // default or register value wider than its width
constexpr uint32_t ST_KEYWORD_ABSENT = 0x200;       // optional equation keyword absent, no failure
constexpr uint32_t ST_USER_CANCELLED = 0x2001;      // register computation cancelled
constexpr uint32_t ST_OTHER_INFOFILE = 0x1000000;   // DCF header names another infofile, no failure
constexpr uint32_t ST_REGISTER_OVERFLOW = 0x80000000;  // overflow clamped during computation, no failure

constexpr bool IsStatusError(uint32_t status) { return (status & ST_ERROR_BIT) != 0; }

// DCF option word bits (the preferences set them; the document copies the
// word into the engine and its error list).
constexpr uint32_t DCF_OPT_NO_CONTINUOUS_VALIDATION = 0x1;
constexpr uint32_t DCF_OPT_AUTO_CORRECT = 0x2;
constexpr uint32_t DCF_OPT_ASK_BEFORE_OVERWRITE = 0x4;
constexpr uint32_t DCF_OPT_NEVER_OVERWRITE = 0x8;
constexpr uint32_t DCF_OPT_REPORT_ONLY_ON_ERRORS = 0x10;
constexpr uint32_t DCF_OPT_SHOW_ALL_MESSAGES = 0x20;
constexpr uint32_t DCF_OPT_NO_AUTO_COMPUTE = 0x40;
// The option word of a freshly built engine, before a document takes it.
constexpr uint32_t DCF_OPT_ENGINE_DEFAULT = 0x8;

// DCF state (the state of the error list).
constexpr int DCF_STATE_VALID = 8192;        // no error packet
constexpr int DCF_STATE_OTHER_PAGE = 4096;   // a packet is to be corrected on another page
constexpr int DCF_STATE_ERRORS = -5;

// Member flag bits.
constexpr uint32_t MEMBER_DYNAMIC = 0x200;    // made while reading an infofile
constexpr uint32_t MEMBER_SET = 0x800;        // assigned during the current read or reset pass
constexpr uint32_t MEMBER_VOLATILE = 0x2000;  // not written to a DCF

// General parameter flag bits, named as the [NEW_GPARAM] keywords.
constexpr uint32_t IS_INTERACTIVE = 0x1;
constexpr uint32_t ONE_VAL_PAR = 0x2;
constexpr uint32_t BRD_OPT_ON = 0x4;
constexpr uint32_t MULT_VAL_PAR = 0x8;
constexpr uint32_t BRD_OPT_OFF = 0x10;
constexpr uint32_t NUM_PAR = 0x20;
constexpr uint32_t ED_FLD_STRING = 0x40;
constexpr uint32_t ED_FLD_DOUBLE = 0x80;
constexpr uint32_t ED_FLD_LONG = 0x100;
constexpr uint32_t DYNAMIC = 0x200;
constexpr uint32_t DYNAMIC_MEMBER = DYNAMIC;
constexpr uint32_t TBM_DO_NOT_DELETE_NAME = 0x400;
constexpr uint32_t IS_MODIFIED = 0x800;
constexpr uint32_t BITWISE_ERR_ID = 0x1000;
constexpr uint32_t VOLATILE = 0x2000;

// Sizes of the built-in sets and of the register table.
constexpr int BUILTIN_MEMBER_COUNT = 181;
constexpr int BUILTIN_BOARD_OPTION_COUNT = 244;
constexpr int BUILTIN_PARAM_COUNT = 78;
constexpr int MAX_REGISTERS = 400;
