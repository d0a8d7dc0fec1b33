#include "gym/pointer.h"

#include "gym/gym_manager.h"
#include "platform/input.h"
#include "platform/render/camera.h"
#include "platform/time.h"

namespace Gym {

void Pointer::Tap() {
    platform::Camera* cam = mainCamera ? mainCamera : platform::Camera::main();
    GymManager* gm = GymManager::Instance();
    if (!cam || !gm) return;
    platform::Vector3 world = cam->ScreenToWorldPoint(platform::Input::mousePosition());
    gm->Pointer({world.x, world.y});
}

void Pointer::OnPointerDown(platform::PointerEventData&) {
    Tap();
    _point = true;
    _timer = RepeatTime;
}

void Pointer::Update() {
    if (!_point) return;
    _timer -= platform::Time::deltaTime;
    if (_timer <= 0) {
        _timer = RepeatTime;
        Tap();
    }
}

void Pointer::OnPointerUp(platform::PointerEventData&) {
    _point = false;
    platform::Time::timeScale = 1;
    if (GymManager* gm = GymManager::Instance()) gm->PointerUp();
}

void Pointer::OnDisable() {
    // A finger still down when the room closes never sends its release here: the game must
    // not stay sped up.
    if (_point) platform::Time::timeScale = 1;
    _point = false;
}

}  // namespace Gym
