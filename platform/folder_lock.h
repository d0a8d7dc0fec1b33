// One game per data folder: the first process holds an advisory lock on a file in the folder
// for as long as it runs; a second one finds it held and leaves the folder alone.
#pragma once

#include <string>

namespace platform::FolderLock {

// What taking the lock found.
enum class Outcome { Held, HeldElsewhere, Unavailable };

// Takes the lock on `dir` (creating `dir`/quib.lock when there is none). Held: this process
// holds it until it ends. HeldElsewhere: another process does (nothing is written).
// Unavailable: the lock cannot be taken here (no such folder yet, a read-only folder, a
// file system without locks); the game goes on, `why` says why.
Outcome Take(const std::string& dir, std::string* why);

// Gives the lock back (tests; a process that ends gives it back on its own).
void Release();

// The lock file's name inside the folder.
inline constexpr const char* kFileName = "quib.lock";

}  // namespace platform::FolderLock
