// The session record's format: what the writer codes comes back as it was, and a file that
// is not a whole record of a known format is refused with one line, nothing of it kept.
#include "app/session_record.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace app::session;

namespace {
// A record of every kind of event, delta-coded across two blocks.
std::string SampleRecord(std::vector<Event>* expected = nullptr) {
    Writer w;
    std::string bytes = Writer::Opening(R"({"seed":7})");
    // Clock values are in ticks of 100 nanoseconds. A frame of 1/60 second is 10,000,000 / 60,
    // rounded to 166667 ticks.
    const int64_t start = 639000000000000000;
    w.Clock(start);
    w.Pointer(platform::PointerKind::Down, 540.5f, -12.25f, 3);
    w.Lifecycle(1);
    w.Frame(1.f / 60, start + 166667);
    w.Microphone(std::vector<float>(100, 0.f).data(), 100);  // silence
    // Each of these is a whole multiple of 1/32768, so 16 bits a sample can hold them without
    // loss.
    const float pcm[3] = {0.5f, -1.f, 1.f / 32768};
    w.Microphone(pcm, 3);
    // Not multiples of 1/32768: 0.1 x 32768 is 3276.8. Rounded to 16 bits they would come back
    // changed, and the test compares samples exactly.
    const float fine[2] = {0.1f, -0.3f};
    w.Microphone(fine, 2);
    // Five ticks away from two even steps, so a reader that worked the clock out from the step
    // alone would give a wrong value.
    w.Frame(1.f / 60, start + 2 * 166667 + 5);  // a window's clock, a few ticks off
    w.Check(2, 0x1122334455667788ull, {{"coins", 1}, {"needs.Feeling", 2}});
    // Ends the first block after two frames. The tests that cut or damage the second block count
    // on this split.
    bytes += w.TakeBlock();
    w.Command(R"({"op":"clock","advance":60})");
    // The clock jumps to 90 seconds after the start. The next frame is 200,000 ticks later, which
    // is the new step of 0.02 seconds.
    w.Clock(start + 900000000);
    w.Frame(0.02f, start + 900200000);  // a new step
    w.Frame(0.02f, start + 900400000);
    w.Arrived(0.25f);
    w.Answer("never");
    w.Studio(0, 1, 200, R"({"KEY":"1"})");
    w.Studio(1, 0, 0, "");  // no answer came
    w.Restart(R"({"seed":8})");
    w.Check(4, 42, {{"coins", 9}, {"scene", 5}});  // needs.Feeling gone, scene new
    bytes += w.TakeBlock();
    // The closing carries the total number of frames, two from each block, and has to agree with
    // the Frame calls above.
    bytes += Writer::Closing(4);
    if (expected) {
        // The expected events are written out by hand and not taken from the writer, so a mistake
        // in the coding cannot hide in both. Setting e to {} before each one keeps fields of the
        // last from leaking in; add takes a copy, so e can be used again.
        expected->clear();
        auto add = [&](Event e) { expected->push_back(std::move(e)); };
        Event e;
        e.tag = Tag::Clock, e.ticks = start, add(e);
        e = {}, e.tag = Tag::Pointer, e.kind = 0, e.x = 540.5f, e.y = -12.25f, e.pointerId = 3,
        add(e);
        e = {}, e.tag = Tag::Lifecycle, e.kind = 1, add(e);
        e = {}, e.tag = Tag::Frame, e.step = 1.f / 60, e.ticks = start + 166667, add(e);
        e = {}, e.tag = Tag::Microphone, e.samples.assign(100, 0.f), add(e);
        e = {}, e.tag = Tag::Microphone, e.samples = {0.5f, -1.f, 1.f / 32768}, add(e);
        e = {}, e.tag = Tag::Microphone, e.samples = {0.1f, -0.3f}, add(e);
        e = {}, e.tag = Tag::Frame, e.step = 1.f / 60, e.ticks = start + 2 * 166667 + 5, add(e);
        e = {}, e.tag = Tag::Check, e.frame = 2, e.hash = 0x1122334455667788ull;
        e.fields = {{"coins", 1}, {"needs.Feeling", 2}}, add(e);
        e = {}, e.tag = Tag::Command, e.text = R"({"op":"clock","advance":60})", add(e);
        e = {}, e.tag = Tag::Clock, e.ticks = start + 900000000, add(e);
        e = {}, e.tag = Tag::Frame, e.step = 0.02f, e.ticks = start + 900200000, add(e);
        e = {}, e.tag = Tag::Frame, e.step = 0.02f, e.ticks = start + 900400000, add(e);
        e = {}, e.tag = Tag::Arrived, e.x = 0.25f, add(e);
        e = {}, e.tag = Tag::Answer, e.text = "never", add(e);
        e = {}, e.tag = Tag::Studio, e.frame = 0, e.kind = 1, e.status = 200;
        e.text = R"({"KEY":"1"})", add(e);
        e = {}, e.tag = Tag::Studio, e.frame = 1, e.kind = 0, e.status = 0, add(e);
        e = {}, e.tag = Tag::Restart, e.text = R"({"seed":8})", add(e);
        // The full set of fields after the second check, not the difference: needs.Feeling must
        // have been dropped by the reader.
        e = {}, e.tag = Tag::Check, e.frame = 4, e.hash = 42,
        e.fields = {{"coins", 9}, {"scene", 5}}, add(e);
    }
    return bytes;
}

// Overwrites four bytes in place, lowest byte first, so 1 becomes 01 00 00 00. The string must
// already reach to at + 4.
void PutU32(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}
}  // namespace

TEST(SessionRecordTest, EveryEventComesBackAsWritten) {
    std::vector<Event> expected;
    const std::string bytes = SampleRecord(&expected);
    Record r;
    std::string error;
    ASSERT_TRUE(Read(bytes, r, error)) << error;
    EXPECT_EQ(r.headerText, R"({"seed":7})");
    EXPECT_EQ(r.frames, 4);
    // Stops here on a different count, since the loop indexes both lists by the same number.
    ASSERT_EQ(r.events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Event &a = r.events[i], &b = expected[i];
        SCOPED_TRACE("event " + std::to_string(i) + " tag " +
                     std::string(1, static_cast<char>(b.tag)));
        EXPECT_EQ(a.tag, b.tag);
        // Floats are compared for equality on purpose: a record must bring back the same bits for
        // a replay to match, not a value close by.
        EXPECT_EQ(a.step, b.step);
        EXPECT_EQ(a.ticks, b.ticks);
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        EXPECT_EQ(a.pointerId, b.pointerId);
        EXPECT_EQ(a.text, b.text);
        EXPECT_EQ(a.samples, b.samples);
        EXPECT_EQ(a.status, b.status);
        // SampleRecord fills in the expected frame for these two kinds only, so for other events
        // there is nothing to compare it with.
        if (b.tag == Tag::Check || b.tag == Tag::Studio) EXPECT_EQ(a.frame, b.frame);
        if (b.tag == Tag::Check) {
            EXPECT_EQ(a.hash, b.hash);
            EXPECT_EQ(a.fields, b.fields);
        }
    }
}

TEST(SessionRecordTest, OrdinaryFramesCostAFewBytes) {
    // A minute of the driver's frames with a check every second: well inside 100 KB.
    Writer w;
    std::string bytes = Writer::Opening("{}");
    int64_t ticks = 639000000000000000;
    w.Clock(ticks);
    FieldHashes fields;
    // Forty fields that keep their value for the whole minute. Only "frame", set below, changes
    // from check to check, so repeating unchanged fields would show in the size.
    for (int i = 0; i < 40; ++i) fields["field" + std::to_string(i)] = static_cast<uint32_t>(i);
    for (int f = 1; f <= 3600; ++f) {
        ticks += 166667;
        w.Frame(1.f / 60, ticks);
        if (f % 60 == 0) {
            fields["frame"] = static_cast<uint32_t>(f);
            w.Check(f, static_cast<uint64_t>(f), fields);
            bytes += w.TakeBlock();
        }
    }
    // 20,480 bytes over 3,600 frames leave under 6 bytes a frame, with the opening, 60 block heads
    // and 60 checks included.
    EXPECT_LT(bytes.size(), 20u * 1024) << "frames are coded as the difference from the last";
}

TEST(SessionRecordTest, BadFilesAreRefusedWithOneLine) {
    const std::string good = SampleRecord();
    // The opening's first 12 bytes: the format number sits at offset 8 and takes four, and the
    // header's block follows.
    const size_t firstBlock = 12;
    const uint32_t headerLength = static_cast<uint32_t>(std::strlen(R"({"seed":7})"));
    // A block is a 4-byte length, a 4-byte checksum and then its payload. The header text has 10
    // bytes, so the events begin at 12 + 8 + 10 = 30.
    const size_t eventsAt = firstBlock + 8 + headerLength;  // the first event block
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    };
    std::vector<Case> cases;
    cases.push_back({"an empty file", "", "not a Quib session record"});
    cases.push_back(
        {"a picture", "\x89PNG\r\n\x1a\n0000000000000000", "not a Quib session record"});
    std::string future = good;
    PutU32(future, 8, kFormat + 1);
    cases.push_back({"a newer format", future, "a newer Quib made it"});
    cases.push_back({"cut inside a block", good.substr(0, good.size() - 20), "truncated"});
    // Cut exactly between blocks, so each block that is left is whole and only the missing closing
    // gives it away.
    cases.push_back({"cut before its end", good.substr(0, good.size() - Writer::Closing(4).size()),
                     "truncated"});
    // Two bytes into the head of the header's block, too few to read even its length.
    cases.push_back({"only the opening", good.substr(0, 14), "truncated"});
    std::string flipped = good;
    // Skips the block's 8-byte head and flips one bit in the payload. The length stays right, so
    // the checksum is what has to notice it.
    flipped[eventsAt + 8 + 3] ^= 0x40;
    cases.push_back({"a changed byte", flipped, "damaged"});
    cases.push_back({"bytes after its end", good + "xx", "damaged"});
    // A block whose checksum is right but which holds an event of no known kind.
    std::string unknown = good.substr(0, eventsAt);
    {
        const std::string payload = "Q";
        // The block's head, filled by hand: length 1, then the checksum of the one payload byte.
        // With both correct, the reader gets as far as the event itself.
        std::string block(8, '\0');
        PutU32(block, 0, 1);
        PutU32(block, 4, Crc32(reinterpret_cast<const uint8_t*>(payload.data()), 1));
        unknown += block + payload + Writer::Closing(0);
    }
    cases.push_back({"an unknown event", unknown, "damaged"});
    for (const Case& c : cases) {
        Record r;
        std::string error;
        EXPECT_FALSE(Read(c.bytes, r, error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
        EXPECT_TRUE(r.events.empty()) << c.what << ": nothing of a bad file is kept";
    }
}

TEST(SessionRecordTest, AnUnfinishedRecordIsClosedAfterItsLastWholeBlock) {
    const std::string good = SampleRecord();
    const size_t closing = Writer::Closing(4).size();
    const std::string open = good.substr(0, good.size() - closing);  // both event blocks
    // Where the first event block ends: the second one starts with its length.
    Record whole;
    std::string error;
    ASSERT_TRUE(Read(good, whole, error)) << error;
    // Offset 30, the start of the first event block, worked out as in the test above.
    size_t firstEnds = 12 + 8 + std::strlen(R"({"seed":7})");
    // Takes the low two bytes of the length, lowest first: 2C 01 would be 44 + 256 = 300. That is
    // enough while the sample's first block stays under 65,536 bytes. The 8 is the block's head.
    firstEnds += 8 + (static_cast<uint8_t>(good[firstEnds]) |
                      static_cast<uint8_t>(good[firstEnds + 1]) << 8);
    std::string damaged = open;
    // Changes the payload of the second block only, so the first stays whole and its two frames
    // can be kept.
    damaged[firstEnds + 8 + 2] ^= 0x40;
    struct Case {
        const char* what;
        std::string bytes;
        int64_t frames;  // the frames the closed record holds
    };
    // Four frames mean that both blocks survive, two that the second was dropped whole: a block is
    // kept or left out as one.
    const Case cases[] = {
        {"finished", good, 4},
        {"without its end", open, 4},
        {"cut inside its last block", open.substr(0, open.size() - 5), 2},
        {"its last block damaged", damaged, 2},
    };
    for (const Case& c : cases) {
        // A copy, because CloseUnfinished changes the bytes it is given. Reading the result back
        // then shows that it is a complete record.
        std::string bytes = c.bytes;
        ASSERT_TRUE(CloseUnfinished(bytes, error)) << c.what << ": " << error;
        Record r;
        ASSERT_TRUE(Read(bytes, r, error)) << c.what << ": " << error;
        EXPECT_EQ(r.frames, c.frames) << c.what;
        EXPECT_EQ(r.headerText, R"({"seed":7})") << c.what;
        if (c.frames == 4) EXPECT_EQ(r.events.size(), whole.events.size()) << c.what;
    }
    std::string picture = "\x89PNG\r\n\x1a\n0000000000000000";
    // Closing is for records alone: a file of another kind is refused, and its bytes must not be
    // touched.
    EXPECT_FALSE(CloseUnfinished(picture, error));
    EXPECT_EQ(picture, "\x89PNG\r\n\x1a\n0000000000000000") << "left as it was";
    EXPECT_NE(error.find("not a Quib session record"), std::string::npos) << error;
}
