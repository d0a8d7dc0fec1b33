// Playing animations: applying timelines, advancing time, events and completion notices.
#include "platform/skeleton/animation_state.h"

#include <cmath>

#include "platform/log.h"

namespace platform {

namespace {

// The index of the last key at or before `t` (0 when `t` is before the first key).
template <class K>
size_t KeyBefore(const std::vector<K>& keys, float t) {
    // The scan needs keys in ascending time and relies on callers passing at least one. With keys
    // at 0, 0.5 and 1, t = 0.7 gives index 1; of several keys at the same time, the last wins.
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    return i;
}

// The eased fraction from key i to key i + 1 at time t, for keys[i].time < t (i + 1 must exist).
template <class K>
float KeyFraction(const std::vector<K>& keys, size_t i, float t) {
    const float span = keys[i + 1].time - keys[i].time;
    // Guards the division when two keys share a time; the later key's value is then taken in full.
    if (span <= 0) return 1;
    return keys[i].curve.Apply((t - keys[i].time) / span);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// The rotation timeline's value at t.
float RotateAt(const std::vector<RotateKey>& k, float t) {
    size_t i = KeyBefore(k, t);
    // Outside the keyed range the value is held: the first key's before it, the last key's after
    // it. This test also ensures that key i + 1 exists before KeyFraction reads it.
    if (i + 1 >= k.size() || t <= k[i].time) return k[i].angle;
    return Lerp(k[i].angle, k[i + 1].angle, KeyFraction(k, i, t));
}

// A translate or scale timeline's value at t.
Vector2 Vector2At(const std::vector<Vector2Key>& k, float t) {
    size_t i = KeyBefore(k, t);
    if (i + 1 >= k.size() || t <= k[i].time) return {k[i].x, k[i].y};
    const float f = KeyFraction(k, i, t);
    return {Lerp(k[i].x, k[i + 1].x, f), Lerp(k[i].y, k[i + 1].y, f)};
}

// A colour timeline's value at t.
Color ColorAt(const std::vector<ColorKey>& k, float t) {
    size_t i = KeyBefore(k, t);
    if (i + 1 >= k.size() || t <= k[i].time) return k[i].color;
    return Color::Lerp(k[i].color, k[i + 1].color, KeyFraction(k, i, t));
}

}  // namespace

float TrackEntry::AnimationTime() const {
    const float d = Duration();
    if (d <= 0) return 0;
    // A looping entry wraps, so trackTime 5 in a 2 second animation shows second 1, and exactly 4
    // shows 0. Without looping the last pose is held while trackTime keeps growing.
    if (loop) return std::fmod(trackTime, d);
    return std::min(trackTime, d);
}

// Keys are relative to the setup pose: rotation and translation are added to it, scale multiplies
// it. With setup scale 2, key value 1.5 and current scale 2, the target is 3 and alpha 0.5 gives
// 2.5. Only local values change, so UpdateWorldTransform must run afterwards.
void ApplyAnimation(const Animation& animation, Skeleton& skeleton, float time, float alpha,
                    bool slots) {
    auto& bones = skeleton.bones();
    for (const BoneTimeline& tl : animation.bones) {
        if (tl.bone < 0 || tl.bone >= static_cast<int>(bones.size())) continue;
        Bone& b = bones[tl.bone];
        const BoneData& s = *b.data;
        if (!tl.rotate.empty())
            b.rotation = Lerp(b.rotation, s.rotation + RotateAt(tl.rotate, time), alpha);
        if (!tl.translate.empty()) {
            Vector2 v = Vector2At(tl.translate, time);
            b.x = Lerp(b.x, s.x + v.x, alpha);
            b.y = Lerp(b.y, s.y + v.y, alpha);
        }
        if (!tl.scale.empty()) {
            Vector2 v = Vector2At(tl.scale, time);
            b.scaleX = Lerp(b.scaleX, s.scaleX * v.x, alpha);
            b.scaleY = Lerp(b.scaleY, s.scaleY * v.y, alpha);
        }
    }
    if (!slots) return;
    auto& slotList = skeleton.slots();
    for (const SlotTimeline& tl : animation.slots) {
        if (tl.slot < 0 || tl.slot >= static_cast<int>(slotList.size())) continue;
        Slot& slot = slotList[tl.slot];
        // Before its first key an attachment timeline leaves the slot alone, whereas a colour
        // timeline already applies its first colour. Neither is blended by alpha.
        if (!tl.attachment.empty() && time >= tl.attachment.front().time) {
            const std::string& name = tl.attachment[KeyBefore(tl.attachment, time)].name;
            slot.attachment =
                name.empty() ? nullptr : skeleton.data().FindAttachment(tl.slot, name);
        }
        if (!tl.color.empty()) slot.color = ColorAt(tl.color, time);
    }
}

void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
    // The track is cleared first because its entries point at animations owned by data_, and the
    // End listeners still run with the old data in place. ClearTrack also queues slot indices,
    // which mean nothing in the new data, so they are dropped after it.
    ClearTracks();
    slotsToReset_.clear();
    data_ = std::move(data);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const std::string& name,
                                                         bool loop) {
    auto entry = std::make_shared<TrackEntry>();
    entry->animationName = name;
    entry->loop = loop;
    const Animation* anim = data_ ? data_->FindAnimation(name) : nullptr;
    if (track != 0 || !anim) {
        if (track != 0)
            Log::Error("Animation track " + std::to_string(track) +
                       " does not exist; only track 0 plays");
        else
            Log::Error("Skeleton " + (data_ ? data_->source : std::string("(none)")) +
                       " has no animation \"" + name + "\"");
        // A refused entry never becomes current_, so it gets no updates and fires no notices; what
        // was playing carries on. Hence an entry in current_ starts out with a found animation,
        // which later code dereferences unchecked.
        entry->ended = true;
        return entry;
    }
    entry->animation = anim;
    std::shared_ptr<TrackEntry> old = current_;
    // The new entry is installed before EndEntry runs, so End listeners already see it as current.
    // Such a listener may call SetAnimation itself, in which case the entry returned here has
    // already been replaced.
    current_ = entry;
    if (old) {
        for (const SlotTimeline& tl : old->animation->slots) slotsToReset_.insert(tl.slot);
        if (defaultMix > 0) {
            entry->mixDuration = defaultMix;
            // Going from A to B to C in quick succession drops A, and C fades from B alone. It
            // also keeps a chain of old entries from staying alive.
            old->mixingFrom_.reset();  // a crossfade never chains further back
            entry->mixingFrom_ = old;
        }
        EndEntry(old);
    }
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    return track == 0 ? current_ : nullptr;
}

void AnimationState::ClearTrack(int track) {
    if (track != 0 || !current_) return;
    std::shared_ptr<TrackEntry> old = current_;
    current_.reset();
    for (const SlotTimeline& tl : old->animation->slots) slotsToReset_.insert(tl.slot);
    EndEntry(old);
}

void AnimationState::EndEntry(const std::shared_ptr<TrackEntry>& entry) {
    if (entry->ended) return;
    // Set before the notices, so a listener that leads back here cannot fire End twice.
    entry->ended = true;
    entry->End(*entry);
    End(*entry);
}

void AnimationState::FireEvents(const std::shared_ptr<TrackEntry>& entry, float from, float to,
                                bool inclusiveEnd) {
    // Events must be sorted by time, as the loop stops at the first one past the range. The end is
    // normally exclusive: an event at 0.5 is left out of 0.3 to 0.5 and fires in 0.5 to 0.7, so
    // neighbouring updates do not fire it twice.
    for (const SkeletonEvent& e : entry->animation->events) {
        if (current_ != entry) return;  // a listener replaced the animation
        if (e.time < from) continue;
        if (e.time > to || (!inclusiveEnd && e.time == to)) break;
        entry->Event(*entry, e);
        Event(*entry, e);
    }
}

void AnimationState::FireComplete(const std::shared_ptr<TrackEntry>& entry) {
    if (current_ != entry) return;
    // Counted before the notices, so IsComplete is already true inside a Complete listener.
    ++entry->completedCycles;
    entry->Complete(*entry);
    Complete(*entry);
}

void AnimationState::Advance(const std::shared_ptr<TrackEntry>& entry, float delta) {
    const float d = entry->Duration();
    const float before = entry->trackTime;
    const float after = before + delta;
    entry->trackTime = after;
    if (d <= 0) {
        // A pose without length: its events and completion come with the first update
        // (and every update when looping).
        if (entry->loop || entry->completedCycles == 0) {
            if (entry->completedCycles == 0) FireEvents(entry, 0, 0, true);
            FireComplete(entry);
        }
        return;
    }
    if (!entry->loop) {
        if (before >= d && entry->completedCycles > 0) return;
        const bool finishes = after >= d;
        // The finishing step includes the end, so an event placed exactly at the duration still
        // fires, followed by completion. Later updates return above.
        FireEvents(entry, before, finishes ? d : after, finishes);
        if (finishes) FireComplete(entry);
        return;
    }
    // Looping: walk cycle by cycle from the one holding `before` to the one holding `after`.
    const long first = static_cast<long>(std::floor(before / d));
    const long last = static_cast<long>(std::floor(after / d));
    for (long cycle = first; cycle <= last; ++cycle) {
        if (current_ != entry) return;
        const float start = cycle == first ? before - cycle * d : 0.f;
        if (cycle < last) {
            FireEvents(entry, start, d, true);
            FireComplete(entry);
        } else {
            FireEvents(entry, start, after - cycle * d, false);
        }
    }
}

void AnimationState::Update(float delta) {
    delta *= timeScale;
    // This local copy keeps the entry alive when a listener replaces or clears it during Advance.
    std::shared_ptr<TrackEntry> entry = current_;
    if (!entry || delta < 0) return;
    if (auto& from = entry->mixingFrom_) {
        // The outgoing entry only moves its clock for the pose; it fires no events or completions.
        // The fade runs at the state's timeScale and ignores the entry's own.
        from->trackTime += delta * from->timeScale;
        entry->mixTime += delta;
        if (entry->mixTime >= entry->mixDuration) from.reset();
    }
    Advance(entry, delta * entry->timeScale);
}

bool AnimationState::Apply(Skeleton& skeleton) {
    // Done even when nothing plays, so slots keyed by a cleared animation return to setup at the
    // next Apply. It comes before posing so that the new animation's slot keys have the last word.
    for (int s : slotsToReset_)
        if (s >= 0 && s < static_cast<int>(skeleton.slots().size()))
            skeleton.slots()[s].SetToSetupPose(skeleton.data(), s);
    slotsToReset_.clear();
    if (!current_ || &skeleton.data() != data_.get()) return false;
    // Bones restart from setup on each call because ApplyAnimation blends from the current values,
    // which would otherwise carry over between frames. Slots are not reset here, so an attachment
    // set by hand stays until a key or a queued reset changes it.
    skeleton.SetBonesToSetupPose();
    float alpha = 1;
    if (const auto& from = current_->mixingFrom_) {
        // The outgoing pose goes on in full without its slots, then the new one is blended over
        // it: 0.05 s into a 0.2 s fade gives alpha 0.25.
        ApplyAnimation(*from->animation, skeleton, from->AnimationTime(), 1, false);
        alpha = current_->mixDuration > 0 ? std::min(1.f, current_->mixTime / current_->mixDuration)
                                          : 1.f;
    }
    ApplyAnimation(*current_->animation, skeleton, current_->AnimationTime(), alpha, true);
    return true;
}

}  // namespace platform
