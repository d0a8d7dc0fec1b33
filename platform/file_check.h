// The one way the game looks at a file it is about to read: opened without blocking (a named
// pipe or a device never holds up the boot), checked to be a regular file of a size that
// fits its kind, and read whole only then. Every refusal comes with the reason in words.
#pragma once

#include <cstdint>
#include <string>

namespace platform::FileCheck {

// Size caps by kind of file, in bytes.
inline constexpr std::uint64_t kJsonCap = 4ull << 20;       // settings, remote values, levels
inline constexpr std::uint64_t kSkeletonCap = 16ull << 20;  // skeleton data and atlases
inline constexpr std::uint64_t kPictureCap = 64ull << 20;   // PNG pictures
inline constexpr std::uint64_t kSoundCap = 64ull << 20;     // Ogg and WAV sounds
inline constexpr std::uint64_t kFontCap = 32ull << 20;      // TrueType fonts
inline constexpr std::uint64_t kDatabaseCap = 1ull << 30;   // the SQLite files

// What a look at a path found.
struct Verdict {
    bool ok = false;      // a regular, readable file within the cap (possibly empty)
    bool absent = false;  // nothing is there (or a dangling link): not an error
    bool empty = false;   // a regular file of no bytes
    std::string why;      // when not ok and not absent: "is a named pipe", "is a device",
                          // "is larger than 4 MB", "cannot be read: permission denied",
                          // "symlink loop", "is a folder", ...
};

// Looks at `path` without reading it and without waiting on it.
Verdict Check(const std::string& path, std::uint64_t cap);

// Reads the whole of `path` into `out` when it is a regular file within `cap`; otherwise
// leaves `out` empty and returns the verdict saying why. An empty file is read as "" with
// `empty` set (ok stays true: the caller decides whether no bytes is an error).
Verdict Read(const std::string& path, std::uint64_t cap, std::string* out);

// "4 MB", "512 KB", "12 bytes": a cap in words for the log.
std::string SizeText(std::uint64_t bytes);

}  // namespace platform::FileCheck
