#pragma once
// The maker's and the product's names as the platform layer uses them for
// folders: the profile's file and the log's fallback folder.

namespace quillon {

inline constexpr const char* kMakerName = "Korvane";
inline constexpr const char* kProductName = "Quillon";

}  // namespace quillon
