// A device's upload: a body of NDJSON lines, gzip-compressed or not, taken apart into the
// rows to store and the lines refused. Caps keep a hostile body (huge, or a gzip bomb that
// inflates without end) from costing more than a bounded amount of memory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace studio {

struct Limits {
    size_t maxBodyBytes = 1 << 20;       // the body as sent
    size_t maxInflatedBytes = 8 << 20;   // the body once inflated
    size_t maxLines = 5000;
};

struct Refusal {
    size_t line;          // 1-based line number in the batch
    std::string reason;
};

struct Batch {
    std::string rows;     // JSONEachRow text of the good lines, one a line
    size_t stored = 0;    // good lines
    std::vector<Refusal> refused;
};

// `text` gzip-compressed (the form devices upload).
std::string Gzip(std::string_view text);

// Checks every line of an inflated body. Empty lines are skipped; a body of more than
// `limits.maxLines` lines keeps the first ones and refuses the rest, one by one.
Batch ReadBatch(std::string_view text, const Limits& limits);

}  // namespace studio
