// Two bases that make a scene behaviour reachable through a static Instance.
//
// Singleton<T> registers when its object is created (Awake); SingletonLate<T> when it
// starts (Start), so code running at creation time sees a SingletonLate of its own scene
// as null. There is no duplicate check: a second object overwrites Instance. When any
// object of type T is destroyed, Instance becomes null, registered or not. A derived type
// that overrides Register() calls the base first, then does its own set-up.
#pragma once

#include "platform/routine.h"

namespace Do {

template <class T>
class Singleton : public platform::Behaviour {
  public:
    // The registered object, or null.
    static T* Instance() { return instance_; }
    // Whether this object is the registered one (created and not yet torn down).
    bool Registered() const { return instance_ == this; }

    void Awake() override { Register(); }
    void OnDestroy() override { Teardown(); }

  protected:
    // Registration step: Instance := this object.
    virtual void Register() { instance_ = static_cast<T*>(this); }
    // Teardown step: Instance := null.
    virtual void Teardown() { instance_ = nullptr; }

  private:
    static inline T* instance_ = nullptr;
};

template <class T>
class SingletonLate : public platform::Behaviour {
  public:
    // The registered object, or null before it starts.
    static T* Instance() { return instance_; }
    // Whether this object is the registered one (started and not yet torn down): a part
    // handed this object by its builder uses it only then, as one looking it up would.
    bool Registered() const { return instance_ == this; }

    void Start() override { Register(); }
    void OnDestroy() override { Teardown(); }

  protected:
    virtual void Register() { instance_ = static_cast<T*>(this); }
    virtual void Teardown() { instance_ = nullptr; }

  private:
    static inline T* instance_ = nullptr;
};

}  // namespace Do
