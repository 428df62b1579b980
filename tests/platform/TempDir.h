/*
 * Gives a test its own folder below the system's temporary path, plus helpers that write and read
 * whole files as raw bytes. The folder lives exactly as long as its TempDir object, so paths built
 * from it must not be used afterwards.
 */
#pragma once
// A private temporary folder for one test, removed with its content.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace quillon::test {

class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillon-test-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the writable buffer. On failure the path
        // stays empty and the destructor removes nothing.
        if (mkdtemp(pattern.data())) m_path = pattern;
    }
    ~TempDir()
    {
        std::error_code ec;
        // The error_code form reports failure without throwing, as an exception leaving a
        // destructor would end the program.
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    // A copy would remove the folder while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(std::string_view name) const { return m_path / std::string(name); }

private:
    std::filesystem::path m_path;
};

inline std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::filesystem::path& file, std::string_view text)
{
    std::filesystem::create_directories(file.parent_path());
    // The unnamed stream closes at the end of this statement, so the text can be read back at
    // once.
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace quillon::test
