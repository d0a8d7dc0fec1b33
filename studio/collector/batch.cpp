/*
 * Packs text into gzip with zlib, and splits an inflated body into checked rows ready to insert
 * and numbered refusals. The two halves share no state.
 */
#include "batch.h"

#include <zlib.h>

#include "record_check.h"

namespace studio {

std::string Gzip(std::string_view text) {
    z_stream zs{};
    // 16 + MAX_WBITS: a gzip header and trailer around the deflate stream.
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // The bound is the worst case for this input, so a single Z_FINISH call can write the whole
    // stream; total_out then trims the rest.
    std::string out(deflateBound(&zs, static_cast<uLong>(text.size())), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zs.avail_in = static_cast<uInt>(text.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

Batch ReadBatch(std::string_view text, const Limits& limits) {
    Batch batch;
    size_t number = 0, at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Blank lines are numbered too, so a refusal points at the right line of the body, but
        // they do not use up the line cap.
        ++number;
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        if (batch.stored + batch.refused.size() >= limits.maxLines) {
            batch.refused.push_back({number, "over the batch's line cap"});
            continue;
        }
        CheckedLine checked = CheckLine(line);
        if (!checked.ok) {
            batch.refused.push_back({number, std::move(checked.reason)});
            continue;
        }
        // Compact output escapes line breaks inside strings, which keeps each row on one line.
        // Invalid UTF-8 is replaced instead of throwing.
        batch.rows += checked.row.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        batch.rows += '\n';
        ++batch.stored;
    }
    return batch;
}

}  // namespace studio
