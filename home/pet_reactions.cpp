/*
 * Turns feeding, sleeping, refilling and touching the pet into short effects. Ate picks a face and
 * particles by the food's taste and passes each need's difference to Gained, which floats a label
 * through Float. Refilled starts a routine that brings the bars up in turn. PressAt, DragTo and
 * Release make up one gesture, called in that order, and share _onBody, _last and _stroke. Update
 * counts down the face and drives the snores, which also go through Float.
 */
#include "home/pet_reactions.h"

#include <algorithm>
#include <cmath>

#include "foundation/text_effect.h"
#include "foundation/text_effect_manager.h"
#include "home/character.h"
#include "home/home_manager.h"
#include "home/state_ui.h"
#include "platform/audio/audio_source.h"
#include "platform/collider2d.h"
#include "platform/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/particle_system.h"
#include "platform/render/rect_transform.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/render/renderer.h"
#include "platform/time.h"
#include "platform/ui/event_system.h"
#include "simulation/game_manager.h"

namespace Home {

using namespace platform;
using Do::FoodType;
using Manager::GameManager;

namespace {
// The colour of a gain, dark enough to read on the cream top panel.
const Color kGain{0.13f, 0.55f, 0.38f, 1};
const Color kSnore{0.93f, 0.95f, 1, 0.95f};
// The face sits right of his head (world units from his ground point).
constexpr Vector2 kFaceAt{1.3f, 3.55f};
// The snores rise from above his head.
constexpr Vector2 kSnoreAt{0.55f, 3.3f};
}  // namespace

// The loop ends at the shorter of the two lists, so a need without a state stays 0.
PetReactions::Needs PetReactions::ReadNeeds() {
    Needs n{};
    if (auto* gm = GameManager::Instance())
        for (size_t i = 0; i < n.size() && i < gm->states.size(); ++i) n[i] = gm->states[i].current;
    return n;
}

// A food that is not listed gets None: no face and no particles, though Ate still floats its
// gains. A new food needs a case here to be given a reaction.
PetReactions::Taste PetReactions::TasteOf(FoodType type) {
    switch (type) {
        case FoodType::Chilli:
            return Taste::Spicy;
        case FoodType::SpoiledMilk:
        case FoodType::SpoiledMeat:
        case FoodType::Toxic:
            return Taste::Yuck;
        case FoodType::Bread:
        case FoodType::Cockroach:
        case FoodType::BlackFly:
        case FoodType::Apple:
        case FoodType::Biscuit:
        case FoodType::Lizard:
        case FoodType::Canned:
        case FoodType::Mouse:
        case FoodType::Fish:
        case FoodType::GrimaceShake:
            return Taste::Yum;
        default:
            return Taste::None;
    }
}

Vector2 PetReactions::Canvas(Vector2 world) const {
    Camera* c = cam ? cam : Camera::main();
    return c ? c->WorldToScreenPoint({world.x, world.y, 0}) : world;
}

// Without a mouth the point falls back to 2 units above this object's own position.
Vector2 PetReactions::MouthWorld() const {
    Character* pet = Pet();
    if (pet && pet->mouth) return pet->mouth->transform().position().xy();
    return transform().position().xy() + Vector2{0, 2};
}

// All four differences go to Gained, which drops the losses and the tiny gains. The shake counts
// as Yum but gives no crumbs, since it isn't chewed.
void PetReactions::Ate(FoodType type, const Needs& before, const Needs& after) {
    for (int i = 0; i < 4; ++i) Gained(i, after[i] - before[i]);
    const Taste taste = TasteOf(type);
    const bool chews = type != FoodType::GrimaceShake;
    if (taste == Taste::Yum) {
        ShowFace(yum, FaceTime, false);
        if (crumbs && chews) {
            const Vector2 m = MouthWorld();
            crumbs->transform().SetPosition({m.x, m.y - 0.15f, 0});
            crumbs->gameObject()->SetActive(true);
            crumbs->Play();
        }
    } else if (taste == Taste::Yuck) {
        ShowFace(yuck, FaceTime, true);
    } else if (taste == Taste::Spicy) {
        ShowFace(spicy, SpicyTime, true);
        // Must come after ShowFace, which resets _holdFace to 0.
        _holdFace = MaxHold;  // the fit lasts as long as his chilli routine (within reason)
        if (fire) {
            const Vector2 m = MouthWorld();
            fire->transform().SetPosition({m.x, m.y, 0});
            fire->gameObject()->SetActive(true);
            fire->Play();
        }
    }
}

void PetReactions::Gained(int need, float amount) {
    const HomeManager* home = Owner();
    if (need < 0 || need > 3 || amount < 0.5f || !home) return;
    if (need >= static_cast<int>(home->view().stateUis.size()) || !home->view().stateUis[need])
        return;
    StateUI* bar = home->view().stateUis[need];
    Vector2 at = bar->fill ? bar->fill->rectTransform()->WorldRect().center()
                           : bar->GetComponent<RectTransform>()->WorldPosition();
    const std::string text = "+" + std::to_string(static_cast<int>(std::lround(amount))) + "%";
    if (!Float(text, at + Vector2{0, 16}, 54, kGain, 120, GainTime)) return;
    ++_gains;
    _lastGain = text;
}

// Labels are pooled under textParent by the name "reaction": an inactive one is reused, and a new
// one is created only when none is free. The name must be the same in the search and in Create, or
// each call would add another object.
bool PetReactions::Float(const std::string& text, Vector2 at, float size, Color colour, float rise,
                         float seconds) {
    if (!textParent)
        if (auto* texts = FloatingTexts()) textParent = texts->gameObject();
    if (!textParent) return false;
    Do::TextEffect* label = nullptr;
    for (auto& child : textParent->children())
        if (child->name == "reaction" && !child->activeSelf()) {
            label = child->GetComponent<Do::TextEffect>();
            break;
        }
    if (!label) {
        label = Do::TextEffect::Create(textParent, "reaction");
        if (!label) return false;
    }
    if (label->text) label->text->color = colour;
    label->Play(text, at, size, rise, seconds, nullptr);
    return true;
}

void PetReactions::ShowFace(const Sprite& sprite, float seconds, bool shake) {
    if (!face || sprite.empty()) return;
    face->sprite = sprite;
    GameObject* o = face->gameObject();
    o->SetActive(true);
    o->transform().localPosition = {kFaceAt.x, kFaceAt.y, 0};
    o->transform().localRotation = Quaternion::Euler({0, 0, 0});
    o->transform().localScale = {0.2f, 0.2f, 1};
    // A new face may arrive while the last one is still moving. The old tweens would go on
    // changing its scale and rotation, and the closing one started in Update ends by deactivating
    // this same object.
    _faceTween.Kill(false);
    _faceShake.Kill(false);
    _faceTween = Tweens::Scale(o->transform(), 1.f, 0.25f).SetEase(Ease::OutBack).SetTarget(*o);
    if (shake)
        _faceShake = Tweens::ShakeRotation(o->transform(), seconds * 0.8f, {0, 0, 18}, 12)
                         .SetTarget(*o);
    _faceLeft = seconds;
    _holdFace = 0;
}

void PetReactions::Refilled(const Needs& before) {
    const HomeManager* home = Owner();
    if (!home) return;
    // The bars wait for their turn at their old level.
    for (int i = 0; i < 4 && i < static_cast<int>(home->view().stateUis.size()); ++i)
        if (home->view().stateUis[i]) home->view().stateUis[i]->Show(before[i] / 100.f);
    // Only one refill may run, or two routines would set the same bars at different steps.
    if (_refill) StopRoutine(_refill);
    _refill = StartRoutine(RefillRoutine(before));
}

// Tests the centre of the first bar and walks up from whatever is drawn on top there. An ancestor
// named "hud" means the bars themselves are visible, so that object's name matters to the wait in
// RefillRoutine. A missing bar or no hit counts as uncovered, so the refill doesn't wait on it.
bool PetReactions::BarsCovered() const {
    const HomeManager* home = Owner();
    if (!home || home->view().stateUis.empty() || !home->view().stateUis[0] ||
        !home->view().stateUis[0]->fill)
        return false;
    Renderer* top = EventSystem::RaycastTop(
        home->view().stateUis[0]->fill->rectTransform()->WorldRect().center());
    if (!top) return false;
    for (Transform* t = &top->gameObject()->transform(); t; t = t->parent())
        if (t->gameObject()->name == "hud") return false;
    return true;
}

Routine PetReactions::RefillRoutine(Needs before) {
    (void)before;
    // The moment waits for the video's screen to close.
    if (BarsCovered()) {
        co_await WaitUntil([this] { return !BarsCovered(); });
        sound().Play(Do::SoundType::RecoverAllStats);
    }
    for (int i = 0; i < 4; ++i) {
        // The house is looked up again after each wait, because it may have gone in the meantime.
        const HomeManager* home = Owner();
        if (!home || i >= static_cast<int>(home->view().stateUis.size())) break;
        _refillStep = i;
        StateUI* bar = home->view().stateUis[i];
        if (!bar) continue;
        // Uses the need as it is now, not an assumed 100, so a bar shows the true level even if
        // the need changed during the waits.
        bar->Show(ReadNeeds()[i] / 100.f);
        if (sparkle && cam && bar->fill) {
            const Vector2 at = bar->fill->rectTransform()->WorldRect().center();
            const Vector3 w = cam->ScreenToWorldPoint(at);
            sparkle->transform().SetPosition({w.x, w.y, 0});
            sparkle->gameObject()->SetActive(true);
            sparkle->Emit(14);
        }
        co_await WaitSeconds(RefillStep);
    }
    _refillStep = -1;
    _refill = {};
}

void PetReactions::Update() {
    // While the action runs, the face keeps at least 0.5 s. With a 5 s action, the 3.2 s face
    // counts down to 0.5 after 2.7 s, stays there until the action ends, then closes half a second
    // later. The hold is dropped the first time IsAction is seen false, so the flag must already
    // be set at the next Update.
    if (_holdFace > 0) {
        _holdFace -= Time::deltaTime;
        if (GameManager::IsAction && _faceLeft > 0)
            _faceLeft = std::max(_faceLeft, 0.5f);
        else
            _holdFace = 0;
    }
    if (_faceLeft > 0) {
        _faceLeft -= Time::deltaTime;
        if (_faceLeft <= 0 && face) {
            GameObject* o = face->gameObject();
            _faceShake.Kill(false);
            _faceTween.Kill(false);
            _faceTween = Tweens::Scale(o->transform(), 0.f, 0.2f)
                             .SetEase(Ease::InBack)
                             .SetTarget(*o)
                             .OnComplete([o] { o->SetActive(false); });
        }
    }
    // Asleep: a slow "Z z z" rises over his head.
    const HomeManager* home = Owner();
    // Clearing both values here makes each sleep begin with the large "Z" on its first frame.
    if (!GameManager::IsSleeping || !home || home->_roomType != 3) {
        _snoreTime = 0;
        _snoreIndex = 0;
        return;
    }
    _snoreTime -= Time::deltaTime;
    if (_snoreTime > 0) return;
    // Adding the interval keeps the overshoot of the last frame, so the rhythm doesn't drift.
    _snoreTime += SnoreEvery;
    static const char* const kZ[] = {"Z", "z", "z"};
    const float sizes[] = {76, 60, 48};
    const Vector2 base = transform().position().xy() + kSnoreAt;
    const Vector2 at = Canvas(base) + Vector2{34.f * _snoreIndex, 26.f * _snoreIndex};
    // If the label can't be shown the index stays, and the same letter is tried again after the
    // next interval.
    if (!Float(kZ[_snoreIndex], at, sizes[_snoreIndex], kSnore, 170, 2.6f)) return;
    _snoreIndex = (_snoreIndex + 1) % 3;
    ++_snores;
}

// A line from p to p tests a single point. A point on the face is excluded even where the body
// lies under it.
bool PetReactions::OnBody(Vector2 p) const {
    const HomeManager* home = Owner();
    if (!Physics2D::Linecast(p, p, bodyMask)) return false;
    return !(home && home->view().faceMask && Physics2D::Linecast(p, p, home->view().faceMask));
}

// Whether the gesture counts is decided once, at the press. One that starts off the body, during
// an action or in sleep is ignored until the next press.
void PetReactions::PressAt(Vector2 p) {
    _stroke = 0;
    _last = p;
    _onBody = !GameManager::IsAction && !GameManager::IsSleeping && OnBody(p);
}

void PetReactions::DragTo(Vector2 p) {
    if (!_onBody) return;
    if (!OnBody(p) || GameManager::IsAction) {
        // Off his body (or busy): the stroke ends here.
        EndStroke();
        // Coming back onto the body doesn't resume the stroke, and Release won't take the gesture
        // for a tap.
        _onBody = false;
        return;
    }
    // Adds up the length of the path, so rubbing back and forth in one place also becomes a
    // stroke.
    _stroke += (p - _last).Magnitude();
    _last = p;
    Character* pet = Pet();
    auto* gm = GameManager::Instance();
    if (!_stroking && _stroke >= StrokeLength && pet && !(gm && gm->IsDead())) {
        _stroking = true;
        // Set back by one interval so that the first heart is due at once: a stroke starting at
        // 0.8 gives -0.6, and the next heart follows at about 2.2.
        _heartAt = _stroke - HeartEvery;
        pet->Caress();
        if (purr && sound().SoundOn()) {
            purr->SetLoop(true);
            purr->Play();
        }
    }
    if (_stroking && _stroke - _heartAt >= HeartEvery && hearts) {
        _heartAt = _stroke;
        hearts->transform().SetPosition({p.x, p.y + 0.3f, 0});
        hearts->gameObject()->SetActive(true);
        hearts->Emit(_hearts % 2 == 0 ? 1 : 2);
        ++_hearts;
    }
}

// A path under 0.15 is a tap, and a stroke needs 0.8; a press that ends between the two does
// nothing.
void PetReactions::Release() {
    if (_stroking) {
        EndStroke();
    } else if (Character* pet = Pet();
               _onBody && _stroke < TapSlop && pet && pet->sklAnm && !GameManager::IsAction) {
        // A tap on his belly, a paw or the tail: a small twitch.
        Transform& t = pet->sklAnm->transform();
        // Finishes a running twitch before the scale is read below; a scale taken in mid-punch
        // would be kept as his own size.
        if (_twitch.IsActive()) _twitch.Kill(true);
        // He comes back to exactly his own size (his spots and colliders follow it).
        const Vector3 rest = t.localScale;
        Transform* tp = &t;
        _twitch = Tweens::PunchScale(t, {0.05f, -0.04f, 0}, 0.28f, 7, 0.5f)
                      .SetTarget(*t.gameObject())
                      .OnComplete([tp, rest] { tp->localScale = rest; });
        ++_twitches;
    }
    _onBody = false;
    _stroke = 0;
}

// Does nothing without a stroke. During an action the purr stops but UnCaress is skipped, leaving
// the pet to that action.
void PetReactions::EndStroke() {
    if (!_stroking) return;
    _stroking = false;
    if (purr) purr->Stop();
    if (Character* pet = Pet())
        if (!GameManager::IsAction) pet->UnCaress();
}

bool PetReactions::purring() const { return purr && purr->isPlaying(); }

// Tells the faces apart by sprite name, so the three sprites need different names. It is already
// empty while the face shrinks away, because _faceLeft has run out by then.
std::string PetReactions::faceShown() const {
    if (!face || !face->gameObject()->activeSelf() || _faceLeft <= 0) return "";
    const std::string& n = face->sprite.name;
    if (n == yum.name) return "yum";
    if (n == yuck.name) return "yuck";
    if (n == spicy.name) return "spicy";
    return n;
}

// The object stays active after its first burst, so isAlive is what tells a running burst from a
// finished one.
bool PetReactions::crumbsPlaying() const {
    return crumbs && crumbs->gameObject()->activeSelf() && crumbs->isAlive();
}

bool PetReactions::firePlaying() const {
    return fire && fire->gameObject()->activeSelf() && fire->isAlive();
}

}  // namespace Home
