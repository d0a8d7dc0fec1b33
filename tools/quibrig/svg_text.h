// Small text helpers for writing the rig's SVG pieces: printf-style formatting, numbers
// without trailing zeros, a path mirrored about the frame's middle, a shape with its shade.
#pragma once

#include <string>

namespace quibrig {

// printf-style formatting into a string.
std::string F(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// A number with at most two decimals and no trailing zeros ("12", "12.5", "-0.25").
std::string N(double v);
// An SVG path (absolute commands, numbers alternating x and y) mirrored about x = 400.
std::string Mirror(const std::string& path);
// A filled shape with a darker shade clipped inside it; `shadow` is the shade's own path and
// `uid` makes the clip's id unique within the file.
std::string Shaded(const std::string& uid, const std::string& path, const std::string& base,
                   const std::string& shade, const std::string& shadow);

// A piece's box in its drawing frame (x, y, width, height).
struct Box {
    double x = 0, y = 0, w = 0, h = 0;
};
// The whole SVG file of a fragment cropped to `box`.
std::string SvgFile(const std::string& fragment, const Box& box);
// The box a piece file shows (its viewBox); false when the file is missing or has none.
bool ReadViewBox(const std::string& file, Box& box);

}  // namespace quibrig
