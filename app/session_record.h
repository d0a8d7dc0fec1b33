// A session record's file format (docs/replay.md): what decided a session's course, frame by
// frame, and every 60 frames a hash of the game's state, so that a replay can play the
// session again and say where it stops being the same.
//
//   "QUIBREC" 0x1a, format (u32 little-endian), then blocks: length (u32), CRC-32 (u32),
//   payload. The first block is the header (JSON text); the others hold events; the last
//   holds only the end event. A block is written out every 60 frames.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/input.h"

namespace app::session {

inline constexpr char kMagic[8] = {'Q', 'U', 'I', 'B', 'R', 'E', 'C', 0x1a};
// 2: the studio's answers (tag 'S'); a format-1 record reads as before.
inline constexpr uint32_t kFormat = 2;
// A record is read whole; a larger file is refused rather than read.
inline constexpr uint64_t kMaxFileBytes = 256ull << 20;

enum class Tag : uint8_t {
    Frame = 'F',       // one frame: its time step and the wall clock it ran at
    Pointer = 'P',     // a pointer event queued before the next frame
    Lifecycle = 'L',   // the app came to the front, went behind, lost the focus
    Clock = 'C',       // the wall clock read between frames
    Command = 'D',     // a driver command that changes the world (JSON line)
    Microphone = 'M',  // the samples the microphone wrote in the next frame
    Check = 'H',       // the state hash after a frame
    Answer = 'A',      // the person's answer to the permission prompt (text)
    Arrived = 'W',     // the fraction of the game's files arrived so far (f32)
    Studio = 'S',      // the studio's answer to a request: its number, kind, status and body
    Restart = 'R',     // a cold start in a new process on the same data (its header, JSON);
                       // the coding starts afresh after it
    End = 'E',         // the record's last event: the frame count
};

// The state's fields as a check holds them: path -> 32-bit hash of the value.
using FieldHashes = std::map<std::string, uint32_t>;

struct Event {
    Tag tag = Tag::Frame;
    float step = 0;              // Frame
    int64_t ticks = 0;           // Frame, Clock: the wall clock
    int kind = 0;                // Pointer: platform::PointerKind; Lifecycle: SessionTap::Life;
                                 // Studio: 0 an upload, 1 a fetch of the remote values
    float x = 0, y = 0;          // Pointer: canvas units
    int pointerId = 0;           // Pointer
    std::string text;            // Command, Restart; Studio: the answer's body
    std::vector<float> samples;  // Microphone
    int64_t frame = 0;           // Check, End; Studio: the request's number in its process
    int status = 0;              // Studio: the HTTP status (0: no answer came)
    uint64_t hash = 0;           // Check: the whole state's hash
    FieldHashes fields;          // Check: every field's hash (the file holds only changes)
};

struct Record {
    std::string headerText;  // the header block's JSON
    std::vector<Event> events;
    int64_t frames = 0;  // from the end event
};

// 64-bit FNV-1a.
uint64_t Hash64(const std::string& bytes, uint64_t seed = 1469598103934665603ull);
// CRC-32 (the zip polynomial).
uint32_t Crc32(const uint8_t* data, size_t size);

// Encodes events into blocks. Values are delta-coded against the writer's last ones, so a
// record is decoded from its first block on.
class Writer {
  public:
    // The file's opening and the header block.
    static std::string Opening(const std::string& headerJson);
    void Frame(float step, int64_t ticks);
    void Pointer(platform::PointerKind kind, float x, float y, int pointerId);
    void Lifecycle(int change);
    void Clock(int64_t ticks);
    void Command(const std::string& line);
    void Microphone(const float* samples, int count);
    void Check(int64_t frame, uint64_t hash, const FieldHashes& fields);
    void Restart(const std::string& json);
    void Answer(const std::string& answer);
    void Arrived(float fraction);
    void Studio(int64_t request, int kind, int status, const std::string& body);
    // The events written since the last call as one block ("" when there were none).
    std::string TakeBlock();
    // The closing block: the end event.
    static std::string Closing(int64_t frames);
    // Bytes waiting for the next block.
    size_t Pending() const { return buffer_.size(); }

  private:
    void Name(const std::string& name);
    std::string buffer_;
    std::map<std::string, uint32_t> names_;
    FieldHashes lastFields_;
    int64_t lastTicks_ = 0;
    uint32_t lastStepBits_ = 0;
};

// Codes a record again, every event in one block (tools and tests that change a record).
std::string Encode(const Record& record);

// Closes a record that ended without its end event (a page closed, a game killed): keeps
// its header and every whole block that passes its checksum and reads, and adds the end
// with the frames they hold. False, `bytes` untouched, for what is not a record at all.
bool CloseUnfinished(std::string& bytes, std::string& error);

// Reads a whole record: false with one line in `error` for a file that is not a record, one
// of a newer format, a damaged or a truncated one. Nothing of a bad file is kept.
bool Read(const std::string& bytes, Record& out, std::string& error);

}  // namespace app::session
