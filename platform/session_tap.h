// Where a session's outside world enters the game, so that a record can hear it and a replay
// can stand in for it: the pointer events the backends queue, the app's lifecycle as the
// window or the page reports it, and the microphone's samples. While a replay plays, the
// window's own pointer and lifecycle events are dropped: the record's take their place.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/math.h"

namespace platform::SessionTap {

// A lifecycle change from outside the game.
enum class Life { Foreground = 0, Background = 1, FocusLost = 2 };

// What a recorder hears. Each call comes before the game acts on it.
class Listener {
  public:
    virtual ~Listener() = default;
    virtual void Pointer(PointerKind kind, Vector2 canvas, int pointerId) = 0;
    virtual void Lifecycle(Life change) = 0;
    // The samples the microphone wrote into its clip in this frame.
    virtual void Microphone(const float* samples, int count) = 0;
    // An answer from outside that arrives on its own time: the person answering the
    // permission prompt ("granted", "denied", "never").
    virtual void PermissionAnswer(const std::string& answer) = 0;
    // More of the game's files arrived (the browser fetches them behind the loading screen).
    virtual void ContentArrived(float fraction) = 0;
    // The microphones the system lists changed (the browser finds its devices after the
    // start); the game sees the new list from now on.
    virtual void MicrophonesListed(const std::vector<std::string>& names) { (void)names; }
};

// The one listener (null: nobody records).
void SetListener(Listener* listener);
Listener* Current();

// A replay plays: backends' own pointer and lifecycle events are dropped.
void SetReplaying(bool replaying);
bool Replaying();

// A lifecycle change reported by the window or the page: heard, then applied to AppState
// (dropped while a replay plays).
void OutsideLifecycle(Life change);
// The same change applied whoever reports it (the replay uses it).
void ApplyLifecycle(Life change);

// While set, the microphone takes each frame's samples from `source` (which fills the
// vector with exactly the samples to write) instead of its device or feed.
void SetMicrophoneSource(std::function<void(std::vector<float>&)> source);
const std::function<void(std::vector<float>&)>& MicrophoneSource();

// While set, the microphone lists these devices (what the recorded session's system
// offered) and opens none of its own.
void SetMicrophoneDevices(std::optional<std::vector<std::string>> names);
const std::optional<std::vector<std::string>>& MicrophoneDevices();

}  // namespace platform::SessionTap
