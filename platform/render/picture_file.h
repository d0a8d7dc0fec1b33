// A picture file read through the file check: a pipe, a device or an oversized file in
// place of a PNG is refused with its reason instead of being waited on or read whole.
#pragma once

#include <string>

namespace platform::PictureFile {

// The RGBA pixels of the picture at `file` (free them with Free), or null with the reason in
// `why`.
unsigned char* Load(const std::string& file, int* width, int* height, std::string* why);

// The picture's size without decoding it; false with the reason in `why`.
bool Info(const std::string& file, int* width, int* height, std::string* why);

// Gives back what Load returned.
void Free(unsigned char* pixels);

}  // namespace platform::PictureFile
