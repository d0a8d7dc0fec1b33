// The pet's temper on screen: the refusal, the death by anger, the countdown pop-up and the
// three ways back (the wait, 100 coins, a rewarded video).
#include <cmath>
#include <cstdio>
#include <string>

#include "foundation/collection_effect_manger.h"
#include "foundation/strings.h"
#include "foundation/text_effect_manager.h"
#include "foundation/utils.h"
#include "home/character.h"
#include "home/home_manager.h"
#include "home/living_room.h"
#include "home/shop.h"
#include "home/state_ui.h"
#include "platform/render/camera.h"
#include "platform/render/text.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/skeleton/wait_for_complete.h"
#include "services/monetization.h"
#include "simulation/game_manager.h"

namespace Home {

using namespace platform;
using Manager::GameManager;

namespace {
// The interface point (canvas units, y up) over the world origin, the middle of the room.
Vector2 RoomCentre() {
    if (Camera* cam = Camera::main()) return cam->WorldToScreenPoint({0, 0, 0});
    return {540, 960};
}
}  // namespace

void Character::ShowCoin() {
    if (HomeManager* home = Owner())
        if (Shop* shop = home->GetShop()) shop->ShowCoin();
}

void Character::MaximumAngry() {
    // An action under way, such as eating or the fall, is not cut short by a refusal, and a second
    // call during the refusal does nothing.
    if (GameManager::IsAction) return;
    GameManager::IsAction = true;
    if (HomeManager* home = Owner())
        if (StateUI* bar = home->GetStateUI()) bar->Anim();
    StopCurrent();
    _routine = StartRoutine(RefuseRoutine());
}

Routine Character::RefuseRoutine() {
    sound().Play(Do::SoundType::Slap4Times);
    auto entry = sklAnm->state().SetAnimation(0, "idle-gian-doi", false);
    co_await WaitForComplete(entry);
    Play("idle", true);
    _routine = {};
    // Released only when the sulk has played out; MaximumAngry set it before starting this
    // routine.
    GameManager::IsAction = false;
}

void Character::MaxAngry() {
    if (auto* fx = CoinFlight()) {
        Vector2 target = RoomCentre();
        if (HomeManager* home = Owner()) target = home->CoinPosition();
        fx->PlayEffectGold(
            RoomCentre(), target,
            [this] {
                Do::Utils::SetCoin(Do::Utils::Coin() + 1);
                ShowCoin();
            },
            [this] { ShowCoin(); }, 10, 0.1f);
    } else {
        // The same ten coins in one go when there is no flight to bring them in.
        Do::Utils::SetCoin(Do::Utils::Coin() + 10);
        ShowCoin();
    }
    GameManager::IsAction = true;
    if (auto* gm = GameManager::Instance()) gm->SetIsAngryDead(true);
    // The slap series is forgotten, so it starts from zero after the revival.
    _tease = 0;
    _teaseTime = 0;
    // Called from the slap (or chilli) routine, which ends right after: replace, not stop.
    _routine = StartRoutine(DeathRoutine());
}

Routine Character::DeathRoutine() {
    // The spots come off before the fall. _dirtyIds keeps them, so ReviveFromAnger can draw them
    // again.
    ResetDirty();
    auto entry = sklAnm->state().SetAnimation(0, "idle-no", false);
    // Delays the splatter sound to 0.2 s into the fall.
    co_await WaitSeconds(0.2f);
    sound().Play(Do::SoundType::BloodSplater);
    co_await WaitForComplete(entry);
    if (revivalTimePopUp) revivalTimePopUp->SetActive(true);
    _routine = {};
    // The action ends with the pop-up open; from here the dead state is held by the flag that
    // MaxAngry set, until ReviveFromAnger clears it.
    GameManager::IsAction = false;
    ads().HideBanner();
}

void Character::AngryTime(float time) {
    if (revivalTimeText) {
        // The span rounded to milliseconds; its minutes and seconds parts (hours not shown).
        const long long ms = std::llround(static_cast<double>(time) * 1000.0);
        // Whole seconds, rounded down and never negative: 125.4 s is 125400 ms, then 125, shown as
        // 02:05. A time below zero shows 00:00.
        const long long total = ms > 0 ? ms / 1000 : 0;
        char clock[16];
        std::snprintf(clock, sizeof clock, "%02lld:%02lld", (total / 60) % 60, total % 60);
        revivalTimeText->SetText(Do::Strings::Format("revival.wait", {clock}));
    }
    // Stands outside the text block, so the wait also ends in a scene that has no countdown text.
    if (time > 0) return;
    // Passing false leaves the spots off after the wait; they return with a later SetDirty. The
    // coins and the video pass true and redraw them at once.
    ReviveFromAnger(false);
    ads().ShowBanner();
}

// The common end of all three ways back. It leaves the banner and the coins to the callers, since
// those differ.
void Character::ReviveFromAnger(bool showDirt) {
    auto* gm = GameManager::Instance();
    if (revivalTimePopUp) revivalTimePopUp->SetActive(false);
    if (gm) {
        gm->SetIsAngryDead(false);
        // Without this Quib would come back with the anger that killed him.
        gm->Angry(-100);
    }
    Play("idle", true);
    if (gm && showDirt) SetDirty(gm->Dirty());
    if (HomeManager* home = Owner())
        if (home->livingRoom) home->livingRoom->StartRecord();
}

void Character::ButtonCoinRevival() {
    // Tested before anything changes, so a refusal leaves coins, pop-up and anger as they were.
    // With 99 coins the text appears; with 100 the revival goes through and leaves 0.
    if (Do::Utils::Coin() < RevivalCost) {
        if (auto* fx = FloatingTexts())
            fx->PlayEffectText(Do::Strings::Get("not_enough_coin"), RoomCentre(), 5 * TextSizeUnit,
                               nullptr);
        return;
    }
    Do::Utils::SetCoin(Do::Utils::Coin() - RevivalCost);
    ShowCoin();
    ReviveFromAnger(true);
    ads().ShowInterstitial(true, nullptr);
    ads().LogEventWithString(Plugins::EventName("Buy_", "Angry"));
    ads().ShowBanner();
}

void Character::ButtonSkipRevival() {
    // The answer comes after the video, when this Character may be gone. The weak pointer lets the
    // callback find that out without keeping the token alive itself.
    ads().ShowVideoReward([this, life = std::weak_ptr<void>(LifeToken())](bool ok) {
        // Has to come before any use of a member. An unfinished video also ends here, with the
        // pop-up still open and the countdown untouched.
        if (!ok || life.expired()) return;
        ReviveFromAnger(true);
        ads().LogEventWithString(Plugins::EventName("Ad_Reward_", "Angry"));
        // The revival-time test's tag, once the remote values have come ("..._ANGRY_AB_2P").
        const std::string tag = Plugins::LogRevival();
        // The tagged event goes out in addition to the plain one above, and only when there is a
        // tag.
        if (!tag.empty())
            ads().LogEventWithString(Plugins::EventName("Ad_Reward_", "Angry_" + tag));
        ads().ShowBanner();
    });
}

}  // namespace Home
