// GymManager: entering and leaving a practice, its end, the result panel with the double
// reward, and the pay-out on the way back to the hub (coin flight and power flight).
#include <algorithm>

#include "foundation/audio_manager.h"
#include "foundation/collection_effect_manger.h"
#include "foundation/date_time_countdown.h"
#include "foundation/flash_manager.h"
#include "foundation/strings.h"
#include "foundation/utils.h"
#include "gym/character.h"
#include "gym/click_particle.h"
#include "gym/gym_flow.h"
#include "gym/gym_manager.h"
#include "gym/interface_position.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "services/monetization.h"
#include "simulation/game_manager.h"

namespace Gym {

using Do::MusicType;
using Do::SoundType;
using Manager::GameManager;
using platform::RectTransform;
using platform::Vector2;

namespace {
Vector2 WorldOf(platform::GameObject* obj) {
    return InterfacePosition(obj);
}
// The first child of `text`'s parent (the icon of its row), or null.
platform::GameObject* RowIcon(platform::Text* text) {
    if (!text || !text->gameObject()->parent()) return nullptr;
    platform::Transform& row = text->gameObject()->parent()->transform();
    return row.childCount() > 0 ? row.GetChild(0)->gameObject() : nullptr;
}
// Moves an interface element to a world position over `seconds`.
platform::Tween MoveTo(RectTransform* rt, Vector2 to, float seconds) {
    return platform::Tweens::To([rt] { return rt->WorldPosition(); },
                                [rt](Vector2 p) { rt->SetWorldPosition(p); }, to, seconds)
        .SetTarget(*rt->gameObject());
}
}  // namespace

// The back button is ignored while _point or IsGyming is set. With reps done it asks first,
// because confirming ends the practice with its reward; with none it leaves without a result
// panel.
void GymManager::ButtonPractice(bool active) {
    GameManager* gm = GameManager::Instance();
    if (!active) {
        if (_point || GameManager::IsGyming) return;
        if (_rep > 0) {
            Confirm(true);
            return;
        }
        ads().ShowInterstitial(false, WhileAlive([this] { LeavePractice(); }));
        return;
    }
    // No practice left: the popup counts down to the next one, and the banner stays hidden until
    // the popup's own buttons bring it back.
    if (gm && !gm->CanPractice()) {
        if (view_.outOfEnergy) view_.outOfEnergy->Enable(gm->PracticeTime(), true);
        ads().HideBanner();
        return;
    }
    // The practice is spent before the white-out starts, so leaving the room without a single rep
    // still costs one.
    if (gm) gm->UsePractice();
    _practice = _currentPractice = 0;
    if (view_.forceSlider) view_.forceSlider->fillAmount = 0;
    // The room is swapped while covered, but the energy is filled only once the view is clear.
    Flash(
        flash(), [this] { EnterPractice(); }, [this] { StartEnergy(); });
}

// Runs behind the white-out and resets what the previous practice left: the rep count, the force
// bar, _point and _leaving.
void GymManager::EnterPractice() {
    Show(view_.gym, false);
    Show(view_.practice, true);
    SetRoom(Room::Practice);
    _leaving = false;
    if (view_.character) view_.character->LoadAssetPractice();
    if (view_.forceSlider) view_.forceSlider->fillAmount = 0;
    _rep = 0;
    _point = false;
    SetText(view_.repText, Do::Strings::Format("gym.reps", {"0"}));
    Show(view_.handPractice, true);
    if (view_.clickParticle && view_.handPractice) {
        // The sparkle is moved to the hint hand before it is enabled, so that it first shows
        // there; its depth is set to 0.
        platform::Vector3 at = view_.handPractice->transform().position();
        view_.clickParticle->transform().SetPosition({at.x, at.y, 0});
        view_.clickParticle->Enable();
    }
    sound().Play(MusicType::Practice);
    ads().LogEventWithString(Plugins::EventName("Gym_Play_", "Practice"));
}

void GymManager::StartEnergy() {
    GameManager* gm = GameManager::Instance();
    // Current and maximum energy start equal, which matches the full bar below; 100 stands in when
    // there is no game manager.
    _energyMax = _energy = gm ? gm->Energy() : 100;
    if (view_.energySlider) view_.energySlider->fillAmount = 1;
}

// Leaves without any pay-out. _leaving must be set before Flash is called: without a white-out,
// Flash runs the cover step at once, and that step clears the flag, so setting it afterwards would
// leave it stuck at true.
void GymManager::LeavePractice() {
    sound().StopMusic();
    // While the white-out covers the room the practice is over: it can no longer end.
    _leaving = true;
    Flash(
        flash(),
        [this] {
            Show(view_.gym, true);
            Show(view_.practice, false);
            SetRoom(Room::Gym);
            _leaving = false;
            if (view_.character) view_.character->LoadAsset();
            if (view_.clickParticle) view_.clickParticle->gameObject()->SetActive(false);
        },
        nullptr);
}

// The banner is hidden while the question is open and comes back when it is dismissed.
void GymManager::Confirm(bool isActive) {
    Show(view_.confirm, isActive);
    if (isActive)
        ads().HideBanner();
    else
        ads().ShowBanner();
}

// Hides the question directly rather than through Confirm(false), which would show the banner
// again just before the result panel hides it.
void GymManager::ButtonConfirm() {
    Show(view_.confirm, false);
    PracticeComplete();
}

// The experience is added before the ad, so it does not depend on the ad's answer: 8 reps give 18,
// and no reps give nothing. Coins and gym value are paid later, in ButtonCloseComplete.
void GymManager::PracticeComplete() {
    sound().StopMusic();
    if (view_.clickParticle) view_.clickParticle->gameObject()->SetActive(false);
    GameManager* gm = GameManager::Instance();
    if (_rep > 0 && gm) gm->AdditionExpStrength(_rep + 10);
    // Kept for ButtonCloseComplete, which runs it behind the white-out; until then the room stays
    // Practice under the result panel.
    _practiceComplete = [this] {
        Show(view_.gym, true);
        Show(view_.practice, false);
        SetRoom(Room::Gym);
        if (view_.character) view_.character->LoadAsset();
    };
    ++_completions;
    ads().ShowInterstitial(true, WhileAlive([this] { ShowResult(); }));
}

// _strength holds the level last shown, so a higher saved level means a level-up. It is
// overwritten only at the end, after the comparison. The text counts from 1: strength 3 reads as
// 4, and strength 5 shows the maximum text.
void GymManager::ShowStrength(bool hideBadge) {
    int s = Do::Utils::Strength();
    SetText(view_.completeLevelText,
            s < 5 ? Do::Strings::Format("gym.level_short", {std::to_string(s + 1)})
                  : Do::Strings::Get("gym.level_max"));
    if (view_.levelUp) {
        if (_strength < s)
            view_.levelUp->SetActive(true);
        else if (hideBadge)
            view_.levelUp->SetActive(false);
    }
    GameManager* gm = GameManager::Instance();
    if (view_.levelSlider) view_.levelSlider->fillAmount = gm ? gm->ExpStrength() : 0;
    _strength = s;
}

// Reps and coins show the same number, as each rep pays one coin. The double button is hidden at
// zero reps, where there is nothing to double.
void GymManager::ShowResult() {
    SetText(view_.completeRepText, "+" + std::to_string(_rep));
    SetText(view_.completeCoinText, "+" + std::to_string(_rep));
    ShowStrength(true);
    Show(view_.practiceComplete, true);
    Show(view_.btnX2, _rep > 0);
    sound().Play(SoundType::PracticeComplete);
    ads().HideBanner();
    ads().LogEventWithString(Plugins::EventName("Gym_Practice_", "Complete"));
}

// Without ads the double reward is granted directly; a refused video leaves the panel and its
// button as they were.
void GymManager::ButtonRewardX2() {
    if (!ads().HasAds()) {
        GrantPracticeX2();
        return;
    }
    ads().ShowVideoReward(WhileAlive([this](bool granted) {
        if (granted) GrantPracticeX2();
    }));
}

void GymManager::GrantPracticeX2() {
    ads().LogEventWithString(Plugins::EventName("Gym_Practice_", "Complete_Reward"));
    GameManager* gm = GameManager::Instance();
    // Pays the same experience a second time: after 8 reps another 18, which makes 36.
    if (_rep > 0 && gm) gm->AdditionExpStrength(_rep + 10);
    // Copied because _rep is doubled at the end of this method, while the texts are written only
    // after the flight and must still show the single amount.
    const int c = _rep;
    // The coin and the power fly from the double-reward button to their rows.
    if (view_.fxCoin && view_.fxPower) {
        for (RectTransform* fx : {view_.fxCoin, view_.fxPower}) {
            fx->gameObject()->SetActive(true);
            fx->SetAnchoredPosition({0, -280});
        }
        platform::GameObject* coinRow = RowIcon(view_.completeCoinText);
        platform::GameObject* powerRow = RowIcon(view_.completeRepText);
        MoveTo(view_.fxCoin, WorldOf(coinRow), 0.5f).SetEase(platform::Ease::InSine);
        // Both flights last 0.5 s, so the end of this one hides both icons and starts the count.
        MoveTo(view_.fxPower, WorldOf(powerRow), 0.5f)
            .SetEase(platform::Ease::InSine)
            .OnComplete(WhileAlive([this, c] {
                Show(view_.fxCoin->gameObject(), false);
                Show(view_.fxPower->gameObject(), false);
                // Writes the first amount followed by the bonus, which counts up from 0 to c: 8
                // reps end as +8 and a green +8.
                auto write = [this, c](int x) {
                    std::string s = "+" + std::to_string(c) + "   <size=80><color=#02E87E>+" +
                                    std::to_string(x) + "</color></size>";
                    SetText(view_.completeRepText, s);
                    SetText(view_.completeCoinText, s);
                };
                if (c > 0)
                    platform::Tweens::Counter(0, c, 0.3f, write).SetTarget(*gameObject());
                else
                    write(0);
            }));
    }
    // Passing false keeps a badge that the first reward already lit, even if this second one
    // brings no further level.
    ShowStrength(false);
    Show(view_.btnX2, false);
    // ButtonCloseComplete pays coins and gym value from _rep, so doubling it here doubles both: 8
    // reps pay 16.
    _rep = 2 * _rep;
}

void GymManager::ButtonCloseComplete() {
    Flash(
        flash(),
        [this] {
            Show(view_.practiceComplete, false);
            // The stored step is moved out and cleared before it runs, so it runs once per
            // finished practice. It brings the hub back before the flights below start.
            Do::Callback<> back = std::move(_practiceComplete);
            _practiceComplete = nullptr;
            if (back) back();
            // The callbacks below run later and keep this copy, since entering another practice
            // resets _rep.
            const int rep = _rep;
            if (rep > 0) {
                // The displayed count starts from the old balance, so it must be read before
                // SetCoin. It is shared because the flight's callback goes on using it after this
                // function has returned.
                auto d = std::make_shared<float>(static_cast<float>(Do::Utils::Coin()));
                Do::Utils::SetCoin(Do::Utils::Coin() + rep);
                // At most five coins fly. With 3 reps there are three coins worth 1 each; with 12
                // there are five worth 2.4, and the counter shows whole coins only. The last
                // callback writes the saved balance, so no rounding remains.
                const float step = rep < 5 ? 1.f : rep / 5.f;
                if (Do::CollectionEffectManger* flight = coins().get()) {
                    flight->PlayEffectGold(
                        WorldOf(view_.btnPractice), _coinTarget, WhileAlive([this, d, step] {
                            *d += step;
                            SetText(view_.coinText, std::to_string(static_cast<int>(*d)));
                        }),
                        WhileAlive(
                            [this] { SetText(view_.coinText, std::to_string(Do::Utils::Coin())); }),
                        std::min(rep, 5), 0.1f);
                } else {
                    SetText(view_.coinText, std::to_string(Do::Utils::Coin()));
                }
                // The gym value grows only when the power icon reaches the bar. The look is loaded
                // again afterwards because it depends on the gym level, which the gain may have
                // raised.
                auto gain = WhileAlive([this, rep] {
                    if (view_.fxPower) Show(view_.fxPower->gameObject(), false);
                    if (GameManager* gm = GameManager::Instance()) gm->AdditionGym(rep);
                    if (view_.character) view_.character->LoadAsset();
                });
                if (view_.fxPower && view_.gymSlider) {
                    Show(view_.fxPower->gameObject(), true);
                    view_.fxPower->SetWorldPosition(WorldOf(view_.btnPractice));
                    MoveTo(view_.fxPower, WorldOf(view_.gymSlider->gameObject()), 1)
                        .OnComplete(gain);
                } else {
                    // Without the icon or the bar there is no flight to wait for, so the gain is
                    // applied at once.
                    gain();
                }
            }
            // Brings back the banner that ShowResult hid, also after a practice without reps.
            ads().ShowBanner();
        },
        nullptr);
}

}  // namespace Gym
