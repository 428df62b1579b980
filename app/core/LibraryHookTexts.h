#pragma once
// What the library hooks compute from what a hook event tells: the undo
// table, the trace text of one parameter, and the text of an error.

#include <cstdint>
#include <string>

#include "app/core/QorErrorRecord.h"

// The 1-based index of the destination-buffer parameter of a library
// function that writes into an image buffer; 0 when the function is not in
// the undo table.
int UndoParameterIndex(int32_t functionCode);

// One parameter's value as a hook reads it.
struct TraceValue {
    int32_t integer = 0;
    double real = 0;
    const void* pointer = nullptr;
};

// The trace text of a parameter of the given Q_TYPE_ type; empty for a type
// the trace does not know.
std::string FormatTraceParameter(int32_t type, const TraceValue& value);

// The error text of the hook: the heading (the interpreter's while it
// executes a line) with the code, the function name, the message and each
// sub-message on a line of its own; at most 671 characters.
std::string LibraryErrorText(const QorErrorRecord& error, int subCount, bool fromInterpreter);
