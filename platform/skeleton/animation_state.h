// Playing animations on a skeleton: track 0 holds the current animation, with an optional
// crossfade from the one it replaced, completion notices once per finished cycle, and named
// events fired exactly once each time playback crosses them (also when one update spans
// several loop cycles).
#pragma once

#include <memory>
#include <set>
#include <string>

#include "platform/skeleton/notice.h"
#include "platform/skeleton/skeleton.h"
#include "platform/skeleton/skeleton_data.h"

namespace platform {

// One animation set on a track, with its own notices.
class TrackEntry {
  public:
    const Animation* animation = nullptr;  // null for a refused request (see SetAnimation)
    std::string animationName;
    bool loop = false;
    float trackTime = 0;    // seconds played so far (scaled)
    float timeScale = 1;    // this entry's own speed
    float mixDuration = 0;  // crossfade from the previous entry, seconds
    float mixTime = 0;
    int completedCycles = 0;
    bool ended = false;  // replaced or cleared (End has fired)

    // Once per finished cycle (a non-looping animation finishes once).
    Notice<TrackEntry&> Complete;
    // When the entry is replaced or cleared.
    Notice<TrackEntry&> End;
    // Each event key crossed.
    Notice<TrackEntry&, const SkeletonEvent&> Event;

    // Seconds of the animation's own time that the pose shows now.
    float AnimationTime() const;
    float Duration() const { return animation ? animation->duration : 0; }
    // True once a cycle has finished.
    bool IsComplete() const { return completedCycles > 0; }

  private:
    friend class AnimationState;
    std::shared_ptr<TrackEntry> mixingFrom_;
};

// Poses `skeleton` with `animation` at `time` seconds; `alpha` 0..1 blends bone values from the
// current pose towards the animation's; slot keys apply only when `slots` is true.
void ApplyAnimation(const Animation& animation, Skeleton& skeleton, float time, float alpha,
                    bool slots);

class AnimationState {
  public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr)
        : data_(std::move(data)) {}

    // Uses another skeleton data set: clears the track (End fires); listeners are kept.
    void SetData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* data() const { return data_.get(); }

    // Plays `name` on `track` (only track 0 exists), replacing what plays there. An unknown
    // name is reported and changes nothing: the returned entry is then detached and ended, so
    // awaiting it resumes at once. Never returns null.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    // The entry playing on `track`, or null.
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    // Stops the track (End fires); the pose stays as last applied.
    void ClearTrack(int track);
    void ClearTracks() { ClearTrack(0); }

    // Advances time by `delta` seconds (times timeScale), firing events and completions.
    void Update(float delta);
    // Poses `skeleton` for the current time: bones from the setup pose plus the animations;
    // false when nothing plays.
    bool Apply(Skeleton& skeleton);

    float timeScale = 1;
    // Crossfade seconds given to each new entry that replaces another.
    float defaultMix = 0;

    // State-wide notices, after the entry's own.
    Notice<TrackEntry&> Complete;
    Notice<TrackEntry&> End;
    Notice<TrackEntry&, const SkeletonEvent&> Event;

  private:
    void EndEntry(const std::shared_ptr<TrackEntry>& entry);
    void FireEvents(const std::shared_ptr<TrackEntry>& entry, float from, float to,
                    bool inclusiveEnd);
    void FireComplete(const std::shared_ptr<TrackEntry>& entry);
    void Advance(const std::shared_ptr<TrackEntry>& entry, float delta);

    std::shared_ptr<const SkeletonData> data_;
    std::shared_ptr<TrackEntry> current_;
    std::set<int> slotsToReset_;  // slots keyed by a replaced animation, back to setup at Apply
};

}  // namespace platform
