// GymManager: the show. The judges score by the gym value (drawn when the show button is
// pressed), Quib poses in the spotlight, the judges' frame slides in when the posing is
// done, and the reward (doubled for a video) flies into the coin counter back in the hub.
#include <algorithm>
#include <cmath>

#include "foundation/audio_manager.h"
#include "foundation/collection_effect_manger.h"
#include "foundation/flash_manager.h"
#include "foundation/my_tween.h"
#include "foundation/utils.h"
#include "gym/character.h"
#include "gym/gym_flow.h"
#include "gym/gym_manager.h"
#include "gym/interface_position.h"
#include "gym/score_table.h"
#include "platform/random.h"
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
// The judge's picture that holds `score`.
platform::Image* JudgeOf(platform::Text* score) {
    // The picture is found through the label's parent. A null label or one without a parent gives
    // null, so callers test the result before using it.
    platform::Transform* parent = score ? score->transform().parent() : nullptr;
    return parent ? parent->gameObject()->GetComponent<platform::Image>() : nullptr;
}
// Clamped to 0..3 because the result indexes the four-entry music and pose arrays below; without a
// game manager it is 0, the first entry.
int Level() {
    GameManager* gm = GameManager::Instance();
    return gm ? std::clamp(gm->GymLevel(), 0, 3) : 0;
}
// Slides a frame piece to an anchored position.
platform::Tween Slide(RectTransform* rt, Vector2 to, float seconds, platform::Ease ease) {
    // The getter and setter keep the raw `rt`, so the piece has to outlive its slide.
    return platform::Tweens::To([rt] { return rt->anchoredPosition; },
                                [rt](Vector2 p) { rt->SetAnchoredPosition(p); }, to, seconds)
        .SetEase(ease)
        .SetTarget(*rt->gameObject());
}
}  // namespace

// Each call draws anew from `lo` up to but not including `hiExclusive`, so the caller has to keep
// the value it got.
int GymManager::GetScore(float g) {
    ScoreRange r = JudgeScoreRange(g);
    return platform::Random::Range(r.lo, r.hiExclusive);
}

// Pays ten coins per point of the average, rounded down and at least 1. With 4 judges, a score of
// 14 averages 3.5, floors to 3 and pays 30; a score of 2 floors to 0, is raised to 1 and pays 10.
// No judges also pays 10, which avoids dividing by zero.
int GymManager::ShowCoins(int score, int judges) {
    if (judges <= 0) return 10;
    int average = static_cast<int>(std::floor(static_cast<float>(score) / judges));
    return std::max(1, average) * 10;
}

// Scores, total and coins are settled here, before any video, so the show and the reward panel
// only reveal them. A video that isn't granted starts no show, and the next press draws new
// scores.
void GymManager::ButtonShow() {
    _score = 0;
    GameManager* gm = GameManager::Instance();
    const float g = gm ? gm->Gym() : 1;
    for (platform::Text* t : view_.scoreTexts) {
        int v = GetScore(g);
        SetText(t, std::to_string(v));
        _score += v;
    }
    SetText(view_.rewardScoreText, std::to_string(_score));
    _coin = ShowCoins(_score, static_cast<int>(view_.scoreTexts.size()));
    SetText(view_.rewardGiftText, std::to_string(_coin));
    Show(view_.btnDone, false);
    Show(view_.btnContinue, false);
    _isShowingDone = false;
    if (!ads().HasAds()) {
        Flash(flash(), [this] { EnterShow(); });
        return;
    }
    ads().ShowVideoReward(WhileAlive([this](bool granted) {
        if (!granted) return;
        Flash(flash(), [this] { EnterShow(); });
        ads().LogEventWithString(Plugins::EventName("Ad_Reward_", "ShowingMuscle"));
    }));
}

// Run from ButtonShow's flash. The frame pieces move relative to where they stand, and the new
// spots are kept in `_left`, `_right`, `_bot` and `_top`; ButtonDone adds the same offsets back,
// so the numbers in both places must match.
void GymManager::EnterShow() {
    Show(view_.gym, false);
    Show(view_.middle, false);
    Show(view_.top, false);
    Show(view_.show, true);
    SetRoom(Room::Show);
    // The judges' frame waits outside the screen while Quib poses.
    if (view_.showLeft)
        view_.showLeft->SetAnchoredPosition(_left =
                                                view_.showLeft->anchoredPosition - Vector2{360, 0});
    if (view_.showRight)
        view_.showRight->SetAnchoredPosition(_right = view_.showRight->anchoredPosition +
                                                      Vector2{360, 0});
    if (view_.showBot)
        view_.showBot->SetAnchoredPosition(_bot =
                                               view_.showBot->anchoredPosition - Vector2{0, 756});
    if (view_.showTop)
        view_.showTop->SetAnchoredPosition(_top =
                                               view_.showTop->anchoredPosition + Vector2{0, 240});
    // Every judge starts the show hopeful.
    for (size_t i = 0; i < view_.judgeSad.size() && i < view_.scoreTexts.size(); ++i) {
        // Undoes what JudgesReact left on the judges from an earlier show: the sad picture, the
        // grey tint and the tilt.
        Show(view_.judgeSad[i], false);
        if (auto* judge = JudgeOf(view_.scoreTexts[i])) {
            judge->color = platform::Color::White();
            judge->transform().localRotation = platform::Quaternion::Euler({0, 0, 0});
        }
    }
    // The first callback opens pose switching for ButtonSwitchShow, the second reveals the button
    // that leads to ButtonDone.
    if (view_.character)
        view_.character->Show(WhileAlive([this] { _isShowingDone = true; }),
                              WhileAlive([this] { Show(view_.btnDone, true); }));
    static const MusicType music[] = {MusicType::GymShow1, MusicType::GymShow2, MusicType::GymShow3,
                                      MusicType::GymShow4};
    sound().Play(music[Level()]);
    ads().LogEventWithString(Plugins::EventName("Gym_Play_", "ShowingMuscle"));
}

void GymManager::ButtonSwitchShow() {
    if (_isShowingDone && view_.character) view_.character->SwitchShow();
}

// Ends the posing and starts a chain: a delay of 2, the sides and bottom together in 0.75 s, then
// the judges' reaction and the top in 1 s, and last the Continue button.
void GymManager::ButtonDone() {
    if (view_.character) view_.character->Idle();
    // Hidden at once, since a second press would add the slide offsets twice and push the frame
    // past its place.
    Show(view_.btnDone, false);
    // The posing is over: taps on the stage no longer switch poses.
    _isShowingDone = false;
    auto slideIn = [this] {
        // With a piece missing the slide and the judges' reaction are skipped, but Continue still
        // appears so the player can go on.
        if (!view_.showLeft || !view_.showRight || !view_.showBot || !view_.showTop) {
            Show(view_.btnContinue, true);
            return;
        }
        // Takes back EnterShow's shift: a left piece resting at x = 0 waited at -360 and returns
        // to 0.
        _left = _left + Vector2{360, 0};
        _right = _right - Vector2{360, 0};
        _bot = _bot + Vector2{0, 756};
        Slide(view_.showLeft, _left, 0.75f, platform::Ease::InSine);
        Slide(view_.showRight, _right, 0.75f, platform::Ease::InSine);
        // The bottom piece carries the chain for all three, which works because they share one
        // duration.
        Slide(view_.showBot, _bot, 0.75f, platform::Ease::InSine).OnComplete(WhileAlive([this] {
            JudgesReact();
            _top = _top - Vector2{0, 240};
            Slide(view_.showTop, _top, 1, platform::Ease::InOutElastic)
                .OnComplete(WhileAlive([this] { Show(view_.btnContinue, true); }));
        }));
    };
    if (Do::MyTween* pool = timers().get())
        pool->MyTween_Float(2, WhileAlive(slideIn));
    else
        slideIn();
    static const SoundType poses[] = {SoundType::Showing1, SoundType::Showing2, SoundType::Showing3,
                                      SoundType::Showing4};
    sound().Play(poses[Level()]);
    sound().StopMusic();
}

// Works from the label texts, so ButtonShow must have written them as plain numbers: the
// comparison with "0" finds a zero only in that exact form.
void GymManager::JudgesReact() {
    int zeros = 0;
    for (size_t i = 0; i < view_.scoreTexts.size(); ++i) {
        if (!view_.scoreTexts[i] || view_.scoreTexts[i]->text() != "0") continue;
        ++zeros;
        if (i < view_.judgeSad.size()) Show(view_.judgeSad[i], true);
        if (platform::Image* judge = JudgeOf(view_.scoreTexts[i])) {
            // Slumped and a little grey.
            judge->color = platform::Color(0.78f, 0.8f, 0.92f, 1);
            judge->transform().localRotation = platform::Quaternion::Euler({0, 0, -5});
        }
    }
    if (zeros == 0 || !view_.character) return;
    // Quib shrugs: shoulders up and down twice, with a small tilt.
    platform::Transform& t = view_.character->transform();
    // Kept so the end of the move can put back the exact resting position.
    const platform::Vector3 rest = t.localPosition;
    platform::Transform* tp = &t;
    // Four yoyo loops of 0.14 s are up, down, up, down: 0.56 s in all, the same length as the
    // rotation shake below.
    platform::Tweens::LocalMoveY(t, rest.y + 0.16f, 0.14f)
        .SetEase(platform::Ease::OutSine)
        .SetLoops(4, platform::LoopType::Yoyo)
        .SetTarget(*t.gameObject())
        .OnComplete([tp, rest] { tp->localPosition = rest; });
    platform::Tweens::ShakeRotation(t, 0.56f, {0, 0, 6}, 4).SetTarget(*t.gameObject());
    // Counts shrugs, not sad judges: three zeros in one show add 1.
    ++_shrugs;
}

// Brings back the doubling button, which an earlier reward may have hidden, and removes the banner
// until Claim shows it again.
void GymManager::ButtonContinue() {
    Show(view_.btnContinue, false);
    Show(view_.showReward, true);
    Show(view_.btnRewardX2, true);
    ads().HideBanner();
    ads().LogEventWithString(Plugins::EventName("Gym_ShowingMuscle_", "Complete"));
}

// Doubles `_coin` itself, so Claim pays the doubled amount: 30 becomes 60. Hiding the button in
// the same step keeps the reward from being doubled again.
void GymManager::ButtonShowRewardX2() {
    auto grant = [this] {
        Show(view_.btnRewardX2, false);
        _coin = 2 * _coin;
        SetText(view_.rewardGiftText, std::to_string(_coin));
        ads().LogEventWithString(Plugins::EventName("Gym_ShowingMuscle_", "Complete_Reward"));
    };
    if (!ads().HasAds()) {
        grant();
        return;
    }
    // `grant` is captured by copy because the local is gone by the time a later answer arrives.
    ads().ShowVideoReward(WhileAlive([grant](bool granted) {
        if (granted) grant();
    }));
}

void GymManager::ButtonShowClaim() {
    Show(view_.showReward, false);
    Flash(flash(), [this] { Claim(); });
    sound().StopAll();
}

// Returns to the hub and pays `_coin` into the balance straight away; the flying coins only
// animate the label towards it.
void GymManager::Claim() {
    Show(view_.gym, true);
    Show(view_.middle, true);
    Show(view_.show, false);
    Show(view_.top, true);
    SetRoom(Room::Gym);
    if (view_.character) view_.character->LoadAsset();
    // Must be read before SetCoin, as the label counts up from the old balance. It is shared
    // because the flight's callbacks can run after this function returns.
    auto d = std::make_shared<int>(Do::Utils::Coin());
    Do::Utils::SetCoin(Do::Utils::Coin() + _coin);
    // Matches the 5 passed to PlayEffectGold. ShowCoins gives multiples of 10, so nothing is lost:
    // 30 coins make steps of 6, and a balance of 100 counts 106, 112 and so on.
    const int step = _coin / 5;
    if (Do::CollectionEffectManger* flight = coins().get()) {
        platform::Vector2 from = view_.btnShow ? InterfacePosition(view_.btnShow) : _coinTarget;
        flight->PlayEffectGold(
            from, _coinTarget, WhileAlive([this, d, step] {
                *d += step;
                // Shows the running count; the closing callback then writes the real balance,
                // whatever the steps added up to.
                SetText(view_.coinText, std::to_string(*d));
            }),
            WhileAlive([this] { SetText(view_.coinText, std::to_string(Do::Utils::Coin())); }), 5,
            0.1f);
    } else {
        SetText(view_.coinText, std::to_string(Do::Utils::Coin()));
    }
    ads().ShowBanner();
}

}  // namespace Gym
