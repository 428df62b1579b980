#pragma once
// Error records and the library's error messages.
#include <cstdint>
#include <string>
#include <vector>

namespace qor {

// One sub-error: a code and its text.
struct SubError {
    int32_t code = 0;
    std::string message;
};

// What QappGetError and the error hook report about one failed call.
struct ErrorRecord {
    int32_t code = 0;
    int32_t function = 0;
    std::string functionName;
    std::string message;
    std::vector<SubError> subs;  // at most three
};

// The message of an error code (errors.def).
const char* ErrorMessage(int32_t code);

}  // namespace qor
