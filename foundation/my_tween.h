// The game's pool of delay timers: call back after a number of seconds of scaled game time.
//
//   MyTween::Instance()->MyTween_Float(0.5f, [this] { ShowPanel(); });
//
// Each running timer is a MyTweenStep child object of the MyTween object. The first step
// child is the template; when every step is busy a new step child is made. The pool never
// shrinks. Tween_Float is a separate one-shot timer on the tween engine that can be
// killed without its completion.
#pragma once

#include <vector>

#include "foundation/callback.h"
#include "foundation/my_tween_step.h"
#include "foundation/singleton.h"
#include "platform/tween.h"

namespace Do {

class MyTween : public SingletonLate<MyTween> {
  public:
    // Makes a "MyTween" object (under `parent`, or a scene root) with its template step.
    static MyTween* Create(platform::GameObject* parent = nullptr);

    void Awake() override;

    // Calls `Complete` after `Duration` seconds of scaled game time.
    void MyTween_Float(float Duration, Callback<> Complete);
    // Calls `Complete` after `Delay` + `Duration` seconds of scaled game time.
    void MyTween_Float(float Duration, float Delay, Callback<> Complete);
    // Stops every running step; none of their callbacks is called.
    void KillAll();
    // Animates an internal number from 0 to 1 over `Duration` after `Delay` (scaled time)
    // and calls `Complete` (if set) at the end; Kill() on the handle skips the completion.
    platform::Tween Tween_Float(float Duration, float Delay, Callback<> Complete);

    // The pool, template first.
    const std::vector<MyTweenStep*>& steps() const { return _myTweenSteps; }

  private:
    // Finds the template step among the children, making one if there is none.
    void CollectTemplate();
    // The first idle step, or a new one when all are busy.
    MyTweenStep* GetStep();
    // Adds a new idle step object as a child.
    MyTweenStep* MakeStep(const std::string& name);

    std::vector<MyTweenStep*> _myTweenSteps;
    float _value = 0;  // the number Tween_Float animates
};

}  // namespace Do
