// Quib eats and drinks what the kitchen gives him: a routine for every kind of food and
// potion with its sounds and waits, the changes of figure with their flash pop-up, the poison
// that kills him and the antidote that brings him back.
#include "foundation/strings.h"
#include "home/character.h"
#include "platform/render/image.h"
#include "platform/render/text.h"
#include "platform/resources.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/skeleton/wait_for_complete.h"
#include "platform/tween.h"
#include "services/monetization.h"
#include "simulation/game_manager.h"

namespace Home {

using namespace platform;
using Do::FoodType;
using Do::SoundType;
using Manager::GameManager;
using Manager::StateType;

namespace {
// Raises (or lowers) a need if the simulation is there.
void Add(StateType type, float count) {
    if (auto* gm = GameManager::Instance()) gm->Addition(type, count);
}
// The animation set on track 0 for a routine to wait on (null without a skeleton: the wait
// then ends at once).
std::shared_ptr<TrackEntry> Once(SkeletonAnimation* skl, const char* name) {
    if (!skl || !skl->valid()) return nullptr;
    return skl->state().SetAnimation(0, name, false);
}
}  // namespace

void Character::Eating(FoodType type, int ability) {
    // The old routine has to go first, or two of them would set animations on track 0 and share
    // _routine.
    StopCurrent();
    auto* gm = GameManager::Instance();
    switch (type) {
        case FoodType::GrimaceShake:
            Add(StateType::Satiety, 100);
            ads().LogEventWithString(Plugins::EventName("Cat_", "GrimaceShake"));
            _routine = StartRoutine(GrimaceShakeRoutine());
            return;
        case FoodType::Chilli:
            // The anger goes up before the routine starts; ChilliRoutine looks at the total only
            // once the animation is over.
            if (gm) gm->Angry(20);
            Add(StateType::Satiety, 20);
            ads().LogEventWithString(Plugins::EventName("Cat_", "Angry"));
            _routine = StartRoutine(ChilliRoutine());
            return;
        case FoodType::FatPills:
            _routine = StartRoutine(PillsRoutine(true));
            return;
        case FoodType::SlimmingPills:
            _routine = StartRoutine(PillsRoutine(false));
            return;
        case FoodType::SleepingPills:
            // Leaves the switch for the plain eating routine, as MaxEnergy and ordinary food do.
            // The cases that return have a routine of their own.
            Add(StateType::Alertness, 100);
            break;
        case FoodType::Toxic:
            _routine = StartRoutine(PoisonRoutine());
            return;
        case FoodType::Paracetamol:
            _routine = StartRoutine(AntidoteRoutine());
            return;
        case FoodType::MaxEnergy:
            for (int i = 0; i < Manager::kStateCount; ++i) Add(static_cast<StateType>(i), 100);
            break;
        default:
            // The only case that uses `ability`; the other items have fixed effects.
            Add(StateType::Satiety, static_cast<float>(ability));
            break;
    }
    _routine = StartRoutine(EatingRoutine());
}

// The waits are cues inside the animation: the drink sounds at 0.75 s and the slaps at 2.75 s,
// then the routine waits out whatever is left of the entry.
Routine Character::GrimaceShakeRoutine() {
    GameManager::IsAction = true;
    auto entry = Once(sklAnm, "uong-grimace_shake");
    co_await WaitSeconds(0.75f);
    sound().Play(SoundType::DrinkHeal);
    co_await WaitSeconds(2.f);
    sound().Play(SoundType::Slap4Times);
    co_await WaitForComplete(entry);
    EndEating();
}

Routine Character::ChilliRoutine() {
    GameManager::IsAction = true;
    sound().Play(SoundType::Eat);
    auto entry = Once(sklAnm, "an-ot");
    co_await WaitSeconds(3.f);
    sound().Play(SoundType::EatChilli);
    co_await WaitForComplete(entry);
    auto* gm = GameManager::Instance();
    // Checked after the animation, so Quib finishes the chilli before the death by anger begins.
    if (gm && gm->IsMaxAngry()) {
        MaxAngry();  // the death by anger takes over; it clears IsAction itself
        // Must leave here. MaxAngry has already put the death routine into _routine, and the lines
        // below would drop that handle, play "idle" over the fall and clear IsAction too early.
        co_return;
    }
    // Chilli changes neither figure nor life, so this ends without the skeleton reload that
    // EndEating does.
    Play("idle", true);
    _routine = {};
    GameManager::IsAction = false;
}

Routine Character::PillsRoutine(bool fat) {
    GameManager::IsAction = true;
    // Set before the pop-up, because FatChanged picks its title from this flag. The skeleton
    // itself changes only when EndEating reloads it, so the drinking is still played by the old
    // figure.
    if (auto* gm = GameManager::Instance()) gm->SetIsFat(fat);
    Once(sklAnm, fat ? "uong-thuoc-beo" : "uong-thuoc-giam-beo");
    co_await WaitSeconds(0.5f);
    sound().Play(SoundType::DrinkHeal);
    co_await WaitSeconds(2.f);
    FatChanged();
    // The flash takes 0.2 s in and 0.1 s out, so after this half second the pop-up is fully up
    // when the skeleton is swapped.
    co_await WaitSeconds(0.5f);
    EndEating();
}

Routine Character::EatingRoutine() {
    GameManager::IsAction = true;
    sound().Play(SoundType::Eat);
    auto entry = Once(sklAnm, "nhai-thuc-an");
    co_await WaitForComplete(entry);
    EndEating();
}

Routine Character::PoisonRoutine() {
    GameManager::IsAction = true;
    // The flag is set at the start, but the drinking plays on the skeleton already loaded.
    // FxRevival later reads the flag for its title and picture, and EndRevival for the dead
    // skeleton.
    if (auto* gm = GameManager::Instance()) gm->SetIsDead(true);
    auto entry = Once(sklAnm, "uong-thuoc-doc");
    ListenEvents([this](const std::string& name) {
        if (name == "break-bone") {
            sound().Play(SoundType::BreakBone);
        } else if (name == "blood-splater") {
            ResetDirty();
            StopListeningEvents();
            sound().Play(SoundType::BloodSplater);
        }
    });
    co_await WaitSeconds(0.5f);
    sound().Play(SoundType::DrinkPoison);
    co_await WaitForComplete(entry);
    // The routine is over but the action is not: IsAction stays true through the flash until
    // EndRevival clears it.
    _routine = {};
    FxRevival([this] { EndRevival(); });
}

Routine Character::AntidoteRoutine() {
    GameManager::IsAction = true;
    if (auto* gm = GameManager::Instance()) gm->SetIsDead(false);
    // Reset for each antidote, so the grunt can be heard again; the handler below then plays it
    // once per drink, however often the event fires.
    _sound = false;
    auto entry = Once(sklAnm, "uong-thuoc-giai-doc");
    ListenEvents([this](const std::string& name) {
        if (name == "blood-splater") {
            ResetDirty();
            if (fx2) fx2->SetActive(true);
            StopListeningEvents();
            sound().Play(SoundType::BloodSplater);
        } else if (name == "man-grunt" && !_sound) {
            _sound = true;
            sound().Play(SoundType::ManGrunt);
        }
    });
    co_await WaitSeconds(0.5f);
    sound().Play(SoundType::DrinkHeal);
    // Lit half a second in and put out when the animation ends, whereas fx2 waits for the
    // animation's own event.
    if (fx1) fx1->SetActive(true);
    co_await WaitForComplete(entry);
    if (fx1) fx1->SetActive(false);
    _routine = {};
    FxRevival([this] { EndRevival(); });
}

void Character::EndEating() {
    Play("idle", true);
    // The calling routine is at its end, so its handle is dropped and routine() reads false again.
    _routine = {};
    EndRevival();  // the same rest as after a revival
}

void Character::EndRevival() {
    GameManager::IsAction = false;
    // The wander is stopped before the skeleton is replaced and started again by AutoEyes once the
    // new one is in place.
    ClearAnim();
    LoadAsset();
    ResetDirty();
    AutoEyes();
    // Brings the spots back on the reloaded skeleton, at the places still held in _dirtyIds.
    // Without the simulation they stay cleared.
    if (auto* gm = GameManager::Instance()) SetDirty(gm->Dirty());
}

void Character::ListenEvents(std::function<void(const std::string&)> handler) {
    // Removing the earlier handler first keeps at most one registered, so its single id is enough
    // to take it off again.
    StopListeningEvents();
    if (!sklAnm) return;
    _eventListener = sklAnm->state().Event.Add(
        [handler = std::move(handler)](TrackEntry&, const SkeletonEvent& e) {
            handler(e.data.name);
        });
}

void Character::StopListeningEvents() {
    // An id of 0 means no handler, which makes a second call do nothing.
    if (_eventListener && sklAnm) sklAnm->state().Event.Remove(_eventListener);
    _eventListener = 0;
}

// `popup` must not be null; both callers check it. Its child 0 is the content and child
// `flashChild` the white picture.
void Character::Flash(GameObject* popup, int flashChild, Do::Callback<> done) {
    // The banner stays hidden while the pop-up is open; ButtonChangedContinue and Revival, the
    // pop-ups' buttons, show it again.
    ads().HideBanner();
    Transform& t = popup->transform();
    Image* flash = flashChild < t.childCount()
                       ? t.GetChild(flashChild)->gameObject()->GetComponent<Image>()
                       : nullptr;
    Transform* content = t.childCount() > 0 ? t.GetChild(0) : nullptr;
    Image* back = popup->GetComponent<Image>();
    popup->SetActive(true);
    if (back) back->color.a = 0;
    // Content and background start out invisible and are switched on only at the peak of the
    // flash, so that they appear from behind full white.
    if (content) content->localScale = {0, 0, 0};
    if (!flash) {
        // No flash picture: the pop-up simply appears.
        if (back) back->color.a = 1;
        if (content) content->localScale = {1, 1, 1};
        // Here `done` runs before Flash returns; with a flash picture it runs about 0.3 s later.
        if (done) done();
        return;
    }
    flash->gameObject()->SetActive(true);
    flash->color = Color(1, 1, 1, 0);
    auto alpha = [flash] { return flash->color.a; };
    auto setAlpha = [flash](float a) { flash->color.a = a; };
    // These callbacks run after Flash has returned, so they capture the pointers and `done` by
    // value; references to the locals would dangle.
    Tweens::To(alpha, setAlpha, 1.f, 0.2f).SetTarget(*popup).OnComplete([=] {
        if (back) back->color.a = 1;
        if (content) content->localScale = {1, 1, 1};
        Tweens::To(alpha, setAlpha, 0.f, 0.1f).SetTarget(*popup).OnComplete([done] {
            if (done) done();
        });
    });
}

void Character::FatChanged() {
    // Skipping the pop-up is harmless to the pills' routine, which goes on to EndEating by its own
    // wait and not by a callback from the flash.
    if (!changePopup) return;
    auto* gm = GameManager::Instance();
    if (changeTitle)
        changeTitle->SetText(Do::Strings::Get(gm && gm->IsFat() ? "eat.fat" : "eat.slim"));
    Flash(changePopup, 1, nullptr);
}

void Character::ButtonChangedContinue() {
    if (changePopup) changePopup->SetActive(false);
    ads().ShowBanner();
}

void Character::FxRevival(Do::Callback<> ev) {
    if (!revivalPopup) {
        // `ev` has to run even without a pop-up: it is EndRevival, and without it IsAction would
        // stay true and the skeleton would not be reloaded.
        if (ev) ev();
        return;
    }
    auto* gm = GameManager::Instance();
    const bool dead = gm && gm->IsDead();
    if (revivalTitle)
        revivalTitle->SetText(Do::Strings::Get(dead ? "eat.poisoned" : "eat.revived"));
    const std::string& picture = dead ? poisonedPicture : revivedPicture;
    // With no path given the picture keeps the sprite it has.
    if (revivalPicture && !picture.empty())
        revivalPicture->sprite = platform::Resources::LoadSprite(picture);
    Flash(revivalPopup, 2, std::move(ev));
}

void Character::Revival() {
    GameManager::IsAction = false;
    if (revivalPopup) revivalPopup->SetActive(false);
    ads().ShowInterstitial(false, nullptr);
    ads().ShowBanner();
}

}  // namespace Home
