// `quib replay FILE [--headless] [--until FRAME] [--screenshot-every N DIR]`: plays a session
// record again, frame by frame, from a copy of the data it started on, and checks the
// game's state against the record's every 60 frames.
#pragma once

#include <iosfwd>

namespace app {

// Whether the command line asks for a replay.
bool IsReplayCommand(int argc, char** argv);
// Runs it: 0 identical, 1 a difference (the frame and the fields on `out`), 2 a record that
// cannot be replayed (one line on `err`, nothing played).
int RunReplay(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace app
