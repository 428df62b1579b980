/*
 * Turns what a library hook reports into plain values and text. A table lookup tells which
 * parameter of a library function is its destination buffer, and two formatters build the trace
 * text of one parameter and the text of an error. The functions keep no state and do not call each
 * other.
 */
#include "app/core/LibraryHookTexts.h"

#include <algorithm>

#include "app/AppStrings.h"
#include "platform/Format.h"
#include "qor/qor.h"

namespace {

struct UndoEntry {
    int32_t functionCode;
    int parameter;
};

// Library functions that write into a buffer, with the index of that
// buffer's parameter.
constexpr UndoEntry kUndoTable[] = {
    {2, 3},   {4, 2},   {5, 2},   {6, 2},   {7, 2},   {8, 2},   {10, 2},  {11, 2},  {16, 2},  {17, 2},
    {18, 2},  {19, 2},  {20, 2},  {21, 2},  {23, 2},  {24, 2},  {25, 2},  {26, 2},  {27, 2},  {28, 2},
    {31, 2},  {32, 2},  {33, 2},  {34, 6},  {35, 2},  {161, 2}, {162, 2}, {164, 2}, {165, 2}, {167, 2},
    {170, 2}, {171, 2}, {172, 2}, {173, 2}, {174, 2}, {209, 2}, {217, 2}, {220, 1}, {221, 1}, {222, 1},
    {223, 1}, {224, 2}, {225, 2}, {226, 2}, {231, 1}, {232, 2}, {237, 1}, {355, 2}, {359, 2}, {0, 0},
};

constexpr uint32_t kBoardErrorHeadingId = 1102;
constexpr uint32_t kInterpreterErrorHeadingId = 1124;
constexpr size_t kErrorTextSize = 672;

}  // namespace

int UndoParameterIndex(int32_t functionCode)
{
    // The {0, 0} entry ends the scan, so function code 0 also gives 0. Code 34 gives 6; code 3 is
    // not listed and gives 0.
    for (const UndoEntry& entry : kUndoTable) {
        if (entry.functionCode == 0) break;
        if (entry.functionCode == functionCode) return entry.parameter;
    }
    return 0;
}

std::string FormatTraceParameter(int32_t type, const TraceValue& value)
{
    switch (type) {
    // The cast keeps only the low byte with its sign, so an integer of 255 is traced as -1.
    case Q_TYPE_CHAR: return quillon::Format("%d", static_cast<int8_t>(value.integer));
    case Q_TYPE_SHORT: return quillon::Format("%d", static_cast<int16_t>(value.integer));
    case Q_TYPE_LONG: return quillon::Format("%ld [%X]", value.integer, value.integer);
    case Q_TYPE_DOUBLE: return quillon::Format("%f", value.real);
    case Q_TYPE_PTR: return quillon::Format("%#llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(value.pointer)));
    case Q_TYPE_QOR_ID: return quillon::Format("%ld", value.integer);
    case Q_TYPE_STRING: return value.pointer ? static_cast<const char*>(value.pointer) : "";
    default: return {};
    }
}

std::string LibraryErrorText(const QorErrorRecord& error, int subCount, bool fromInterpreter)
{
    uint32_t heading = fromInterpreter ? kInterpreterErrorHeadingId : kBoardErrorHeadingId;
    std::string text = quillon::Format(AppString(heading), static_cast<uint32_t>(error.errorCode));
    text.append(error.functionName).append("\n").append(error.message).append("\n");
    // The record holds three sub-messages, so a larger count is cut to 3; zero or a negative count
    // adds none.
    for (int k = 0; k < std::min(subCount, 3); ++k) text.append(error.subMessages[k]).append("\n");
    if (text.size() >= kErrorTextSize) text.resize(kErrorTextSize - 1);
    return text;
}
