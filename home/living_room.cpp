// The living room: the talk-back switch, the toy carousel, the beluga's unlock and the hug.
// The ball's drag and flight are in living_room_ball.cpp.
#include "home/living_room.h"

#include <memory>

#include "foundation/game_config.h"
#include "foundation/loading_manager.h"
#include "home/character.h"
#include "home/gesture_hint.h"
#include "home/home_manager.h"
#include "home/rooms_strings.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/time.h"
#include "services/monetization.h"
#include "simulation/game_manager.h"
#include "talkback/audio_recorder.h"

namespace Home {

using namespace platform;
using Manager::GameManager;

// Climbs from the slot to the card to the room and takes the room's child at index 3, so the order
// of the room's children matters. Returns null when the chain is broken or the room has fewer than
// four children.
RectTransform* LivingRoom::PlayArea() const {
    Transform* slot = _ballParent;
    Transform* card = slot ? slot->parent() : nullptr;
    Transform* room = card ? card->parent() : nullptr;
    if (!room || room->childCount() < 4) return nullptr;
    return room->GetChild(3)->gameObject()->GetComponent<RectTransform>();
}

void LivingRoom::IntoPlayArea() {
    if (!view_.icon) return;
    // The slot is remembered once, before the first move. Read later, the parent could already be
    // the play area and IntoSlot would have no way back.
    if (!_ballParent) _ballParent = view_.icon->transform().parent();
    if (RectTransform* area = PlayArea()) {
        view_.icon->transform().SetParent(&area->transform(), true);
        view_.icon->rectTransform()->ApplyLayout();
    }
}

void LivingRoom::IntoSlot() {
    if (!view_.icon) return;
    if (!_ballParent) _ballParent = view_.icon->transform().parent();
    if (_ballParent) view_.icon->transform().SetParent(_ballParent, false);
    RectTransform* rt = view_.icon->rectTransform();
    // The toy may come back with the offset it had in the play area. With both anchors at the
    // middle, the zero position below is the slot's centre.
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->SetAnchoredPosition({0, 0});
}

void LivingRoom::ShowToy(const Sprite& sprite, Vector2 size) {
    if (!view_.icon) return;
    view_.icon->sprite = sprite;
    view_.icon->rectTransform()->SetSizeDelta(size);
}

void LivingRoom::ShowRecordSwitch() {
    SetLabel(view_.btnRecordText, GameManager::IsRecord ? "living.on" : "living.off");
    if (view_.btnRecordIcon)
        view_.btnRecordIcon->sprite = GameManager::IsRecord ? view_.recordOn : view_.recordOff;
}

// Canvas points are used as screen points here. With no camera at all the point is returned
// unchanged.
Vector2 LivingRoom::ToWorld(Vector2 canvas) const {
    Camera* c = view_.cam ? view_.cam : Camera::main();
    return c ? c->ScreenToWorldPoint(canvas).xy() : canvas;
}

Vector2 LivingRoom::FingerWorld() const {
    return ToWorld(Input::mousePosition());
}

void LivingRoom::Enable() {
    _id = 0;
    ShowToy(view_.ball, BallSize);
    SetLabel(view_.titleText, "toy.ball");
    if (view_.ads) view_.ads->SetActive(false);
    if (view_.fill && view_.fill->transform().parent())
        view_.fill->transform().parent()->gameObject()->SetActive(false);
    _isBallRun = false;
    // OnDisable left the toy in its slot, so the ball enters the play area from the card's
    // position.
    IntoPlayArea();
    if (view_.icon) {
        view_.icon->transform().localScale = {1, 1, 1};
        view_.icon->rectTransform()->SetSizeDelta(BallSize);
        view_.icon->gameObject()->SetActive(true);
    }
    ShowRecordSwitch();
    if (Owner() && view_.audioRecorder) view_.audioRecorder->Enable();
}

// StartUp measures the layout and wires the recorder, so it waits for loading to end; without a
// loading manager it runs at once.
void LivingRoom::Start() {
    if (auto* lm = loading().get())
        lm->AddCallBackEndLoading([this] { StartUp(); });
    else
        StartUp();
}

void LivingRoom::StartUp() {
    const float r = Do::GameConfig::CurrentRatio();
    Log::Error("Ball === " + Vector2(1080, 1920 * r).ToString());
    const Vector2 size = view_.icon ? view_.icon->rectTransform()->size() : BallSize;
    // Limits for the ball's centre on a canvas 1080 wide and centred on zero: half the canvas less
    // half the toy. With a ratio of 1 and a 140 by 140 ball, _max is (470, 890) and _min its
    // negative.
    _max = {540 - size.x / 2, 960 * r - size.y / 2};
    _min = -_max;
    // The room's play area (between the bars and the dock) bounds it where the scene has one.
    UpdateBounds();
    Log::Error("Ball === " + _min.ToString() + " ??? " + _max.ToString());
    if (auto* gm = GameManager::Instance()) {
        gm->BelugaEvent(
            [this](float f) {
                if (view_.fill) view_.fill->SetFillAmount(f);
            },
            [this] {
                if (view_.fill && view_.fill->transform().parent())
                    view_.fill->transform().parent()->gameObject()->SetActive(false);
                // With the ball on the card the badge stays off when the timer ends; ButtonNext
                // works it out again when the beluga returns.
                if (_id != 0 && view_.ads) view_.ads->SetActive(true);
            });
    }
    if (view_.audioRecorder) {
        // The recorder may outlive the room: each call asks whether the room is still there.
        auto pet = [this, life = std::weak_ptr<void>(LifeToken())]() -> Character* {
            return life.expired() ? nullptr : Pet();
        };
        view_.audioRecorder->OnRecord = [pet] {
            if (Character* p = pet()) p->Listen();
        };
        view_.audioRecorder->OnPlay = [pet] {
            if (Character* p = pet()) p->Speak();
        };
        view_.audioRecorder->OnStop = [pet] {
            if (Character* p = pet()) p->UnSpeak();
        };
        view_.audioRecorder->Enable();
    }
    // Set last, so started() turns true only after the bounds and the recorder callbacks are in
    // place.
    _started = true;
}

void LivingRoom::NoticeMicrophone() {
    const char* key = nullptr;
    // A refused permission is reported first, since looking for a device would not help then.
    // Otherwise a missing device gets one more Enable before the notice appears.
    if (!GameManager::IsMicrophonePermission) {
        key = "living.mic_blocked";
    } else if (view_.audioRecorder) {
        if (!view_.audioRecorder->micConnected())
            view_.audioRecorder->Enable();  // plugged in since?
        if (!view_.audioRecorder->micConnected()) key = "living.mic_none";
    }
    if (!key) {
        HideMicNotice();
        return;
    }
    SetLabel(view_.micNoticeText, key);
    if (view_.micNotice) view_.micNotice->SetActive(true);
    _micNoticeTime = MicNoticeSeconds;
}

void LivingRoom::HideMicNotice() {
    _micNoticeTime = 0;
    if (view_.micNotice) view_.micNotice->SetActive(false);
}

void LivingRoom::ButtonRecord() {
    if (GameManager::IsRecord) {
        GameManager::IsRecord = false;
        ShowRecordSwitch();
        HideMicNotice();
        // The switch and its label change even while the pet is busy, but the recorder is left
        // alone until no action runs.
        if (GameManager::IsAction) return;
        // Calls the recorder directly because the room's own StopRecord tests IsRecord, which is
        // already false here.
        if (view_.audioRecorder) view_.audioRecorder->StopRecord();
        ads().LogEventWithString(Plugins::EventName("Voice_", "Turn_On"));
    } else {
        GameManager::IsRecord = true;
        ShowRecordSwitch();
        NoticeMicrophone();
        if (GameManager::IsAction) return;
        if (view_.audioRecorder) view_.audioRecorder->StartListen();
        ads().LogEventWithString(Plugins::EventName("Voice_", "Turn_Off"));
    }
}

void LivingRoom::StartRecord() {
    if (GameManager::IsRecord && gameObject()->activeInHierarchy() && view_.audioRecorder)
        view_.audioRecorder->StartListen();
}

void LivingRoom::StopRecord() {
    if (GameManager::IsRecord && gameObject()->activeInHierarchy() && view_.audioRecorder)
        view_.audioRecorder->StopRecord();
}

void LivingRoom::ButtonNext() {
    if (GameManager::IsAction) return;
    _isBallRun = false;
    GameObject* bar = view_.fill && view_.fill->transform().parent()
                          ? view_.fill->transform().parent()->gameObject()
                          : nullptr;
    if (_id != 0) {
        _id = 0;
        ShowToy(view_.ball, BallSize);
        SetLabel(view_.titleText, "toy.ball");
        if (bar) bar->SetActive(false);
        if (view_.ads) view_.ads->SetActive(false);
        // Centres the ball in the slot first; the move to the play area then keeps that place on
        // screen, so the ball starts on its card and not where it last stopped.
        IntoSlot();
        IntoPlayArea();
        if (view_.icon) view_.icon->gameObject()->SetActive(true);
    } else {
        _id = 1;
        ShowToy(view_.beluga, BelugaSize);
        SetLabel(view_.titleText, "toy.beluga");
        // A fill above zero means the unlock is still running, so the bar is shown; otherwise the
        // video badge is. The two are never on together here.
        const bool running = view_.fill && view_.fill->fillAmount > 0;
        if (bar) bar->SetActive(running);
        if (view_.ads) view_.ads->SetActive(!running);
        IntoSlot();
        // During a hug the pet holds the toy, so it stays hidden on the card until CheckUnHug
        // brings it back.
        if (view_.icon) view_.icon->gameObject()->SetActive(!_isHug);
    }
    if (view_.icon) view_.icon->transform().localScale = {1, 1, 1};
}

void LivingRoom::ItemDown() {
    if (GameManager::IsAction || !view_.icon) return;
    if (_id == 0) {
        // Clears what the last throw left behind, so old movement cannot add to the strength or
        // direction of this one.
        _isBallTouch = true;
        _isBallRun = false;
        _ballTime = 1;
        _origin = BallPosition();
        _magnitude = 0;
        _maxMagnitude = 0;
        _drag = {};
    } else if ((!view_.ads || !view_.ads->activeSelf()) && view_.icon->gameObject()->activeSelf()) {
        // Reached only with the badge off and the toy visible, so a locked beluga or one being
        // hugged cannot be picked up.
        _isHugTouch = true;
        _isHug = false;
        view_.icon->transform().localScale = {2, 2, 1};
        ShowToy(view_.belugaPick, BelugaHeldSize);
        if (Character* pet = Pet()) {
            pet->EyesFollowTarget(FingerWorld());
            pet->PreHug();
        }
    }
    if (GameManager::IsRecord && view_.audioRecorder) view_.audioRecorder->StopRecord();
}

void LivingRoom::ItemClick() {
    // The counterpart of ItemDown: a click counts only while the badge is on, so a press either
    // drags the beluga or asks for the video.
    if (GameManager::IsAction || _id != 1 || !view_.ads || !view_.ads->activeSelf()) return;
    ads().ShowVideoReward([this, life = std::weak_ptr<void>(LifeToken())](bool ok) {
        // The video may end after the room is gone, so life is checked before any member is
        // touched.
        if (!ok || life.expired()) return;
        if (auto* gm = GameManager::Instance()) gm->Beluga();
        if (view_.fill && view_.fill->transform().parent())
            view_.fill->transform().parent()->gameObject()->SetActive(true);
        if (view_.ads) view_.ads->SetActive(false);
        ads().LogEventWithString(Plugins::EventName("Ad_Reward_", "Chill_Cat"));
    });
}

void LivingRoom::CheckUnHug() {
    if (!_isHug) return;
    _isHug = false;
    if (view_.icon) {
        IntoSlot();
        view_.icon->transform().localScale = {1, 1, 1};
        view_.icon->gameObject()->SetActive(true);
    }
    // While another action runs the toy still returns to the card, but the pet is not told, so
    // that action is not interrupted.
    if (!GameManager::IsAction)
        if (Character* pet = Pet()) pet->UnHug();
}

void LivingRoom::UpdateBelugaDrag() {
    if (!view_.icon) return;
    const Vector2 finger = Input::mousePosition();
    // The icon lives on the canvas and takes the raw pointer position, while the eyes and the hit
    // test below need the world point from ToWorld.
    view_.icon->rectTransform()->SetWorldPosition(finger);
    Character* pet = Pet();
    if (!Input::GetMouseButtonUp(0)) {
        if (pet) pet->EyesFollowTarget(ToWorld(finger));
        return;
    }
    _isHugTouch = false;
    IntoSlot();
    view_.icon->transform().localScale = {1, 1, 1};
    ShowToy(view_.beluga, BelugaSize);
    if (pet) pet->EyesUnFollowTarget();
    const Vector2 p = ToWorld(finger);
    // A zero-length line tests the single release point against the pet's body.
    if (Physics2D::Linecast(p, p, view_.mask)) {
        view_.icon->gameObject()->SetActive(false);
        _isHug = true;
        // The first calming step comes after a full second of hugging, not at the moment of
        // release.
        _hugTime = 1;
        GestureHint::Done(static_cast<int>(RoomType::Living), 1);
        if (pet) pet->Hug();
    } else {
        if (pet) pet->UnHug();
        if (GameManager::IsRecord && view_.audioRecorder) view_.audioRecorder->StartListen();
    }
}

void LivingRoom::Update() {
    if (_micNoticeTime > 0) {
        // Unscaled time lets the notice run out even when the game's time scale is zero.
        _micNoticeTime -= Time::unscaledDeltaTime;
        if (_micNoticeTime <= 0) HideMicNotice();
    }
    if (_isHugTouch) UpdateBelugaDrag();
    if (_isHug) {
        _hugTime -= Time::deltaTime;
        if (_hugTime <= 0) {
            // The countdown restarts at a full second and drops any overshoot, so a hug of 3.5
            // seconds calls Angry(-10) three times, 30 in all.
            _hugTime = 1;
            if (auto* gm = GameManager::Instance()) gm->Angry(-10);
        }
    }
    if (_isBallTouch) UpdateBallDrag();
    // Runs last so that it sees the toy's visibility after this frame's drag or release.
    UpdateCardToy();
}

void LivingRoom::UpdateCardToy() {
    if (!view_.cardToy || !view_.icon) return;
    const bool show = _id == 1 && !_isHugTouch && !view_.icon->gameObject()->activeSelf();
    GameObject* o = view_.cardToy->gameObject();
    // The active state and the alpha below are written only when they differ, since this runs
    // every frame.
    if (o->activeSelf() != show) o->SetActive(show);
    if (!show) return;
    const float alpha = view_.ads && view_.ads->activeSelf() ? 1.f : 0.4f;
    if (view_.cardToy->color.a != alpha) view_.cardToy->SetAlpha(alpha);
}

void LivingRoom::OnDisable() {
    HideMicNotice();
    // The recorder is disabled only if it is registered, so leaving a room that never enabled it
    // does nothing to it.
    if (view_.audioRecorder && view_.audioRecorder->Registered())
        view_.audioRecorder->Disable();
    if (_isHug) {
        _isHug = false;
        if (Character* pet = Pet()) pet->UnHug();
    }
    // Must come before the flag is cleared: a drag cut short leaves the held picture and its
    // taller size on the icon.
    if (_isHugTouch) ShowToy(view_.beluga, BelugaSize);
    _isHugTouch = false;
    _isBallTouch = false;
    if (view_.icon) {
        IntoSlot();
        view_.icon->transform().localScale = {1, 1, 1};
    }
    // A flight cannot outlive the room (nothing leaves it while the ball flies, but a scene
    // change may): the pet must not stay busy.
    if (_isBallRun) GameManager::IsAction = false;
    _isBallRun = false;
}

}  // namespace Home
