#pragma once
// Shared pieces of the imaging library's tests: an application per test, the
// system libraries of the program folder, a temporary folder.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "qor/qor.h"

namespace qortest {

// The descriptor exported by a system library of the program folder.
inline const void* SystemEntry(const std::string& library)
{
    void* handle = dlopen((std::string(QOR_TEST_BIN_DIR) + "/" + library).c_str(), RTLD_NOW | RTLD_LOCAL);
    return handle ? dlsym(handle, QOR_SYSTEM_ENTRY_NAME) : nullptr;
}

inline std::string ErrorText(int32_t item = Q_CURRENT)
{
    char text[Q_ERROR_MESSAGE_SIZE] = {};
    QappGetError(item + Q_MESSAGE, text);
    return text;
}

// Allocates the application quietly and frees it afterwards.
class QorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QorFaultClear();
        app = QappAlloc(Q_DEFAULT + Q_QUIET, nullptr);
        ASSERT_NE(app, 0u);
        host = QsysAlloc(nullptr, 0, Q_DEFAULT, nullptr);
        ASSERT_NE(host, 0u);
    }
    void TearDown() override
    {
        QorFaultClear();
        QappFree(app);
    }

    QID app = 0;
    QID host = 0;
};

// A folder removed with its files at the end of the test.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qortest-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace qortest
