#pragma once
// The recent-file list: the last files opened or saved, most recent first,
// kept in the profile section "Recent File List" as "File1", "File2" ...

#include <cstddef>
#include <string>
#include <vector>

class CRecentFileList {
public:
    explicit CRecentFileList(size_t size, std::string section = "Recent File List");

    // The file moves to the head (once; the oldest falls off a full list).
    void Add(const std::string& path);
    void Remove(size_t index);
    size_t GetSize() const { return m_size; }
    // The entries, most recent first.
    const std::vector<std::string>& Files() const { return m_files; }

    void ReadList();
    // Writes the entries; entries beyond them are removed from the profile.
    void WriteList() const;

private:
    size_t m_size;
    std::string m_section;
    std::vector<std::string> m_files;
};
