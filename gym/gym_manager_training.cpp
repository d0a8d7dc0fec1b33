// GymManager: the practice room's training loop. Taps push the force target up; the force bar
// climbs after it; at 100 a rep begins (Quib pulls up once); without taps the force falls
// back; the practice's energy drains all the while and the game runs faster while it lasts.
#include <algorithm>
#include <cmath>

#include "foundation/audio_manager.h"
#include "foundation/my_tween.h"
#include "foundation/root_manager.h"
#include "foundation/strings.h"
#include "gym/character.h"
#include "gym/click_particle.h"
#include "gym/gym_manager.h"
#include "platform/render/image.h"
#include "platform/render/text.h"
#include "platform/time.h"
#include "services/monetization.h"
#include "simulation/game_manager.h"

namespace Gym {

using Do::SoundType;
using Manager::GameManager;

namespace {
constexpr float kEnergyDrain = 6;  // energy per second
bool Marketing(const Do::KeptRef<Do::RootManager>& root) {
    return root && root->isMarketing;
}
}  // namespace

void GymManager::Pointer(platform::Vector2 point) {
    ++_pointerCalls;
    if (_room != Room::Practice || GameManager::IsGyming || _energy <= 0) return;
    if (platform::Time::frameCount == _roomFrame) return;  // the room changed this frame
    ++_taps;
    if (view_.handPractice && view_.handPractice->activeSelf())
        view_.handPractice->SetActive(false);
    sound().Play(SoundType::GymTap);
    if (view_.clickParticle) {
        view_.clickParticle->transform().SetPosition({point.x, point.y, 0});
        view_.clickParticle->Play();
    }
    _point = true;
    if (_practice < 100) {
        GameManager* gm = GameManager::Instance();
        float gymValue = gm ? gm->Gym() : 1;
        _practice = std::min(_practice + (gymValue + 50) / 3, 100.f);
    }
    float ratio = _energyMax > 0 ? std::clamp(_energy / _energyMax, 0.f, 1.f) : 0.f;
    platform::Time::timeScale = 1 + ratio;
}

void GymManager::PointerUp() {
    platform::Time::timeScale = 1;
}

bool GymManager::TrainingRuns() const {
    return !_leaving && view_.practice && view_.practice->activeInHierarchy() &&
           !(view_.confirm && view_.confirm->activeInHierarchy()) &&
           !(view_.practiceComplete && view_.practiceComplete->activeInHierarchy());
}

void GymManager::Update() {
    if (TrainingRuns()) TrainingStep(platform::Time::deltaTime);
}

void GymManager::TrainingStep(float dt) {
    if (_energy > 0 && !Marketing(root())) {
        _energy = std::max(0.f, _energy - kEnergyDrain * dt);
        if (view_.energySlider)
            view_.energySlider->fillAmount = _energyMax > 0 ? _energy / _energyMax : 0;
    }
    if (_point) {
        // Rising: the bar climbs after the target, faster the higher the target and the gap.
        float d = _practice - _currentPractice;
        float step = dt * std::max(10.f, _practice + 2 * d);
        if (std::fabs(d) <= step)
            _currentPractice = _practice;
        else
            _currentPractice += d > 0 ? step : -step;
        if (view_.forceSlider) {
            view_.forceSlider->fillAmount = _currentPractice / 100;
            platform::GameObject* holder = view_.forceSlider->gameObject()->parent();
            if (view_.forceSlider->fillAmount >= 0.8f && !_forceTween.IsActive() && holder) {
                _forceTween =
                    platform::Tweens::ShakePosition(holder->transform(), 1, 5, 30, 90, true)
                        .OnComplete([this] { _forceTween = {}; });
            }
        }
        if (_currentPractice >= _practice) {
            _point = false;
            if (_currentPractice >= 100) {
                // A rep begins: Quib pulls up once; taps wait until it is over.
                if (Do::MyTween* pool = timers().get())
                    pool->MyTween_Float(0.5f,
                                        [sound = sound()] { sound.Play(SoundType::Practice); });
                GameManager::IsGyming = true;
                if (view_.character)
                    StartRoutine(view_.character->AnimPractice([this] { EndRep(); }));
                else
                    EndRep();
                ads().LogEventWithString(Plugins::EventName("Gym_Practice_", "Pull_Up"));
            }
        }
    } else if (_practice > 0) {
        // Falling: slowly above 50 while energy lasts, fast below it, very fast without energy.
        float r;
        if (_energy > 0)
            r = _practice > 50 ? 6 : 106 - _practice;
        else
            r = 115 - _practice / 10;
        _practice -= r * dt;
        if (_practice <= 0) {
            _practice = 0;
            if (!GameManager::IsGyming && _energy <= 0) PracticeComplete();
        }
        _currentPractice = _practice;
        if (view_.forceSlider) view_.forceSlider->fillAmount = _practice / 100;
    }
}

void GymManager::EndRep() {
    GameManager::IsGyming = false;
    _rep += 1;
    SetText(view_.repText, Do::Strings::Format("gym.reps", {std::to_string(_rep)}));
    if (_energy <= 0 && _practice <= 0) PracticeComplete();
}

}  // namespace Gym
