// Checks on JSON text that comes from outside (the driver's command lines, settings files)
// before it is parsed: the parser and the values it builds recurse once per level of
// nesting, so a text nested a million deep would overflow the stack.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::JsonText {

// The deepest nesting the game accepts in such a text (its own files stay far below).
constexpr int kMaxDepth = 256;

// Whether `text` is well-formed UTF-8; if not, `badAt` gets the offset of the first bad byte.
bool IsUtf8(std::string_view text, size_t* badAt = nullptr);
// The deepest nesting of arrays and objects in `text` (brackets inside strings do not count);
// stops counting once past `limit`.
int NestingDepth(std::string_view text, int limit = kMaxDepth);
// Empty if `text` may be parsed; else why not, in words for a log line or an answer
// ("it is not UTF-8 text (a bad byte at offset 12)", "it nests deeper than 256 levels").
std::string Refusal(std::string_view text);

}  // namespace platform::JsonText
