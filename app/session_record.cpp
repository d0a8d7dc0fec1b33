/*
 * Turns session events into checksummed blocks of bytes and back. Writer appends coded events to a
 * buffer and TakeBlock wraps them behind a length and a CRC; ReadInto walks the blocks and
 * rebuilds the events for Read and CloseUnfinished. Both sides carry the same running values (last
 * clock, last step, name numbers, last field hashes) and must change them at the same events, so a
 * change to a Writer method needs its twin in ReadInto's switch. Since those values run on across
 * blocks, blocks can be decoded only in order from the first.
 */
#include "app/session_record.h"

#include <cmath>
#include <cstring>

namespace app::session {
namespace {

// A second tag byte for a frame whose step equals the last one's, which saves the four step bytes.
// ReadInto turns it back into Tag::Frame, so it never shows in an Event.
constexpr uint8_t kFrameSameStep = 'f';
// These numbers are stored in the file after the sample count, so they cannot be renumbered
// without breaking old records.
enum MicCoding : uint8_t { kSilence = 0, kPcm16 = 1, kFloat = 2 };

// Low byte first by shifting, so the file is the same whatever the machine's own byte order.
void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void PutU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC 0x02.
void PutVar(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

// Folds the sign into the lowest bit so that small negatives stay short: 0, -1, 1, -2 become 0, 1,
// 2, 3.
void PutSigned(std::string& out, int64_t v) {
    PutVar(out, (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
}

uint32_t FloatBits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
}

float BitsFloat(uint32_t b) {
    float f;
    std::memcpy(&f, &b, 4);
    return f;
}

// Where the clock would be after a frame of `step` seconds: the frame's reading is coded as
// the difference from it (zero on the driver's clock, a few ticks in a window).
int64_t Predicted(int64_t last, float step) {
    // A tick is a ten-millionth of a second, so a step of 0.25 adds 2,500,000. Writer and reader
    // must round alike here, or every later clock reading drifts.
    return last + static_cast<int64_t>(std::llround(static_cast<double>(step) * 1e7));
}

std::string Block(const std::string& payload) {
    std::string out;
    PutU32(out, static_cast<uint32_t>(payload.size()));
    // The checksum covers the payload only; a wrong length shows up because the bytes it then
    // spans fail the CRC or run past the file.
    PutU32(out, Crc32(reinterpret_cast<const uint8_t*>(payload.data()), payload.size()));
    out += payload;
    return out;
}

// Reads the fields of one block's payload; any read past its end marks it damaged.
class Cursor {
  public:
    // Keeps a reference to the string, which must outlive the cursor.
    Cursor(const std::string& s, size_t at, size_t end) : s_(s), at_(at), end_(end) {}
    bool ok() const { return ok_; }
    bool done() const { return at_ >= end_; }
    uint8_t Byte() {
        if (at_ + 1 > end_) return Fail();
        return static_cast<uint8_t>(s_[at_++]);
    }
    uint32_t U32() {
        if (at_ + 4 > end_) return Fail();
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(static_cast<uint8_t>(s_[at_++])) << (8 * i);
        return v;
    }
    uint64_t U64() {
        // Read in its own statement, so that the low half is sure to be taken before the high one.
        const uint64_t lo = U32();
        return lo | static_cast<uint64_t>(U32()) << 32;
    }
    // Undoes PutVar. Ten bytes are enough for 64 bits, so a number that still continues after the
    // tenth is damaged.
    uint64_t Var() {
        uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const uint8_t b = Byte();
            // A failed Byte gives 0, which would otherwise pass for a last byte.
            if (!ok_) return 0;
            v |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        return Fail();
    }
    int64_t Signed() {
        const uint64_t u = Var();
        // Undoes PutSigned: the low bit becomes a mask of all zeros or all ones, so 3 gives 1 ^ -1
        // = -2.
        return static_cast<int64_t>((u >> 1) ^ (~(u & 1) + 1));
    }
    std::string Bytes(uint64_t n) {
        // Compared with what is left rather than adding n to at_, since a huge n from a damaged
        // file would wrap round.
        if (n > end_ - at_) {
            Fail();
            return {};
        }
        std::string out = s_.substr(at_, n);
        at_ += n;
        return out;
    }
    // Moving to the end makes every later read of a byte fail too and ends loops on done(), so
    // callers may read a whole event and check ok() once. The 0 serves as the result of whichever
    // reader failed.
    uint8_t Fail() {
        ok_ = false;
        at_ = end_;
        return 0;
    }

  private:
    const std::string& s_;
    size_t at_, end_;
    bool ok_ = true;
};

}  // namespace

// Passing one call's result as the seed of the next gives the hash of both strings joined.
uint64_t Hash64(const std::string& bytes, uint64_t seed) {
    uint64_t h = seed;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

uint32_t Crc32(const uint8_t* data, size_t size) {
    // Built on the first call and shared by the later ones: entry i is what eight single-bit steps
    // make of the byte i.
    static const auto table = [] {
        std::vector<uint32_t> t(256);
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

// The JSON starts at byte 20 (8 of magic, 4 of format, 4 of length, 4 of CRC). SessionRecorder
// cuts it out again by that sum, so the layout cannot change here alone.
std::string Writer::Opening(const std::string& headerJson) {
    std::string out(kMagic, sizeof kMagic);
    PutU32(out, kFormat);
    return out + Block(headerJson);
}

void Writer::Frame(float step, int64_t ticks) {
    const uint32_t bits = FloatBits(step);
    // Compared as bits, so the step comes back exactly. The last bits start at 0 as the reader's
    // step does, so even a first frame of step 0 may take the short form.
    if (bits == lastStepBits_) {
        buffer_.push_back(static_cast<char>(kFrameSameStep));
    } else {
        buffer_.push_back(static_cast<char>(Tag::Frame));
        PutU32(buffer_, bits);
        lastStepBits_ = bits;
    }
    // With a last clock of 0 and a step of 0.5, a reading of 5,000,010 is stored as 10, in one
    // byte.
    PutSigned(buffer_, ticks - Predicted(lastTicks_, step));
    lastTicks_ = ticks;
}

void Writer::Pointer(platform::PointerKind kind, float x, float y, int pointerId) {
    buffer_.push_back(static_cast<char>(Tag::Pointer));
    buffer_.push_back(static_cast<char>(kind));
    PutU32(buffer_, FloatBits(x));
    PutU32(buffer_, FloatBits(y));
    PutSigned(buffer_, pointerId);
}

void Writer::Lifecycle(int change) {
    buffer_.push_back(static_cast<char>(Tag::Lifecycle));
    buffer_.push_back(static_cast<char>(change));
}

void Writer::Clock(int64_t ticks) {
    buffer_.push_back(static_cast<char>(Tag::Clock));
    // No step is involved between frames, so this is the plain difference from the last reading;
    // it also moves the base the next frame is predicted from.
    PutSigned(buffer_, ticks - lastTicks_);
    lastTicks_ = ticks;
}

void Writer::Command(const std::string& line) {
    buffer_.push_back(static_cast<char>(Tag::Command));
    PutVar(buffer_, line.size());
    buffer_ += line;
}

// ReadInto resets the same values when it meets this event. That lets the recorder write it with a
// separate Writer and follow it with blocks coded by a fresh one.
void Writer::Restart(const std::string& json) {
    buffer_.push_back(static_cast<char>(Tag::Restart));
    PutVar(buffer_, json.size());
    buffer_ += json;
    // A new process codes from scratch: nothing of the last one's values carries over.
    names_.clear();
    lastFields_.clear();
    lastTicks_ = 0;
    lastStepBits_ = 0;
}

void Writer::Answer(const std::string& answer) {
    buffer_.push_back(static_cast<char>(Tag::Answer));
    PutVar(buffer_, answer.size());
    buffer_ += answer;
}

void Writer::Arrived(float fraction) {
    buffer_.push_back(static_cast<char>(Tag::Arrived));
    PutU32(buffer_, FloatBits(fraction));
}

void Writer::Studio(int64_t request, int kind, int status, const std::string& body) {
    buffer_.push_back(static_cast<char>(Tag::Studio));
    // PutVar takes unsigned numbers, so a negative request is stored as 0.
    PutVar(buffer_, static_cast<uint64_t>(request < 0 ? 0 : request));
    buffer_.push_back(static_cast<char>(kind));
    PutSigned(buffer_, status);
    PutVar(buffer_, body.size());
    buffer_ += body;
}

void Writer::Microphone(const float* samples, int count) {
    buffer_.push_back(static_cast<char>(Tag::Microphone));
    PutVar(buffer_, static_cast<uint64_t>(count < 0 ? 0 : count));
    // One pass picks the shortest coding that keeps the values, and a single sample can rule it
    // out for the whole batch. 0.5 scales to 16384 and fits 16 bits; 0.1 gives no whole number and
    // 1.0 gives 32768, one too many, so either turns all the samples into floats. No samples at
    // all count as silence.
    bool silent = true, pcm = true;
    for (int i = 0; i < count; ++i) {
        if (samples[i] != 0.f) silent = false;
        const float scaled = samples[i] * 32768.f;
        if (scaled != std::nearbyint(scaled) || scaled < -32768.f || scaled > 32767.f) pcm = false;
    }
    if (silent) {
        buffer_.push_back(static_cast<char>(kSilence));
    } else if (pcm) {
        buffer_.push_back(static_cast<char>(kPcm16));
        for (int i = 0; i < count; ++i) {
            const auto v = static_cast<uint16_t>(static_cast<int16_t>(samples[i] * 32768.f));
            buffer_.push_back(static_cast<char>(v & 0xff));
            buffer_.push_back(static_cast<char>(v >> 8));
        }
    } else {
        buffer_.push_back(static_cast<char>(kFloat));
        for (int i = 0; i < count; ++i) PutU32(buffer_, FloatBits(samples[i]));
    }
}

// The first use writes the next free number, the length and the text; later uses write the number
// alone. The first name "hp" goes out as 0, 2, "hp" and afterwards as just 0.
void Writer::Name(const std::string& name) {
    auto it = names_.find(name);
    if (it != names_.end()) {
        PutVar(buffer_, it->second);
        return;
    }
    // Taken before the insert, so the numbers run 0, 1, 2; the reader knows a new name by its
    // number being the count so far.
    const auto id = static_cast<uint32_t>(names_.size());
    names_[name] = id;
    PutVar(buffer_, id);
    PutVar(buffer_, name.size());
    buffer_ += name;
}

// Writes only what differs from the last check. After {a:1, b:2}, the fields {a:1, c:4} give one
// change, c, and one removal, b.
void Writer::Check(int64_t frame, uint64_t hash, const FieldHashes& fields) {
    buffer_.push_back(static_cast<char>(Tag::Check));
    PutVar(buffer_, static_cast<uint64_t>(frame));
    PutU64(buffer_, hash);
    // Gathered first because each count is written ahead of its entries. The pointers lead into
    // the keys of the two maps, so neither map may change until both lists are written.
    std::vector<std::pair<const std::string*, uint32_t>> changed;
    std::vector<const std::string*> removed;
    for (const auto& [name, h] : fields) {
        auto it = lastFields_.find(name);
        if (it == lastFields_.end() || it->second != h) changed.push_back({&name, h});
    }
    for (const auto& [name, h] : lastFields_)
        if (!fields.count(name)) removed.push_back(&name);
    PutVar(buffer_, changed.size());
    for (const auto& [name, h] : changed) {
        Name(*name);
        PutU32(buffer_, h);
    }
    PutVar(buffer_, removed.size());
    for (const std::string* name : removed) Name(*name);
    lastFields_ = fields;
}

std::string Writer::TakeBlock() {
    if (buffer_.empty()) return {};
    std::string out = Block(buffer_);
    // Only the bytes go; the last clock, step, names and fields stay, and the next block is coded
    // against them.
    buffer_.clear();
    return out;
}

// Needs no Writer state and gives the same bytes for the same count. The recorder relies on that
// to cut an old end off by its size before it appends a new run.
std::string Writer::Closing(int64_t frames) {
    std::string payload(1, static_cast<char>(Tag::End));
    PutVar(payload, static_cast<uint64_t>(frames));
    return Block(payload);
}

// The opening carries the current kFormat, so a record read from an older format comes out as the
// current one.
std::string Encode(const Record& record) {
    std::string out = Writer::Opening(record.headerText);
    Writer w;
    for (const Event& e : record.events) {
        switch (e.tag) {
            case Tag::Frame:
                w.Frame(e.step, e.ticks);
                break;
            case Tag::Pointer:
                w.Pointer(static_cast<platform::PointerKind>(e.kind), e.x, e.y, e.pointerId);
                break;
            case Tag::Lifecycle:
                w.Lifecycle(e.kind);
                break;
            case Tag::Clock:
                w.Clock(e.ticks);
                break;
            case Tag::Command:
                w.Command(e.text);
                break;
            case Tag::Microphone:
                w.Microphone(e.samples.data(), static_cast<int>(e.samples.size()));
                break;
            case Tag::Check:
                w.Check(e.frame, e.hash, e.fields);
                break;
            case Tag::Restart:
                w.Restart(e.text);
                break;
            case Tag::Answer:
                w.Answer(e.text);
                break;
            case Tag::Arrived:
                w.Arrived(e.x);
                break;
            case Tag::Studio:
                w.Studio(e.frame, e.kind, e.status, e.text);
                break;
            // ReadInto keeps no End event; one added by hand is dropped here, since the end is
            // written from record.frames.
            case Tag::End:
                break;
        }
    }
    return out + w.TakeBlock() + Writer::Closing(record.frames);
}

namespace {
// Fills `out` as it goes and may leave it half filled on failure, so callers clear it or throw it
// away.
bool ReadInto(const std::string& bytes, Record& out, std::string& error) {
    if (bytes.size() < sizeof kMagic + 4 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "not a Quib session record";
        return false;
    }
    Cursor head(bytes, sizeof kMagic, bytes.size());
    const uint32_t format = head.U32();
    if (format > kFormat || format == 0) {
        error = "the record is of format " + std::to_string(format) + ", this Quib reads format " +
                std::to_string(kFormat) + " (a newer Quib made it)";
        return false;
    }
    size_t at = sizeof kMagic + 4;
    int block = 0;
    bool ended = false;
    std::map<uint64_t, std::string> names;
    FieldHashes fields;
    int64_t ticks = 0;
    float step = 0;
    while (at < bytes.size()) {
        if (ended) {
            error = "the record is damaged: bytes follow its end";
            return false;
        }
        if (bytes.size() - at < 8) {
            error = "the record is truncated (it ends inside block " + std::to_string(block) + ")";
            return false;
        }
        Cursor frame(bytes, at, bytes.size());
        const uint32_t length = frame.U32();
        const uint32_t crc = frame.U32();
        // The check above leaves at least 8 bytes, so this subtraction cannot wrap.
        if (length > bytes.size() - at - 8) {
            error = "the record is truncated (it ends inside block " + std::to_string(block) + ")";
            return false;
        }
        const size_t begin = at + 8, end = begin + length;
        if (Crc32(reinterpret_cast<const uint8_t*>(bytes.data() + begin), length) != crc) {
            error = "the record is damaged (block " + std::to_string(block) + " at byte " +
                    std::to_string(at) + " fails its checksum)";
            return false;
        }
        at = end;
        // The count goes up here, so further down the block in hand is block - 1; block 0 is the
        // header and holds no events.
        if (block++ == 0) {
            out.headerText = bytes.substr(begin, length);
            continue;
        }
        // Bounded by this block, so an event may not run over into the next. The clock, step,
        // names and fields are declared outside the loop because they do carry over.
        Cursor c(bytes, begin, end);
        while (!c.done() && c.ok()) {
            const uint8_t tag = c.Byte();
            Event e;
            e.tag = static_cast<Tag>(tag);
            switch (tag) {
                case 'F':
                case kFrameSameStep:
                    e.tag = Tag::Frame;
                    if (tag == 'F') step = BitsFloat(c.U32());
                    e.step = step;
                    ticks = Predicted(ticks, step) + c.Signed();
                    e.ticks = ticks;
                    break;
                case 'P':
                    e.kind = c.Byte();
                    // A kind out of range fails the cursor; the reads after it give 0 and the
                    // event is dropped below.
                    if (e.kind > static_cast<int>(platform::PointerKind::Up)) c.Fail();
                    e.x = BitsFloat(c.U32());
                    e.y = BitsFloat(c.U32());
                    e.pointerId = static_cast<int>(c.Signed());
                    break;
                case 'L':
                    e.kind = c.Byte();
                    if (e.kind > 2) c.Fail();
                    break;
                case 'C':
                    ticks += c.Signed();
                    e.ticks = ticks;
                    break;
                case 'W':
                    e.x = BitsFloat(c.U32());
                    break;
                case 'S':
                    e.frame = static_cast<int64_t>(c.Var());
                    e.kind = c.Byte();
                    if (e.kind > 1) c.Fail();
                    e.status = static_cast<int>(c.Signed());
                    e.text = c.Bytes(c.Var());
                    break;
                case 'D':
                case 'A':
                    e.text = c.Bytes(c.Var());
                    break;
                case 'R':
                    e.text = c.Bytes(c.Var());
                    names.clear();
                    fields.clear();
                    ticks = 0;
                    step = 0;
                    break;
                case 'M': {
                    const uint64_t n = c.Var();
                    // Checked before the samples are allocated, so a damaged count cannot ask for
                    // more than 16,777,216 of them.
                    if (n > (1u << 24)) {
                        c.Fail();
                        break;
                    }
                    const uint8_t coding = c.Byte();
                    e.samples.assign(n, 0.f);
                    if (coding == kPcm16) {
                        const std::string raw = c.Bytes(n * 2);
                        // After a failed read `raw` is empty, hence the ok() test before it is
                        // indexed. The bytes 0x00 0x40 make 16384, which is 0.5 again.
                        for (size_t i = 0; c.ok() && i < n; ++i)
                            e.samples[i] =
                                static_cast<int16_t>(static_cast<uint8_t>(raw[2 * i]) |
                                                     static_cast<uint8_t>(raw[2 * i + 1]) << 8) /
                                32768.f;
                    } else if (coding == kFloat) {
                        for (size_t i = 0; c.ok() && i < n; ++i) e.samples[i] = BitsFloat(c.U32());
                    } else if (coding != kSilence) {
                        c.Fail();
                    }
                    break;
                }
                case 'H': {
                    e.frame = static_cast<int64_t>(c.Var());
                    e.hash = c.U64();
                    // Mirrors Writer::Name: a known number gives its name, the next free one
                    // brings a new name with it, and a higher one is damage.
                    auto name = [&]() -> std::string {
                        const uint64_t id = c.Var();
                        if (auto it = names.find(id); it != names.end()) return it->second;
                        if (id != names.size()) {
                            c.Fail();
                            return {};
                        }
                        std::string s = c.Bytes(c.Var());
                        names[id] = s;
                        return s;
                    };
                    const uint64_t changed = c.Var();
                    // The count comes from the file and may be huge when damaged; the ok() test
                    // ends the loop at the first failed read.
                    for (uint64_t i = 0; c.ok() && i < changed; ++i) {
                        // Read on its own line because in one assignment the right side, the hash,
                        // would be read before the name.
                        std::string n = name();
                        fields[n] = c.U32();
                    }
                    const uint64_t removed = c.Var();
                    for (uint64_t i = 0; c.ok() && i < removed; ++i) fields.erase(name());
                    // The event gets the full set, not the changes, so a check can be used by
                    // itself and Encode can work the changes out again.
                    e.fields = fields;
                    break;
                }
                case 'E':
                    e.frame = static_cast<int64_t>(c.Var());
                    out.frames = e.frame;
                    ended = true;
                    break;
                default:
                    c.Fail();
            }
            if (!c.ok()) break;
            if (e.tag != Tag::End) out.events.push_back(std::move(e));
        }
        if (!c.ok()) {
            error = "the record is damaged (block " + std::to_string(block - 1) +
                    " holds an event that cannot be read)";
            return false;
        }
    }
    if (block == 0) {
        // Reached when the bytes stop right after the format number.
        error = "the record is truncated (it has no header)";
        return false;
    }
    if (!ended) {
        error = "the record is truncated (it has no end: the game did not close it)";
        return false;
    }
    return true;
}
}  // namespace

bool CloseUnfinished(std::string& bytes, std::string& error) {
    Record whole;
    if (ReadInto(bytes, whole, error)) return true;  // it was finished
    const size_t start = sizeof kMagic + 4;
    if (bytes.size() < start + 8 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "not a Quib session record";
        return false;
    }
    // The longest run of whole blocks from the start that reads as a record once ended.
    std::vector<size_t> ends;
    // Walks by length and checksum alone and notes where each whole block ends; whether the events
    // inside can be read is tried below.
    for (size_t at = start; at + 8 <= bytes.size();) {
        Cursor c(bytes, at, bytes.size());
        const uint32_t length = c.U32();
        const uint32_t crc = c.U32();
        if (length > bytes.size() - at - 8 ||
            Crc32(reinterpret_cast<const uint8_t*>(bytes.data() + at + 8), length) != crc)
            break;
        at += 8 + length;
        ends.push_back(at);
    }
    while (!ends.empty()) {
        std::string kept = bytes.substr(0, ends.back());
        Record r;
        std::string why;
        // Closed with 0 frames for the trial, since the count is known only once the events are
        // read. If the blocks already hold an end, the trial fails on the bytes after it, so that
        // end is dropped and written anew.
        if (ReadInto(kept + Writer::Closing(0), r, why)) {
            int64_t frames = 0;
            for (const Event& e : r.events) frames += e.tag == Tag::Frame;
            bytes = kept + Writer::Closing(frames);
            return true;
        }
        // Gives up the last block and tries again: if the fifth of five blocks holds an unreadable
        // event, the second try keeps four.
        ends.pop_back();
    }
    // A format that ReadInto refuses ends here too, since no shorter run of blocks makes it
    // readable; `bytes` is still unchanged.
    error = "the record has no readable header";
    return false;
}

bool Read(const std::string& bytes, Record& out, std::string& error) {
    // ReadInto appends to the events, so what an earlier read left must go first.
    out = Record{};
    if (ReadInto(bytes, out, error)) return true;
    out = Record{};
    return false;
}

}  // namespace app::session
