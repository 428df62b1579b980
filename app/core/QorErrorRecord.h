#pragma once
// The last imaging-library error of one thread, as the error hook records
// it for the caller to show (CSystemManager::ErrorBox). Every library call
// clears it when it starts; an error that is not flashed on the status bar
// fills it. Each thread that calls the library has its own.

#include <array>
#include <cstdint>
#include <string>

struct QorErrorRecord {
    static constexpr size_t kFunctionNameSize = 32;  // terminator included
    static constexpr size_t kMessageSize = 128;

    int32_t errorCode = 0;
    int32_t functionCode = 0;
    std::string functionName;
    std::string message;
    std::array<std::string, 3> subMessages;

    void Clear() { *this = QorErrorRecord(); }
};
