/*
 * Runs one arrow-throwing level as a small state machine driven by buttons, Update and arrow
 * callbacks. OnLoadData fills the arrow queue and leaves the state at Finish until ButtonStart, or
 * a continued session, sets Playing. Fire launches the front arrow and Arrived hangs it on the
 * target; once the queue is empty a timer sets Reverse, and Update slows the target down until
 * Win. A touch goes through Fail to Lose instead. Timers and video callbacks carry a life token,
 * since they can outlast the controller.
 */
#include "minigames/crazyarrow/game_controller.h"

#include <cmath>

#include "foundation/audio_manager.h"
#include "foundation/game_config.h"
#include "foundation/loading_manager.h"
#include "foundation/my_pref.h"
#include "foundation/my_tween.h"
#include "foundation/strings.h"
#include "foundation/utils.h"
#include "minigames/common/level_fallback.h"
#include "minigames/common/level_notice.h"
#include "minigames/common/panel_motion.h"
#include "minigames/crazyarrow/arrow.h"
#include "platform/audio/audio_source.h"
#include "platform/collider2d.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/text.h"
#include "platform/resources.h"
#include "platform/time.h"
#include "services/monetization.h"
#include "simulation/game_manager.h"

namespace CrazyArrow {

using namespace platform;
using Do::LoadingManager;
using Manager::GameManager;

namespace {
// Where arrows wait their turn: out of sight on any window, however wide.
constexpr Vector3 kParked{1000, 0, 0};
void Event(Plugins::Monetization& ads, const std::string& prefix, const std::string& suffix) {
    ads.LogEventWithString(Plugins::EventName(prefix, suffix));
}
// Calls `fn` after `seconds` of game time (paused with the game), on the scene's timer pool
// when there is one.
void After(const Do::StartedRef<Do::MyTween>& timers, float seconds, Behaviour* owner,
           std::function<void()> fn) {
    // The token is checked before `fn` runs, because a timer in the shared pool can fire after
    // `owner` is destroyed and `fn` usually holds a pointer to it.
    auto guarded = [life = owner->LifeToken(), fn = std::move(fn)] {
        if (!life.expired()) fn();
    };
    if (Do::MyTween* t = timers.get())
        t->MyTween_Float(seconds, guarded);
    else
        Tweens::Delay(seconds).OnComplete(guarded).SetTarget(*owner);
}
}  // namespace

const char* GameController::StateName(State state) {
    switch (state) {
        case State::Playing:
            return "Playing";
        case State::Fail:
            return "Fail";
        case State::Reverse:
            return "Reverse";
        default:
            return "Finish";
    }
}

int GameController::LevelCount() const {
    static int count = -1;
    static std::string where;
    const std::string here = Resources::ResolvePath(levelPath);
    // The count is kept in statics for one resolved folder, so it is taken again when `levelPath`
    // starts to resolve elsewhere.
    if (count < 0 || where != here) {
        where = here;
        count = Minigame::CountNumberedResources(levelPath);
    }
    return count;
}

void GameController::Describe(Reporter& out) const {
    Reporter& traps = out.List("traps");
    for (int a : data.Traps) traps.Add(a);
    // The stuck arrows' turns on the target (degrees, counter-clockwise).
    Reporter& stuck = out.List("stuck");
    if (view_.target)
        for (auto& child : view_.target->children())
            if (child->GetComponent<Arrow>()) stuck.Add(child->transform().localEulerAngles().z);
    auto active = [](const GameObject* o) { return o && o->activeInHierarchy(); };
    // fmod keeps the sign of its input, so a turn of -90 is reported as 270 and the result stays
    // in 0 to 360.
    float turn = std::fmod(_angle, 360.f);
    if (turn < 0) turn += 360;
    out.Set("game", "CrazyArrow");
    out.Set("loadData", _loaded);
    out.Set("_state", StateName(_state));
    out.Set("_speed", _speed);
    out.Set("_score", _score);
    out.Set("level", level);
    out.Set("Speed", data.Speed);
    out.Set("Length", data.Length);
    out.Set("arrows", _arrows.size());
    out.Set("targetAngle", turn);
    out.Set("levelText", view_.levelText ? view_.levelText->text() : "");
    out.Set("coinText", view_.coinText ? view_.coinText->text() : "");
    out.Set("coinWinText", view_.coinWinText ? view_.coinWinText->text() : "");
    out.Set("coinFailText", view_.coinFailText ? view_.coinFailText->text() : "");
    out.Set("startPanel", active(view_.startPanel));
    out.Set("questPanel", active(view_.questPanel));
    out.Set("failPanel", active(view_.failPanel));
    out.Set("winPanel", active(view_.winPanel));
    out.Set("btnGiftWin", active(view_.btnGiftWin));
    out.Set("btnGiftLose", active(view_.btnGiftLose));
    out.Set("levelNotice", active(view_.levelNotice ? view_.levelNotice->gameObject() : nullptr));
}

void GameController::Start() {
    Register();
    if (LoadingManager* lm = loading().get())
        lm->AddCallBackLoadData([this] { OnLoadData(); });
    else
        OnLoadData();
}

void GameController::OnDestroy() {
    Teardown();
}

bool GameController::LoadLevel() {
    // The saved number is the 0-based index of the level to play; a negative one counts as 0.
    int saved = std::max(0, Do::MyPref::GetInt(key, 0));
    int loaded =
        Minigame::LoadNearestValid(saved, LevelCount(), [this](int index, std::string& error) {
            const std::string name = "CrazyArrow/" + std::to_string(index + 1);
            std::string text;
            // Files are numbered from 1, so index 0 reads "levels/CrazyArrow/1".
            if (!Resources::LoadText(levelPath + std::to_string(index + 1), &text)) {
                error = name + ": the level file is missing";
                return Minigame::LevelLoad::Missing;
            }
            return ParseLevel(text, name, data, error) ? Minigame::LevelLoad::Loaded
                                                       : Minigame::LevelLoad::Bad;
        });
    // `level` is written only on success, while `data` is filled by the parser during the search.
    if (loaded < 0) return false;
    level = loaded;
    return true;
}

void GameController::OnLoadData() {
    _loaded = true;
    if (view_.coinText) view_.coinText->SetText(std::to_string(Do::Utils::Coin()));
    float ratio = screen() ? screen()->RatioScaleScreen() : Do::GameConfig::CurrentRatio();
    // On a ratio above 1 the view grows in proportion. The size is multiplied in place, so running
    // this twice on one camera would enlarge it twice.
    if (view_.mainCamera && ratio > 1) view_.mainCamera->orthographicSize *= ratio;
    if (!LoadLevel()) {
        Log::Error("CrazyArrow: no level can be played");
        // Finish keeps Update from turning the target and Fire from throwing.
        _state = State::Finish;
        if (view_.startPanel) view_.startPanel->SetActive(false);
        if (view_.levelNotice) view_.levelNotice->Show("minigame.no_level");
        return;
    }
    if (view_.levelText)
        view_.levelText->SetText(
            Do::Strings::Format("crazyarrow.level", {std::to_string(level + 1)}));
    _speed = static_cast<float>(data.Speed);
    for (int i = 0; i < data.Length; ++i) {
        Arrow* a = arrow ? arrow(nullptr) : nullptr;
        if (!a) break;
        a->transform().SetPosition(kParked);
        _arrows.push_back(a);
        // The first arrow uses the icon already in the scene and the others get copies, so a level
        // of 5 arrows needs 4 copies.
        Image* ic = i == 0 ? view_.icon : (iconCopy ? iconCopy() : nullptr);
        if (ic) _icons.push_back(ic);
    }
    for (int angle : data.Traps) {
        if (!trap || !view_.target) break;
        GameObject* t = trap(view_.target);
        t->transform().localPosition = {0, 0, 0};
        // Level files count trap angles clockwise, while a positive z turn is counter-clockwise: a
        // trap of 90 gets a turn of -90.
        t->transform().localRotation = Quaternion::Euler(0, 0, static_cast<float>(-angle));
        t->SetActive(true);
    }
    if (!_arrows.empty()) _arrows[0]->transform().SetPosition({origin.x, origin.y, 0});
    // This resting height is where arrows stop, and Shake puts the target back to it, so it is
    // read before anything shakes the target.
    if (view_.target) _target = view_.target->transform().position().y;
    // Finish also serves as the waiting state: the target stands still behind the start panel
    // until ButtonStart.
    _state = State::Finish;
    Event(ads(), "Play_", "QuibHit_" + Plugins::LevelNumber(level + 1));
    // The flag outlives the scene. On the first visit it is false, so the start panel stays and
    // the flag is set; a reload by ButtonPlay or ButtonNext then starts at once. GoHome clears it.
    if (GameManager::IsContinue) {
        if (view_.startPanel) view_.startPanel->SetActive(false);
        _state = State::Playing;
    } else {
        GameManager::IsContinue = true;
    }
    sound().Play(Do::MusicType::Hit);
}

void GameController::ButtonStart() {
    // The tap counts only while the start panel is up, so a late or second tap cannot set a
    // finished game back to Playing.
    if (!view_.startPanel || !view_.startPanel->activeSelf()) return;
    view_.startPanel->SetActive(false);
    _state = State::Playing;
}

void GameController::Update() {
    // Fail is not stopped here: the target goes on turning until Lose sets Finish.
    if (_state == State::Finish || !view_.target) return;
    float dt = Time::deltaTime;
    if (_state == State::Reverse) {
        // The speed drops by 10 a second until it reaches 1. From a Speed of 13 that takes (13 -
        // 1) / 10 = 1.2 seconds, while the target turns the other way.
        _speed -= 10 * dt;
        if (_speed <= 1) {
            _state = State::Finish;
            Win();
            return;
        }
        _angle += 10 * _speed * dt;
    } else {
        _angle -= 10 * _speed * dt;
    }
    // The turn is kept within one circle so the float does not lose precision as the level goes
    // on.
    _angle = std::fmod(_angle, 360.f);
    view_.target->transform().localRotation = Quaternion::Euler(0, 0, _angle);
}

void GameController::PlayClip(size_t i) {
    if (!view_.audioSource || i >= view_.audioClips.size() || !view_.audioClips[i]) return;
    if (!sound().SoundOn()) return;
    view_.audioSource->PlayOneShot(view_.audioClips[i]);
}

void GameController::Vibrate(long ms) {
    if (Do::AudioManager* a = sound().get()) a->Play(ms);
}

void GameController::Fire() {
    if (_state != State::Playing || _arrows.empty()) return;
    PlayClip(0);
    Arrow* a = _arrows.front();
    // The number of arrows thrown so far, taken before this one leaves the queue: 5 icons and 3
    // waiting arrows give 2, the third icon. With fewer icons than arrows the unsigned difference
    // wraps to a huge value, which the range check below rejects.
    size_t used = _icons.size() - _arrows.size();
    if (used < _icons.size() && _icons[used]) _icons[used]->sprite = view_.on;
    // The arrow leaves the queue before it flies, so Arrived can read an empty queue as "all
    // thrown". The next one moves to the origin at once and can be thrown while this one is still
    // in the air.
    _arrows.erase(_arrows.begin());
    a->Fire(_target, [this, a] { Arrived(a); });
    if (!_arrows.empty()) _arrows.front()->transform().SetPosition({origin.x, origin.y, 0});
}

void GameController::Arrived(Arrow* a) {
    Vibrate(100);
    PlayClip(1);
    // Keeping the world position leaves the arrow where it landed, and as a child it now turns
    // with the target. Describe finds the stuck arrows among these children.
    if (view_.target) a->transform().SetParent(&view_.target->transform(), true);
    Shake(0.1f, 0.2f, 20);
    // A failing arrow is counted here too, but Fail has already taken one off: with 3 stuck, a
    // touch gives 2 and the arrival brings it back to 3.
    _score += 1;
    // Two arrows in flight can both land with the queue empty and each start this timer. The state
    // check lets just the first one begin the reverse, and keeps a failed level out of it.
    if (_arrows.empty())
        After(timers(), 0.5f, this, [this] {
            if (_state == State::Playing) _state = State::Reverse;
        });
}

void GameController::Fail() {
    // A further touch in this state is ignored, so it takes no second point and starts no second
    // Lose.
    if (_state == State::Fail) return;
    if (_state == State::Playing) _state = State::Fail;
    _score -= 1;
    Shake(0.2f, 1, 50);
    After(timers(), 0.25f, this, [this] { Lose(); });
    sound().Play(Do::SoundType::Fail);
    Log::Info("Fail");
    if (onLose) onLose();
}

void GameController::Shake(float shake, float time, int count) {
    if (!view_.target) return;
    Transform& t = view_.target->transform();
    // A shake stopped halfway leaves the target off its place, so its height is set back to
    // `_target` before the next one starts; otherwise quick arrivals would add up to a drift.
    if (_tween.IsActive()) {
        _tween.Kill(false);
        Vector3 p = t.position();
        t.SetPosition({p.x, _target, p.z});
    }
    _tween = Tweens::ShakePosition(t, time, Vector3{0.05f, shake, 0}, count, 90, true);
}

void GameController::Lose() {
    // Finish means the level has already ended, so its result is not paid a second time.
    if (_state == State::Finish) return;
    Vibrate(500);
    _state = State::Finish;
    // The score is read when this timer fires, 0.75 seconds after the touch, and not when the
    // level is lost, so the point that Arrived gives back is part of the payment.
    After(timers(), 0.5f, this, [this] {
        Minigame::ShowPanel(view_.failPanel);
        if (view_.coinFailText) view_.coinFailText->SetText(std::to_string(_score));
        Do::Utils::SetCoin(Do::Utils::Coin() + _score);
        if (view_.coinText) view_.coinText->SetText(std::to_string(Do::Utils::Coin()));
        ads().ShowInterstitial(false, nullptr);
        Event(ads(), "Lose_", "QuibHit_" + Plugins::LevelNumber(level + 1));
        sound().StopMusic();
        sound().Play(Do::SoundType::Lose);
        ads().HideBanner();
    });
}

void GameController::Win() {
    Vibrate(500);
    // `level` is 0-based, so level + 1 is the index of the next level: winning index 4 saves 5,
    // which LoadLevel reads after the reload. The event below uses the same sum as the 1-based
    // number of the level just won.
    Do::MyPref::SetInt(key, level + 1);
    Minigame::ShowPanel(view_.winPanel);
    if (view_.coinWinText) view_.coinWinText->SetText(std::to_string(_score));
    Do::Utils::SetCoin(Do::Utils::Coin() + _score);
    if (view_.coinText) view_.coinText->SetText(std::to_string(Do::Utils::Coin()));
    ads().ShowInterstitial(false, nullptr);
    Event(ads(), "Win_", "QuibHit_" + Plugins::LevelNumber(level + 1));
    sound().StopMusic();
    sound().Play(Do::SoundType::Win);
    ads().HideBanner();
    if (onWin) onWin();
}

void GameController::Grant(Text* text, GameObject* button) {
    // One flag serves both gift buttons, so a level's reward is multiplied at most once.
    if (_gifted) return;
    _gifted = true;
    if (text) text->SetText(std::to_string(10 * _score));
    // Win or Lose has already paid the score once, so nine more make ten: a score of 7 was paid 7,
    // gets 63 here and the label shows 70.
    Do::Utils::SetCoin(Do::Utils::Coin() + 9 * _score);
    if (view_.coinText) view_.coinText->SetText(std::to_string(Do::Utils::Coin()));
    if (button) button->SetActive(false);
}

void GameController::ButtonGiftCoinWin() {
    ads().ShowVideoReward([this, life = LifeToken()](bool granted) {
        // The video can end after the scene is gone, so the token is tested before any member is
        // touched.
        if (granted && !life.expired()) Grant(view_.coinWinText, view_.btnGiftWin);
    });
}

void GameController::ButtonGiftCoinLose() {
    ads().ShowVideoReward([this, life = LifeToken()](bool granted) {
        // `_gifted` belongs to the controller, so it must come after the token test. Checking it
        // here as well keeps the reward event from being logged without a grant.
        if (!granted || life.expired() || _gifted) return;
        Grant(view_.coinFailText, view_.btnGiftLose);
        Event(ads(), "Ad_Reward_", "MoreCoin_PullUp");
    });
}

void GameController::ButtonClose(bool isActive) {
    if (isActive) {
        // With the clock stopped, the target, the arrows' timers and the reverse wait; the panel
        // still opens because it moves on real time.
        Time::timeScale = 0;
        Minigame::ShowPanel(view_.questPanel);
        ads().HideBanner();
    } else {
        Time::timeScale = 1;
        Minigame::HidePanel(view_.questPanel);
        ads().ShowBanner();
    }
}

void GameController::GoHome(const char* from) {
    // The quit button sits on the pause panel, where the clock is stopped, so it is set running
    // before leaving.
    Time::timeScale = 1;
    _state = State::Finish;
    if (Do::AudioManager* a = sound().get()) {
        a->StopMusic();
        a->StopSound();
    }
    Minigame::LoadScene(loading(), LoadingManager::SCENE_HOME);
    // The next visit from the house shows the start panel again.
    GameManager::IsContinue = false;
    ads().ShowInterstitial(true, nullptr);
    Event(ads(), "Back_Home_", from);
    ads().ShowBanner();
}

void GameController::ButtonQuit() {
    GoHome("QuibHit_InGamePlay");
}

void GameController::ButtonHome() {
    GoHome("QuibHit_EndGameUI");
}

void GameController::ButtonPlay() {
    // Reloads this scene. Lose saves no progress, so after a loss the same level comes back, and
    // IsContinue skips the start panel.
    Minigame::LoadScene(loading(), LoadingManager::SCENE_GAME_CRAZY_ARROW);
    Event(ads(), "Play_", "QuibHit_EndgameUI_");
    ads().ShowBanner();
}

void GameController::ButtonNext() {
    // The same reload as ButtonPlay; the next level comes from the index Win saved, not from
    // anything passed here.
    Minigame::LoadScene(loading(), LoadingManager::SCENE_GAME_CRAZY_ARROW);
    Event(ads(), "Play_", "QuibHit_EndgameUI");
    ads().ShowBanner();
}

}  // namespace CrazyArrow
