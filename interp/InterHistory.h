#pragma once
// The console's line history: a ring of 50 lines with a browse position,
// stepped with Up and Down and searched by Tab completion.
#include <array>
#include <string>

class CInterHistory {
public:
    static constexpr int kSize = 50;
    static constexpr size_t kLineMax = 511;

    // Adds an entered line. An empty line only moves the browse position to
    // the newest end; a recalled line run unchanged is not stored again.
    void Add(const std::string& line);
    // Moves the browse position by -1 (Up) or +1 (Down) and gives that line.
    void Step(int direction, std::string& line);
    // Steps back until a line begins with the text and puts it there; false
    // (text unchanged) when none does.
    bool Complete(std::string& text);
    void Clear();

    int Count() const { return m_count; }

private:
    std::array<std::string, kSize> m_lines;
    int m_write = 0;
    int m_count = 0;
    int m_browse = 0;
    bool m_firstStep = true;
};
