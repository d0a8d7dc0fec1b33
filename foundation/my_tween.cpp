/*
 * Runs delayed callbacks on a growing list of reusable step objects. A request goes through
 * GetStep, which finds an idle step or makes one, and Play then activates it; the step counts
 * itself down and goes idle again. IsTween on the step is what marks it as taken, so the pool
 * keeps no list of its own for busy steps.
 */
#include "foundation/my_tween.h"

#include <utility>

#include "platform/log.h"
#include "platform/object.h"

namespace Do {
namespace {
// A usable number of seconds: negative or invalid values become 0 with a log line.
float Seconds(float s, const char* what) {
    // NaN fails this comparison as well, so it ends up as 0 like a negative number.
    if (s >= 0) return s;
    platform::Log::Warning(std::string("MyTween: invalid ") + what + ", using 0");
    return 0;
}
}  // namespace

MyTween* MyTween::Create(platform::GameObject* parent) {
    auto* obj = platform::GameObject::Create("MyTween", parent);
    auto* step = platform::GameObject::Create("MyTweenStep", obj);
    // Deactivated before the component is added, because MyTweenStep::OnEnable would mark the step
    // as running. MyTween itself comes last, so that its Awake finds this child and does not make
    // a second template.
    step->SetActive(false);
    step->AddComponent<MyTweenStep>();
    return obj->AddComponent<MyTween>();
}

void MyTween::Awake() {
    CollectTemplate();
}

// Also called from GetStep, so a timer can be requested before Awake has run; once the list has an
// entry it does nothing. Only the first step child is taken in.
void MyTween::CollectTemplate() {
    if (!_myTweenSteps.empty()) return;
    platform::Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        platform::GameObject* child = t.GetChild(i)->gameObject();
        if (auto* step = child->GetComponent<MyTweenStep>()) {
            if (!step->IsTween && child->activeSelf()) child->SetActive(false);  // idle = inactive
            _myTweenSteps.push_back(step);
            return;
        }
    }
    _myTweenSteps.push_back(MakeStep("MyTweenStep"));
}

MyTweenStep* MyTween::MakeStep(const std::string& name) {
    auto* obj = platform::GameObject::Create(name, gameObject());
    obj->SetActive(false);
    return obj->AddComponent<MyTweenStep>();
}

// The returned step is not reserved: it stays idle until Play, so a second call before that would
// hand out the same one.
MyTweenStep* MyTween::GetStep() {
    CollectTemplate();
    for (MyTweenStep* step : _myTweenSteps)
        if (!step->IsTween) return step;
    MyTweenStep* step = MakeStep(_myTweenSteps.front()->gameObject()->name);
    _myTweenSteps.push_back(step);
    return step;
}

void MyTween::MyTween_Float(float Duration, Callback<> Complete) {
    MyTween_Float(Duration, 0, std::move(Complete));
}

void MyTween::MyTween_Float(float Duration, float Delay, Callback<> Complete) {
    GetStep()->Play(Seconds(Duration, "duration"), Seconds(Delay, "delay"), std::move(Complete));
}

void MyTween::KillAll() {
    for (MyTweenStep* step : _myTweenSteps)
        if (step->IsTween) step->Stop();
}

platform::Tween MyTween::Tween_Float(float Duration, float Delay, Callback<> Complete) {
    platform::Tween t =
        platform::Tweens::To([] { return 0.f; }, [this](float v) { _value = v; }, 1.f, Duration)
            .SetDelay(Delay)
            .SetTarget(*this);
    if (Complete) t.OnComplete(std::move(Complete));
    return t;
}

}  // namespace Do
