// The living-room ball: held, it follows the finger and gathers strength; let go, it flies,
// coasts, brakes and bounces off the walls, and cheers Quib up (+3 feeling a second).
#include <algorithm>

#include "home/ball_flight.h"
#include "home/character.h"
#include "home/gesture_hint.h"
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
    return view_.icon ? view_.icon->rectTransform()->anchoredPosition : Vector2{};
}

void LivingRoom::UpdateBounds() {
    RectTransform* area = PlayArea();
    if (!area || !view_.icon) return;
    const Vector2 half = area->size() / 2;
    const Vector2 ball = view_.icon->rectTransform()->size() / 2;
    _max = {std::max(0.f, half.x - ball.x), std::max(0.f, half.y - ball.y)};
    _min = -_max;
}

std::vector<BallFlight::Box> LivingRoom::KeepOut() const {
    std::vector<BallFlight::Box> boxes;
    RectTransform* area = PlayArea();
    if (!area || !view_.icon) return boxes;
    const Rect world = area->WorldRect();
    const float width = area->rect().width;
    if (width <= 0 || world.width <= 0) return boxes;
    const float scale = world.width / width;  // screen units a play-area unit
    const Vector2 centre = world.center();
    const Vector2 ball = view_.icon->rectTransform()->size() / 2;
    auto add = [&](RectTransform* rt) {
        if (!rt || !rt->gameObject()->activeInHierarchy()) return;
        const Rect r = rt->WorldRect();
        boxes.push_back({Vector2{r.x - centre.x, r.y - centre.y} / scale - ball,
                         Vector2{r.xMax() - centre.x, r.yMax() - centre.y} / scale + ball});
    };
    add(view_.card);
    for (RectTransform* rt : view_.controls) add(rt);
    return boxes;
}

bool LivingRoom::OverCard() const {
    if (!view_.card || !view_.icon || !view_.card->gameObject()->activeInHierarchy()) return false;
    return view_.card->WorldRect().Contains(view_.icon->rectTransform()->WorldPosition());
}

void LivingRoom::RestBall() {
    if (!view_.icon) return;
    if (OverCard()) {  // home: back into its slot
        IntoSlot();
        IntoPlayArea();
        return;
    }
    UpdateBounds();
    const std::vector<BallFlight::Box> boxes = KeepOut();
    view_.icon->rectTransform()->SetAnchoredPosition(
        BallFlight::RestClear(BallPosition(), _min, _max, boxes));
}

void LivingRoom::UpdateBallDrag() {
    if (!view_.icon) return;
    RectTransform* rt = view_.icon->rectTransform();
    rt->SetWorldPosition(Input::mousePosition());
    if (Input::GetMouseButtonUp(0)) {
        _isBallTouch = false;
        // The direction comes from the finger's last real movement, not the last frame's:
        // a finger rests a frame before it lifts, and a busy phone reports moves sparsely.
        const Vector2 direction =
            BallFlight::LiftDirection(_drag, rt->anchoredPosition - _origin, Time::deltaTime);
        if (_magnitude <= 0 || direction == Vector2{0, 0}) {
            _isBallRun = false;
            RestBall();
            return;
        }
        _isBallRun = true;
        GameManager::IsAction = true;
        UpdateBounds();
        GestureHint::Done(static_cast<int>(RoomType::Living), 0);
        const BallFlight::Fling f = BallFlight::FromDrag(_magnitude, direction);
        _speed = f.speed;
        _accelerate = f.accelerate;
        _moveTime = f.moveTime;
        _direction = f.direction;
        _bounces = 0;
        return;
    }
    const Vector2 p = rt->anchoredPosition;
    _direction = p - _origin;
    BallFlight::Hold(_drag, _magnitude, _maxMagnitude, _direction, Time::deltaTime);
    _origin = p;
}

void LivingRoom::FixedUpdate() {
    if (_isBallRun) StepBall(Time::fixedDeltaTime);
}

void LivingRoom::StepBall(float step) {
    Character* pet = Pet();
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
            if (GameManager::IsRecord && view_.audioRecorder) view_.audioRecorder->StartListen();
        }
    }
    // The last step still moves, with the final (zero or just below zero) speed. The play
    // area follows the banner, so its bounds are read each step.
    UpdateBounds();
    const std::vector<BallFlight::Box> boxes = KeepOut();
    const BallFlight::Step s =
        BallFlight::Move(BallPosition(), _direction, _speed, step, _min, _max, boxes);
    _direction = s.direction;
    if (s.bounced) {
        ++_bounces;
        sound().Play(Do::SoundType::BallTouch);
    }
    if (view_.icon) view_.icon->rectTransform()->SetAnchoredPosition(s.position);
    if (ended) RestBall();
    // The eyes follow the ball while it flies (once it stops they wander again).
    if (!ended && pet && view_.icon)
        pet->EyesFollowTarget(ToWorld(view_.icon->rectTransform()->WorldPosition()));
}

}  // namespace Home
