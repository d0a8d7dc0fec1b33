// Screenshots: the current frame written as a PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Draws the current state and writes it to `path` as a PNG; false (logged) without a
// device or when the file cannot be written.
bool SaveScreenshot(const std::string& path);
// Writes RGBA8 rows (top first) as a PNG; false when the file cannot be written.
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace platform
