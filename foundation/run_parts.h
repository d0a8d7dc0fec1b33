// What a scene's controller is handed by its builder of the objects it works with: the run's
// sound, loading screen, language and root object with the test switches, and the scene's
// timer pool and effect managers. Each reference lets go (reads null) once its object is gone,
// so a controller that outlives one at the end of the run reaches nothing; a controller built
// on its own (no builder) holds none of them and takes each one's fallback.
#pragma once

#include <memory>

#include "foundation/sound_ref.h"

namespace Do {

class CollectionEffectManger;
class FlashManager;
class GameConfig;
class LanguageManager;
class LoadingManager;
class MyTween;
class RootManager;
class TextEffectManager;

// A run-wide object as a part holds it: null when none was handed over or once it is gone.
template <class T>
class KeptRef {
  public:
    KeptRef() = default;
    explicit KeptRef(T* object)
        : object_(object), life_(object ? object->LifeToken() : std::weak_ptr<void>()) {}
    T* get() const { return life_.expired() ? nullptr : object_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

  private:
    T* object_ = nullptr;
    std::weak_ptr<void> life_;
};

// A scene object that registers when it starts (a `SingletonLate`): null also until then, so
// a part handed it reads it as the registered instance would read.
template <class T>
class StartedRef {
  public:
    StartedRef() = default;
    explicit StartedRef(T* object) : ref_(object) {}
    T* get() const {
        T* object = ref_.get();
        return object && object->Registered() ? object : nullptr;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

  private:
    KeptRef<T> ref_;
};

struct RunParts {
    SoundRef sound;
    KeptRef<LoadingManager> loading;
    KeptRef<RootManager> root;
    KeptRef<LanguageManager> language;  // made by the boot scene (a scene opened directly has none)
    // The scene's own, made with it: the timer pool, the coin flight, the floating texts.
    StartedRef<MyTween> timers;
    StartedRef<CollectionEffectManger> coins;
    StartedRef<TextEffectManager> texts;
    StartedRef<FlashManager> flash;  // the white-out of a scene that has one (the gym)
    StartedRef<GameConfig> screen;   // the run's screen configuration (its ratio)
};

}  // namespace Do
