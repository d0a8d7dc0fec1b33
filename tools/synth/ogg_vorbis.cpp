/*
 * Converts mono samples to and from Ogg Vorbis bytes in memory, encoding with libvorbis and
 * decoding with stb_vorbis. Encoding writes the header packets first, then feeds the samples in
 * chunks, draining finished packets into pages after each one, and finally signals the end and
 * flushes the last page. The Encoder owns the library state, so an exception on the way still
 * releases it.
 */
#include "tools/synth/ogg_vorbis.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdlib>

#define STB_VORBIS_HEADER_ONLY  // the implementation is Debian's compiled libstb
#include <stb_vorbis.h>

namespace Synth {

namespace {

// Appends one Ogg page to `out`.
void AppendPage(const ogg_page& page, std::vector<uint8_t>& out) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// The libvorbis and libogg state of one encoding, released however it ends.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // Record which later stages were initialised, so the destructor clears only those. When the
    // quality is refused, both are still false and just `info` and `comment` are cleared.
    bool analysing = false, streaming = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        // Released in reverse order of setup; `info` goes last because the analysis state refers
        // to it.
        if (streaming) ogg_stream_clear(&stream);
        if (analysing) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }

    // Hands every finished packet to the stream and every full page to `out`.
    void Drain(std::vector<uint8_t>& out) {
        ogg_packet packet;
        ogg_page page;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is taken here, because the block goes through the bitrate manager and its
            // packets come out of the flush call below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) AppendPage(page, out);
            }
        }
    }
};

}  // namespace

// Encodes mono `samples` as Ogg Vorbis.
std::vector<uint8_t> EncodeOggVorbis(const Buffer& samples, float quality,
                                     const std::string& title) {
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, 1, kSampleRate, quality) != 0) {
        throw SynthError("the Vorbis encoder refuses quality " + std::to_string(quality));
    }
    vorbis_comment_add_tag(&e.comment, "TITLE", title.c_str());
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    e.analysing = true;
    ogg_stream_init(&e.stream, 0x51756962);  // a fixed serial number keeps the bytes stable
    e.streaming = true;

    std::vector<uint8_t> out;
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
    // The format requires these three headers in this order, ahead of any audio.
    ogg_stream_packetin(&e.stream, &id);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page)) AppendPage(page, out);  // audio starts a page

    // Bounds the analysis buffer requested at once: 10000 samples go in as 4096, 4096 and 1808.
    constexpr size_t kChunk = 4096;
    for (size_t at = 0; at < samples.size(); at += kChunk) {
        size_t n = std::min(kChunk, samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
        std::copy(samples.begin() + at, samples.begin() + at + n, buffer[0]);
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
        e.Drain(out);
    }
    // Lets the encoder release the blocks it still holds. Drain writes only the pages the stream
    // is ready to give, so a flush must follow for the remainder.
    vorbis_analysis_wrote(&e.dsp, 0);  // the end of the stream
    e.Drain(out);
    while (ogg_stream_flush(&e.stream, &page)) AppendPage(page, out);
    return out;
}

// Decodes a mono Ogg Vorbis file.
bool DecodeOggVorbis(const std::vector<uint8_t>& bytes, Buffer& samples) {
    samples.clear();
    // The decoder takes the length as an int, so larger input is refused before the cast.
    if (bytes.empty() || bytes.size() > 0x7fffffff) return false;
    int error = 0;
    stb_vorbis* v =
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!v) return false;
    stb_vorbis_info info = stb_vorbis_get_info(v);
    // Nothing is resampled or mixed down: another rate or channel count returns false with
    // `samples` empty.
    bool ok = info.channels == 1 && static_cast<int>(info.sample_rate) == kSampleRate;
    if (ok) {
        float chunk[4096];
        int got;
        while ((got = stb_vorbis_get_samples_float_interleaved(v, 1, chunk, 4096)) > 0) {
            samples.insert(samples.end(), chunk, chunk + got);
        }
    }
    stb_vorbis_close(v);
    return ok;
}

}  // namespace Synth
