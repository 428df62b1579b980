/*
 * Keeps a bounded list of paths in memory and moves it to and from numbered values of one profile
 * section. Add keeps the list free of duplicates and within m_size. ReadList replaces the list in
 * memory, and changes reach the profile only through WriteList.
 */
#include "app/core/RecentFileList.h"

#include <algorithm>
#include <utility>

#include "app/core/DocTemplate.h"
#include "platform/Profile.h"

namespace {

std::string EntryName(size_t index) { return "File" + std::to_string(index + 1); }

}  // namespace

CRecentFileList::CRecentFileList(size_t size, std::string section) : m_size(size), m_section(std::move(section)) {}

void CRecentFileList::Add(const std::string& path)
{
    if (path.empty() || m_size == 0) return;
    // The path is expanded first, so the comparison below works on the same form that the list
    // stores.
    const std::string full = FullPath(path);
    m_files.erase(std::remove_if(m_files.begin(), m_files.end(),
                                 [&full](const std::string& file) { return SamePath(file, full); }),
                  m_files.end());
    m_files.insert(m_files.begin(), full);
    if (m_files.size() > m_size) m_files.resize(m_size);
}

void CRecentFileList::Remove(size_t index)
{
    if (index < m_files.size()) m_files.erase(m_files.begin() + static_cast<std::ptrdiff_t>(index));
}

void CRecentFileList::ReadList()
{
    m_files.clear();
    for (size_t i = 0; i < m_size; ++i) {
        std::string file = GetProfileString(m_section, EntryName(i));
        // Gaps close up: with only File1 and File3 present they become entries 0 and 1, and the
        // next WriteList stores them as File1 and File2 and deletes File3.
        if (!file.empty()) m_files.push_back(std::move(file));
    }
}

void CRecentFileList::WriteList() const
{
    for (size_t i = 0; i < m_size; ++i) {
        if (i < m_files.size()) {
            WriteProfileString(m_section, EntryName(i), m_files[i]);
        } else {
            quillon::GetApplicationProfile()->DeleteValue(m_section, EntryName(i));
        }
    }
}
