// The run's sound as a part of a scene holds it: the AudioManager its builder handed over,
// or nothing (a part built on its own, as the tests do, plays nothing). The handle passes
// calls on only while the manager is at work (started and not torn down), so a part that
// stops its sound as it goes (the shower at the end of the run) never reaches a manager
// that went first, and one handed a manager that has not started yet plays nothing until
// it has.
#pragma once

#include <memory>

#include "foundation/audio_manager.h"

namespace Do {

class SoundRef {
  public:
    SoundRef() = default;
    explicit SoundRef(AudioManager* manager)
        : manager_(manager), life_(manager ? manager->LifeToken() : std::weak_ptr<void>()) {}

    // The manager, or null when none was handed over, it has not started yet or it is gone.
    AudioManager* get() const {
        return life_.expired() || !manager_->Registered() ? nullptr : manager_;
    }
    explicit operator bool() const { return get() != nullptr; }

    // The manager's effects, each skipped without a manager.
    void Play(SoundType type) const {
        if (AudioManager* a = get()) a->Play(type);
    }
    void PlayCache(SoundType type, bool loop) const {
        if (AudioManager* a = get()) a->PlayCache(type, loop);
    }
    void StopCache() const {
        if (AudioManager* a = get()) a->StopCache();
    }
    // The manager's music and its stop calls, each skipped without a manager.
    void Play(MusicType type) const {
        if (AudioManager* a = get()) a->Play(type);
    }
    void StopMusic() const {
        if (AudioManager* a = get()) a->StopMusic();
    }
    void StopAll() const {
        if (AudioManager* a = get()) a->StopAll();
    }
    // Whether effects are heard: the sound switch, on when there is no manager.
    bool SoundOn() const {
        const AudioManager* a = get();
        return !a || a->Sound();
    }

  private:
    AudioManager* manager_ = nullptr;
    std::weak_ptr<void> life_;
};

}  // namespace Do
