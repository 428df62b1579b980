/*
 * Turns status codes into messages by a linear search through one constant table. Both public
 * functions go through Find(), which gives the closing row for a code that has no row of its own.
 */
#include "interp/InterStatus.h"

namespace {

struct InterError {
    int32_t code;
    const char* message;
};

// The row with code 0 ends the search and has to stay last; the other rows may stand in any order,
// as 44 before 42 shows.
const InterError kErrors[] = {
    {1, "No error"},
    {10, "Not enough memory to perform the initialization"},
    {20, "Command name already exist"},
    {21, "Unrecognized command"},
    {22, "Ambiguous command"},
    {23, "Unrecognized command type"},
    {30, "Help error: Unrecognized command"},
    {40, "Invalid number of parameters"},
    {41, "Parameter out of range"},
    {48, "Parameters definition is incorrect"},
    {44, "Division by 0 attempted"},
    {42, "Parameters syntax error"},
    {43, "Parameters type mismatch"},
    {49, "Return index out of range"},
    {50, "Type of parameter not define"},
    {60, "Not enough memory to add a macro definition"},
    {61, "Macro name already exists"},
    {62, "Macro name does not exists"},
    {63, "Too many subdefinitions. Macro is not expanded."},
    {64, "Illegal identifier in macro definition"},
    {70, "Not enough memory to create a command list"},
    {71, "Out of memory: command list definition halted"},
    {72, "Cannot modify a command list that is currently being executed"},
    {73, "Command list name already exist"},
    {74, "Command list name does not exist"},
    {75, "End of Command list encountered unexpectedly"},
    {76, "Not enough memory to execute another command list"},
    {77, "MS-DOS EDIT.COM cannot be found"},
    {80, "Cannot open the file properly"},
    {81, "Cannot save the file properly"},
    {82, "File does not exist"},
    {90, "Illegal name for an identifier"},
    {100, "Recording is already on"},
    {101, "Last command not recorded properly"},
    {110, "The argument list for the command is too big"},
    {111, "CMD.EXE cannot be found"},
    {112, "CMD.EXE is not executable"},
    {113, "Not enough memory to execute the command"},
    {120, "Interrupted by user"},
    {130, "Maximum length of string reached"},
    {140, "Not enough memory to edit a command list"},
    {141, "Command list too big for the editor"},
    {0, "ERROR CODE NOT FOUND"},
};

// Does not fail: code 45, which has no row, runs on to the closing row and so gets "ERROR CODE NOT
// FOUND".
const InterError& Find(int32_t code)
{
    const InterError* e = kErrors;
    while (e->code != 0 && e->code != code)
        ++e;
    return *e;
}

}  // namespace

const char* InterErrorMessage(int32_t code)
{
    return Find(code).message;
}

bool InterIsKnownError(int32_t code)
{
    // Code 0 is excluded first because it would match the closing row. For 45 the row found has
    // code 0, which differs, so the answer is false.
    return code != 0 && Find(code).code == code;
}
