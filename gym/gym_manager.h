// GymManager: the controller of the "Gym" scene, where Quib trains strength.
//
// Three rooms, each behind the white-out: the hub (the gym bar with its level name, the
// practice counter and refill timer, coins, practice, show, refill and home), the practice
// room (the player's taps lift Quib through reps while the practice's energy lasts; the force
// and energy bars, the rep counter, the hint hand) and the show (Quib poses for the judges,
// their frame slides in, the coins are claimed).
//
// The training values that outlive the scene (gym value and level, practices left, strength)
// belong to GameManager; this controller shows them and calls what changes them. Ads and
// analytics go through the monetization facade, with its fallbacks when no service runs.
// Every object and button of the scene is configured by the scene builder.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/callback.h"
#include "foundation/singleton.h"
#include "platform/math.h"
#include "platform/render/texture.h"
#include "platform/report.h"
#include "platform/tween.h"
#include "services/wired.h"

namespace platform {
class Image;
class Text;
class RectTransform;
}  // namespace platform
namespace Do {
class DateTimeCountdown;
}

namespace Gym {

class Character;
class ClickParticle;

// The widgets, Quib and the pictures the gym's builder makes for its controller.
struct GymView {
    Character* character = nullptr;
    platform::Image* gymSlider = nullptr;     // gym value / 100, coloured by gym level
    platform::Image* forceSlider = nullptr;   // _currentPractice / 100
    platform::Image* energySlider = nullptr;  // _energy / _energyMax
    std::vector<platform::Color> gymColors;   // by gym level 0..3
    platform::Text* gymText = nullptr;        // the gym level name
    platform::Text* practiceText = nullptr;   // "3/5"
    platform::Text* practiceTimeText = nullptr;
    platform::GameObject* gym = nullptr;     // the hub's controls
    platform::GameObject* middle = nullptr;  // hub content hidden in the show
    platform::GameObject* top = nullptr;     // top bar; its first child is the coin icon
    platform::GameObject* practice = nullptr;
    platform::GameObject* show = nullptr;
    platform::Image* bg = nullptr;
    std::vector<platform::Sprite> bgIcons;  // by room
    platform::Text* coinText = nullptr;
    platform::Text* repText = nullptr;
    Do::DateTimeCountdown* outOfEnergy = nullptr;
    platform::GameObject* confirm = nullptr;
    platform::GameObject* btnPractice = nullptr;
    platform::GameObject* btnShow = nullptr;
    platform::GameObject* handPractice = nullptr;
    ClickParticle* clickParticle = nullptr;
    platform::GameObject* practiceComplete = nullptr;
    platform::GameObject* btnX2 = nullptr;
    platform::RectTransform* fxCoin = nullptr;
    platform::RectTransform* fxPower = nullptr;
    platform::Text* completeRepText = nullptr;
    platform::Text* completeCoinText = nullptr;
    platform::Text* completeLevelText = nullptr;
    std::vector<platform::Text*> scoreTexts;  // one per judge
    std::vector<platform::GameObject*> judgeSad;  // a judge's disappointed face, one per judge
    platform::Image* levelSlider = nullptr;
    platform::GameObject* levelUp = nullptr;
    platform::RectTransform* showLeft = nullptr;
    platform::RectTransform* showBot = nullptr;
    platform::RectTransform* showRight = nullptr;
    platform::RectTransform* showTop = nullptr;
    platform::GameObject* btnDone = nullptr;
    platform::GameObject* btnContinue = nullptr;
    platform::GameObject* btnRefill = nullptr;
    platform::GameObject* showReward = nullptr;
    platform::GameObject* btnRewardX2 = nullptr;
    platform::Text* rewardScoreText = nullptr;
    platform::Text* rewardGiftText = nullptr;
};

class GymManager : public Do::SingletonLate<GymManager>,
                   public platform::Describable,
                   public Plugins::Wired {
  public:
    enum class Room { Gym = 0, Practice = 1, Show = 2 };

    // ------------------------------------------------------------ the scene's widgets
    // Takes the widgets its builder made, once, as the scene is built.
    void SetView(GymView view) { view_ = std::move(view); }
    // What the widgets show (the driver and the tests read them).
    const GymView& view() const { return view_; }

    // ------------------------------------------------------------ the hub
    // Called when loading is over: listeners, the hub look, the coin counter.
    void Initialize();
    // The gym value listener: `value` is the gym value / 100.
    void Gym(float value);
    // The practice listener: "3/5" and the refill time ("" when all five are there).
    void Practice(const std::string& practiceCount, const std::string& practiceTime);
    void ButtonBackHome();
    void ButtonRefillEnergy();
    void ButtonRefillEnergyPopup();
    void ButtonCloseRefillPopup();

    // ------------------------------------------------------------ training
    // One tap at a world point (the tap input calls it on a press and while held).
    void Pointer(platform::Vector2 point);
    // The release: the game's time scale back to 1.
    void PointerUp();
    void Update() override;

    // ------------------------------------------------------------ practice and its reward
    // true: the hub's practice button; false: the practice room's back button.
    void ButtonPractice(bool active);
    // Shows or hides the end-practice question.
    void Confirm(bool isActive);
    void ButtonConfirm();
    void PracticeComplete();
    void ButtonRewardX2();
    void ButtonCloseComplete();

    // ------------------------------------------------------------ the show
    void ButtonShow();
    void ButtonSwitchShow();
    void ButtonDone();
    void ButtonContinue();
    void ButtonShowRewardX2();
    void ButtonShowClaim();

    // The gym level names by level 0..3.
    static std::string LevelName(int level);
    // The show reward for a judges' total: max(1, total / judges) x 10 coins.
    static int ShowCoins(int score, int judges);

    // ------------------------------------------------------------ state (read by the driver)
    Room room() const { return _room; }
    // Whether Quib stands in a pose and a tap on the stage is the next one.
    bool isShowingDone() const { return _isShowingDone; }
    void OnDestroy() override;
    // The driver's view of the gym (gym/gym_report.cpp).
    void Describe(platform::Reporter& out) const override;

  protected:
    void Register() override;

  private:
    GymView view_;
    // One judge's score for the gym value.
    int GetScore(float gymPoint);
    // Changes room: its panel shown by the caller, the background and the frame stamp.
    void SetRoom(Room room);
    // The practice room opens (behind the white-out) and its energy starts (once clear).
    void EnterPractice();
    void StartEnergy();
    // Back to the hub from the practice room.
    void LeavePractice();
    // The result panel of the practice just ended.
    void ShowResult();
    // The level text, badge and bar of the result panel from the strength now; the badge
    // shows on a level-up and (with `hideBadge`) hides otherwise.
    void ShowStrength(bool hideBadge);
    // The double reward of the result panel, once granted.
    void GrantPracticeX2();
    // The rep that just ended.
    void EndRep();
    // The show room opens / the hub comes back with the show's coins.
    void EnterShow();
    // The judges' frame has come in: a judge who gave 0 looks disappointed, and Quib shrugs.
    void JudgesReact();
    void Claim();
    // The training loop's energy, force climb and force fall for this frame.
    void TrainingStep(float dt);
    // Whether the practice room's loop runs now.
    bool TrainingRuns() const;
    // Sets a text if it exists.
    static void SetText(platform::Text* t, const std::string& s);
    // `fn` wrapped so that it does nothing once this controller is gone (answers of the ad
    // service may come after the scene has changed).
    template <class F>
    auto WhileAlive(F fn) {
        return [alive = LifeToken(), fn = std::move(fn)](auto&&... args) {
            if (!alive.expired()) fn(std::forward<decltype(args)>(args)...);
        };
    }

    Room _room = Room::Gym;
    int _gymLevel = -1;
    float _practice = 0;
    float _currentPractice = 0;
    float _energy = 0;
    float _energyMax = 0;
    int _rep = 0;
    int _strength = 0;
    int _score = 0;
    int _coin = 0;
    bool _point = false;
    bool _isShowingDone = false;
    int _shrugs = 0;
    platform::Vector2 _coinTarget;
    platform::Tween _gymTween;
    platform::Tween _forceTween;
    Do::Callback<> _practiceComplete;
    platform::Vector2 _left, _right, _top, _bot;
    bool _leaving = false;  // the white-out back to the hub has started
    long _roomFrame = -1;   // the frame of the last room change: taps in it do nothing
    // For the driver: practices ended, taps reaching Pointer, and those it took.
    int _completions = 0;
    int _pointerCalls = 0;
    int _taps = 0;
};

}  // namespace Gym
