#pragma once
// A C stdio file closed when it goes out of scope.
#include <cstdint>
#include <cstdio>
#include <string>

namespace qor::files {

class File {
public:
    File(const std::string& path, const char* mode) : f_(std::fopen(path.c_str(), mode)) {}
    ~File()
    {
        if (f_)
            std::fclose(f_);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    explicit operator bool() const { return f_ != nullptr; }
    std::FILE* Get() const { return f_; }
    bool Read(void* p, size_t n) { return std::fread(p, 1, n, f_) == n; }
    bool Write(const void* p, size_t n) { return std::fwrite(p, 1, n, f_) == n; }
    // Size in bytes, or -1.
    int64_t Size()
    {
        long at = std::ftell(f_);
        if (std::fseek(f_, 0, SEEK_END) != 0)
            return -1;
        long size = std::ftell(f_);
        std::fseek(f_, at, SEEK_SET);
        return size;
    }
    // Flushes and closes; false when anything failed to reach the file.
    bool Close()
    {
        bool ok = std::fflush(f_) == 0 && !std::ferror(f_);
        ok = std::fclose(f_) == 0 && ok;
        f_ = nullptr;
        return ok;
    }

private:
    std::FILE* f_;
};

}  // namespace qor::files
