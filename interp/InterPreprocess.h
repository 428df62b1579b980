#pragma once
// Cleaning one interpreter line before it is tokenised: blanks folded, the
// markers #1 to #9 replaced by the arguments of the current input frame,
// quotes closed, the ';' comment cut off.
#include <array>
#include <optional>
#include <string>
#include <string_view>

using InterFrameArgs = std::array<std::optional<std::string>, 9>;

constexpr size_t kInterLineMax = 1023;

// Writes the cleaned line to out. Returns false when the result would exceed
// kInterLineMax characters (out is then empty). An empty result means that
// there is no line to execute.
bool InterPreprocessLine(std::string_view text, const InterFrameArgs* args, std::string& out);
