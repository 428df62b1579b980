/*
 * Cleans a line in one pass from left to right, with Cleaner holding the read position and
 * appending to out. Run() deals with blanks and comments and hands quoted sections and '#' markers
 * to Quoted() and Marker(), which move the position on.
 */
#include "interp/InterPreprocess.h"

#include "interp/InterText.h"

namespace {

class Cleaner {
public:
    Cleaner(std::string_view text, const InterFrameArgs* args, std::string& out) : m_text(text), m_args(args), m_out(out)
    {
    }

    bool Run()
    {
        m_out.clear();
        bool pendingBlank = false;
        bool wordStart = true;
        while (m_i < m_text.size()) {
            char c = m_text[m_i];
            if (InterIsBlank(c)) {
                // Leading blanks vanish, and a later run becomes one blank, written when the next
                // character or the end comes: "  a   b ; x" gives "a b " with a blank at the end.
                pendingBlank = !m_out.empty();
                wordStart = true;
                ++m_i;
                continue;
            }
            if (c == ';')
                break;
            if (pendingBlank)
                m_out += ' ';
            pendingBlank = false;
            // An apostrophe opens a quote only at the start of a word; within one it is an
            // ordinary character.
            if (c == '"' || (c == '\'' && wordStart))
                Quoted(c);
            else if (c == '#')
                Marker();
            else
                m_out += m_text[m_i++];
            wordStart = false;
        }
        if (pendingBlank)
            m_out += ' ';
        if (m_out.size() > kInterLineMax) {
            m_out.clear();
            return false;
        }
        return true;
    }

private:
    // A quoted section, closed also when the line lacks the closing quote.
    void Quoted(char quote)
    {
        m_out += quote;
        ++m_i;
        while (m_i < m_text.size() && m_text[m_i] != quote) {
            if (m_text[m_i] == '#')
                Marker();
            else
                m_out += m_text[m_i++];
        }
        m_out += quote;
        if (m_i < m_text.size())
            ++m_i;
    }

    // '#' with 1..9 is an argument, "##" one '#', any other '#' stays.
    void Marker()
    {
        char next = m_i + 1 < m_text.size() ? m_text[m_i + 1] : '\0';
        if (next >= '1' && next <= '9') {
            // A missing argument is replaced by nothing. Argument text is copied as it is, so a
            // ';' or '#' in it is not looked at again.
            const auto& arg = m_args ? (*m_args)[static_cast<size_t>(next - '1')] : std::nullopt;
            if (arg)
                m_out += *arg;
            m_i += 2;
            return;
        }
        m_out += '#';
        m_i += next == '#' ? 2 : 1;
    }

    std::string_view m_text;
    const InterFrameArgs* m_args;
    std::string& m_out;
    size_t m_i = 0;
};

}  // namespace

bool InterPreprocessLine(std::string_view text, const InterFrameArgs* args, std::string& out)
{
    return Cleaner(text, args, out).Run();
}
