#pragma once
// The interpreter's status word and its error table. The status word is 1
// while all is well; any other value is the code of the error that stopped
// the current line (120 is the user's break).
#include <cstdint>

enum InterStatusCode : int16_t {
    IS_OK = 1,
    IS_INIT_MEMORY = 10,
    IS_NAME_IS_COMMAND = 20,
    IS_UNRECOGNIZED = 21,
    IS_AMBIGUOUS = 22,
    IS_BAD_KIND = 23,
    IS_HELP_UNKNOWN = 30,
    IS_PARAM_COUNT = 40,
    IS_PARAM_RANGE = 41,
    IS_PARAM_SYNTAX = 42,
    IS_PARAM_TYPE = 43,
    IS_DIVIDE_BY_ZERO = 44,
    IS_PARAM_DEFINITION = 48,
    IS_RETURN_INDEX = 49,
    IS_TYPE_UNDEFINED = 50,
    IS_MACRO_MEMORY = 60,
    IS_MACRO_EXISTS = 61,
    IS_MACRO_MISSING = 62,
    IS_MACRO_DEPTH = 63,
    IS_MACRO_ILLEGAL = 64,
    IS_LIST_MEMORY = 70,
    IS_LIST_LOAD_MEMORY = 71,
    IS_LIST_RUNNING = 72,
    IS_LIST_EXISTS = 73,
    IS_LIST_MISSING = 74,
    IS_LIST_END = 75,
    IS_FRAME_MEMORY = 76,
    IS_FILE_OPEN = 80,
    IS_FILE_SAVE = 81,
    IS_FILE_MISSING = 82,
    IS_SYSTEM_FAILED = 112,
    IS_MEMORY = 113,
    IS_BREAK = 120,
    IS_STRING_LENGTH = 130,
};

// The message of a code; "ERROR CODE NOT FOUND" for a code not in the table.
const char* InterErrorMessage(int32_t code);
// Whether the code is in the table.
bool InterIsKnownError(int32_t code);
