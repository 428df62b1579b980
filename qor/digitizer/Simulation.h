#pragma once
// Library-wide settings of the simulated boards, and the memory DCF texts
// handed over by token.
#include <cstdint>
#include <string>

namespace qor {

// Whether frames come at the camera's frame rate (QOR_SIM_FRAME_RATE_LIMIT,
// QorSimControl); off, every frame is written as soon as it can be.
bool FrameRateLimited();
void SetFrameRateLimited(bool on);

// Memory DCF texts kept by the library under a token (QorMemoryDcfAdd), so
// that a format update passes a small number in its double rather than an
// address. A token is good for one format update.
uint32_t AddMemoryDcf(const char* text);
bool TakeMemoryDcf(double token, std::string& text);
void RemoveMemoryDcf(uint32_t token);

}  // namespace qor
