// The game's files that may still be arriving. A desktop build has every file from the start;
// a browser fetches the small boot set first and the rest behind the loading screen, which
// waits for it before it builds the next scene.
#pragma once

namespace platform::Content {

// The fraction 0..1 of the game's files that have arrived (1 when nothing is still coming).
float Arrived();
// Whether every file has arrived.
bool Ready();
// The backend tells how much has arrived; values are clamped to 0..1, and 1 means all.
void SetArrived(float fraction);

}  // namespace platform::Content
