// The living-room ball: held, it follows the finger and gathers strength; let go, it flies,
// coasts, brakes and bounces off the walls, and cheers Quib up (+3 feeling a second).
#include "foundation/audio_manager.h"
#include "home/ball_flight.h"
#include "home/character.h"
#include "home/home_manager.h"
#include "home/living_room.h"
#include "platform/input.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/time.h"
#include "simulation/game_manager.h"
#include "talkback/audio_recorder.h"

namespace Home {

using namespace platform;
using Manager::GameManager;
using Manager::StateType;

Vector2 LivingRoom::BallPosition() const {
    return icon ? icon->rectTransform()->anchoredPosition : Vector2{};
}

void LivingRoom::UpdateBallDrag() {
    if (!icon) return;
    RectTransform* rt = icon->rectTransform();
    rt->SetWorldPosition(Input::mousePosition());
    if (Input::GetMouseButtonUp(0)) {
        _isBallTouch = false;
        if (_magnitude <= 0) {
            _isBallRun = false;
            return;
        }
        _isBallRun = true;
        GameManager::IsAction = true;
        const BallFlight::Fling f = BallFlight::FromDrag(_magnitude, _direction);
        _speed = f.speed;
        _accelerate = f.accelerate;
        _moveTime = f.moveTime;
        _direction = f.direction;
        _bounces = 0;
        return;
    }
    const Vector2 p = rt->anchoredPosition;
    _direction = p - _origin;
    BallFlight::Gather(_magnitude, _maxMagnitude, _direction.Magnitude(), Time::deltaTime);
    _origin = p;
}

void LivingRoom::FixedUpdate() {
    if (_isBallRun) StepBall(Time::fixedDeltaTime);
}

void LivingRoom::StepBall(float step) {
    auto* home = HomeManager::Instance();
    Character* pet = home ? home->character : nullptr;
    _ballTime -= step;
    if (_ballTime <= 0) {
        _ballTime = 1;
        if (auto* gm = GameManager::Instance()) gm->Addition(StateType::Feeling, 3);
    }
    bool ended = false;
    if (_moveTime > 0) {
        _moveTime -= step;
    } else if (_speed > 0) {
        _speed -= _accelerate * step;
        if (_speed <= 0) {
            ended = true;
            _isBallRun = false;
            GameManager::IsAction = false;
            if (pet) pet->EyesUnFollowTarget();
            if (GameManager::IsRecord && audioRecorder) audioRecorder->StartListen();
        }
    }
    // The last step still moves, with the final (zero or just below zero) speed.
    const BallFlight::Step s =
        BallFlight::Move(BallPosition(), _direction, _speed, step, _min, _max);
    _direction = s.direction;
    if (s.bounced) {
        ++_bounces;
        if (auto* a = Do::AudioManager::Instance()) a->Play(Do::SoundType::BallTouch);
    }
    if (icon) icon->rectTransform()->SetAnchoredPosition(s.position);
    // The eyes follow the ball while it flies (once it stops they wander again).
    if (!ended && pet && icon)
        pet->EyesFollowTarget(ToWorld(icon->rectTransform()->WorldPosition()));
}

}  // namespace Home
