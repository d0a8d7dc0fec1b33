/*
 * Runs the washing of the pet as a drag of one of two tools. ButtonSoap and ButtonBath choose the
 * tool in _state, Update carries it with the finger and hands each new point to FindSoap or
 * FindBath, and the release puts it back. FindSoap collects spot ids in _ids, which Rinse pays for
 * and clears when its fade ends. The foam and marker bubbles are hidden and reused rather than
 * destroyed.
 */
#include "home/bath_room.h"

#include <algorithm>
#include <string>

#include "home/character.h"
#include "home/fx_bumble.h"
#include "home/gesture_hint.h"
#include "home/home_manager.h"
#include "platform/input.h"
#include "platform/physics2d.h"
#include "platform/random.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/particle_system.h"
#include "platform/render/rect_transform.h"
#include "simulation/game_manager.h"

namespace Home {

using namespace platform;
using Manager::GameManager;
using Manager::StateType;

namespace {
// Where the water leaves the shower head, from the shower's centre (world units).
constexpr Vector2 kNozzle{0, -0.32f};
}  // namespace

Vector2 BathRoom::ToWorld(Vector2 canvas) const {
    Camera* cam = view_.mainCamera ? view_.mainCamera : Camera::main();
    return cam ? cam->ScreenToWorldPoint(canvas).xy() : canvas;
}

Vector2 BathRoom::ToCanvas(Vector2 world) const {
    Camera* cam = view_.mainCamera ? view_.mainCamera : Camera::main();
    return cam ? cam->WorldToScreenPoint({world.x, world.y, 0}) : world;
}

int BathRoom::Shown(const std::vector<Image*>& list) {
    return static_cast<int>(std::count_if(
        list.begin(), list.end(), [](Image* i) { return i && i->gameObject()->activeSelf(); }));
}

void BathRoom::Start() {
    if (view_.iconSoap) _originSoap = view_.iconSoap->rectTransform()->anchoredPosition;
    if (view_.iconBath) _originBath = view_.iconBath->rectTransform()->anchoredPosition;
    _started = true;
}

void BathRoom::OnEnable() {
    _state = State::None;
    // _ids is left alone: spots lathered on an earlier visit but not rinsed are still skipped by
    // FindSoap and paid for at the next rinse.
    _isSoap = false;
}

void BathRoom::OnDisable() {
    if (_state == State::Bath) {
        if (view_.particle) view_.particle->gameObject()->SetActive(false);
        sound().StopCache();
    }
    // Before Start the origins are not yet read, and putting the tools there would misplace them.
    if (_started) {
        PutBack(view_.iconSoap, _originSoap);
        PutBack(view_.iconBath, _originBath);
    }
    _state = State::None;
    // A rinse still fading finishes now (its spots are already counted).
    if (_fade.IsActive()) _fade.Kill(true);
    HideBubbles();
}

void BathRoom::ButtonSoap() {
    if (GameManager::IsAction) return;
    _state = State::Soap;
    // Picking up the soap is enough to allow one rinse, even if no spot gets lathered; Rinse then
    // adds no cleanliness.
    _isSoap = true;
}

void BathRoom::ButtonBath() {
    if (GameManager::IsAction) return;
    _state = State::Bath;
    if (view_.particle) {
        view_.particle->gameObject()->SetActive(true);
        view_.particle->Play();
    }
    sound().PlayCache(Do::SoundType::Shower, true);
}

void BathRoom::PutBack(Image* tool, Vector2 origin) {
    if (tool) tool->rectTransform()->SetAnchoredPosition(origin);
}

void BathRoom::Update() {
    if (GameManager::IsAction) return;
    Character* pet = Pet();
    if (!Input::GetMouseButtonUp(0)) {
        const Vector2 finger = Input::mousePosition();
        const Vector2 p = ToWorld(finger);
        // A finger that holds still changes nothing, so the tool and the eyes wait for a new
        // point.
        if (p == _position) return;
        _position = p;
        if (_state == State::Bath) {
            FindBath(p);
            // The icon is placed by the canvas point and the water by the world point, hence the
            // two forms of one position.
            if (view_.iconBath) view_.iconBath->rectTransform()->SetWorldPosition(finger);
            if (view_.particle) {
                const Vector2 at = p + kNozzle;
                view_.particle->transform().SetPosition({at.x, at.y, 0});
            }
        } else if (_state == State::Soap) {
            FindSoap(p);
            if (view_.iconSoap) view_.iconSoap->rectTransform()->SetWorldPosition(finger);
        } else {
            return;
        }
        if (pet) pet->EyesFollowTarget(p);
        return;
    }
    if (_state == State::Bath) {
        PutBack(view_.iconBath, _originBath);
        if (view_.particle) view_.particle->gameObject()->SetActive(false);
        if (pet) pet->EyesUnFollowTarget();
        sound().StopCache();
    } else if (_state == State::Soap) {
        PutBack(view_.iconSoap, _originSoap);
        if (pet) pet->EyesUnFollowTarget();
    }
    _state = State::None;
}

void BathRoom::FindSoap(Vector2 p) {
    // A line from p to p is a point test against the pet's body; off it there is neither lather
    // nor foam.
    if (!Physics2D::Linecast(p, p, view_.characterMask)) return;
    GestureHint::Done(static_cast<int>(RoomType::Bathroom), 0);
    if (Character* pet = Pet()) {
        const Dirty d = pet->GetDirtyId(p, _ids);
        // An id of 0 or below is no spot, and one already listed earns nothing, so rubbing it
        // again does not add another 5.
        if (d.id > 0 && std::find(_ids.begin(), _ids.end(), d.id) == _ids.end()) {
            _ids.push_back(d.id);
            if (Image* marker = GetFollow()) Dress(marker, d.point);
            if (auto* gm = GameManager::Instance()) gm->Addition(StateType::Dirty, 5);
        }
    }
    // Distance is taken from the last trail step, not along the path: from (0, 0) nothing is laid
    // at (0.6, 0), a bubble is laid at (1.1, 0), and the next step counts from there.
    if ((p - _instancePosition).Magnitude() >= TrailStep) {
        _instancePosition = p;
        if (Image* bubble = GetPools()) {
            Dress(bubble, p);
            _lastTrail = bubble;
        }
        sound().Play(Do::SoundType::Soap);
    }
}

void BathRoom::FindBath(Vector2 p) {
    if (!_isSoap) return;
    if (!Physics2D::Linecast(p, p, view_.bathMask)) return;
    // With this cleared, further moves of the shower do nothing until the soap is picked up again.
    _isSoap = false;
    Rinse();
}

void BathRoom::Rinse() {
    ++_rinses;
    GestureHint::Done(static_cast<int>(RoomType::Bathroom), 1);
    if (!_ids.empty()) {
        if (Character* pet = Pet()) pet->RemoveDirty(_ids);
        // Three lathered spots add 30 here, on top of the 15 that FindSoap gave.
        if (auto* gm = GameManager::Instance())
            gm->Addition(StateType::Dirty, 10.f * static_cast<float>(_ids.size()));
    }
    if (_fade.IsActive()) _fade.Kill(false);
    // Both lambdas outlive this call, so they share the value on the heap; a local would be gone
    // by a later tick.
    auto fadeValue = std::make_shared<float>(1.f);
    _fade = Tweens::To([fadeValue] { return *fadeValue; },
                       [this, fadeValue](float v) {
                           *fadeValue = v;
                           // The lists are walked on each tick, so a bubble laid during the fade
                           // takes its transparency too and is hidden with the rest.
                           for (auto* list : {&pools, &follows})
                               for (Image* b : *list)
                                   if (b && b->gameObject()->activeSelf())
                                       b->color = Color(1, 1, 1, v);
                       },
                       0.f, 1.f)
                .SetTarget(*gameObject())
                .OnComplete([this] {
                    HideBubbles();
                    _ids.clear();
                });
}

void BathRoom::HideBubbles() {
    for (auto* list : {&pools, &follows})
        for (Image* b : *list)
            if (b && b->gameObject()->activeSelf()) {
                // GetFollow and GetPools do not reset the colour, so a faded bubble would
                // otherwise come back transparent.
                b->color = Color::White();
                b->gameObject()->SetActive(false);
            }
}

Image* BathRoom::MakeBubble() {
    if (!view_.bumbleTemplate || !view_.poolRect) return nullptr;
    Image* b = view_.bumbleTemplate(view_.poolRect);
    if (!b) return nullptr;
    b->gameObject()->name = "bumble" + std::to_string(_made++);
    // The getters use this component without a null check, so a bubble must not leave here without
    // it.
    if (!b->gameObject()->GetComponent<FxBumble>()) b->gameObject()->AddComponent<FxBumble>();
    b->gameObject()->SetActive(true);
    b->transform().localScale = {1, 1, 1};
    return b;
}

Image* BathRoom::GetFollow() {
    for (Image* b : follows)
        if (b && !b->gameObject()->activeSelf()) {
            b->gameObject()->SetActive(true);
            b->GetComponent<FxBumble>()->Enable();
            return b;
        }
    // The markers have no cap: the list grows to the most shown at once.
    Image* b = MakeBubble();
    if (!b) return nullptr;
    b->GetComponent<FxBumble>()->Enable();
    follows.push_back(b);
    return b;
}

Image* BathRoom::GetPools() {
    for (Image* b : pools)
        if (b && !b->gameObject()->activeSelf()) {
            b->gameObject()->SetActive(true);
            b->GetComponent<FxBumble>()->Enable();
            return b;
        }
    if (static_cast<int>(pools.size()) < PoolSize) {
        Image* b = MakeBubble();
        if (!b) return nullptr;
        b->GetComponent<FxBumble>()->Enable();
        pools.push_back(b);
        return b;
    }
    // All ten are on screen: the front one moves to the back, so the next call takes the next
    // oldest. It is already active and needs no SetActive.
    Image* oldest = pools.front();
    pools.erase(pools.begin());
    pools.push_back(oldest);
    oldest->GetComponent<FxBumble>()->Enable();
    return oldest;
}

void BathRoom::Dress(Image* bubble, Vector2 at) {
    if (!view_.bumbles.empty())
        bubble->sprite = view_.bumbles[static_cast<size_t>(
            Random::Range(0, static_cast<int>(view_.bumbles.size())))];
    // The native size comes from the sprite, so the picture is chosen first.
    bubble->SetNativeSize();
    const int turn = Random::Range(0, 360);
    bubble->transform().localRotation = Quaternion::Euler({0, 0, static_cast<float>(turn)});
    bubble->rectTransform()->SetWorldPosition(ToCanvas(at));
}

}  // namespace Home
