// What a scene's controller is handed by its builder of the objects it works with: the run's
// sound, loading screen and root object with the test switches, and the scene's timer pool. Each
// reference lets go (reads null) once its object is gone, so a controller that outlives one at the
// end of the run reaches nothing; a controller built on its own (no builder) holds none of them and
// takes each one's fallback.
#pragma once

#include <memory>

#include "foundation/sound_ref.h"

namespace Do {

class LoadingManager;
class MyTween;
class RootManager;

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

struct RunParts {
    SoundRef sound;
    KeptRef<LoadingManager> loading;
    KeptRef<RootManager> root;
    KeptRef<MyTween> timers;  // the scene's own, made with it
};

}  // namespace Do
