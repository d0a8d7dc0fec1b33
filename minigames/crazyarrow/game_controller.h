// The CrazyArrow game: a target spins; the player throws the level's arrows one at a time
// from below, and each must stick in the rim without touching a stuck arrow or a trap. When
// all stick the target spins back, slows down and the level is won; the first touch loses
// it. Each stuck arrow pays a coin (ten with a rewarded video). Levels come from the text
// resources "CrazyArrow/1", "CrazyArrow/2", ...; the level reached is saved.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/singleton.h"
#include "minigames/crazyarrow/level_data.h"
#include "platform/audio/audio_clip.h"
#include "platform/math.h"
#include "platform/render/texture.h"
#include "platform/report.h"
#include "platform/tween.h"
#include "services/wired.h"

namespace platform {
class AudioSource;
class Camera;
class GameObject;
class Image;
class Text;
}  // namespace platform

namespace Minigame {
class LevelNotice;
}

namespace CrazyArrow {

class Arrow;

// The widgets, the camera, the target and the sounds the game's builder makes for its
// controller.
struct CrazyArrowView {
    platform::Camera* mainCamera = nullptr;
    platform::GameObject* target = nullptr;
    platform::Text* levelText = nullptr;
    platform::Image* icon = nullptr;  // the first arrow-count icon
    platform::Sprite on;              // icon of a used arrow
    platform::Text* coinText = nullptr;
    platform::Text* coinWinText = nullptr;
    platform::Text* coinFailText = nullptr;
    platform::GameObject* btnGiftWin = nullptr;
    platform::GameObject* btnGiftLose = nullptr;
    platform::GameObject* startPanel = nullptr;
    platform::GameObject* questPanel = nullptr;
    platform::GameObject* failPanel = nullptr;
    platform::GameObject* winPanel = nullptr;
    platform::AudioSource* audioSource = nullptr;
    std::vector<platform::AudioClipPtr> audioClips;  // thrown, arrived
    Minigame::LevelNotice* levelNotice = nullptr;    // when no level can be played
};

class GameController : public Do::SingletonLate<GameController>,
                       public platform::Describable,
                       public Plugins::Wired {
  public:
    enum class State { Playing = 0, Fail = 1, Reverse = 2, Finish = 3 };
    // The state's name ("Playing", ...).
    static const char* StateName(State state);

    static constexpr const char* key = "12_CrazyArrow";
    // Where the level files are: this + number ("levels/CrazyArrow/1" is "CrazyArrow/1").
    std::string levelPath = "levels/CrazyArrow/";

    // Make a new arrow or trap under the given parent (the templates).
    std::function<Arrow*(platform::GameObject* parent)> arrow;
    std::function<platform::GameObject*(platform::GameObject* parent)> trap;
    // Makes a copy of the arrow-count icon under its parent.
    std::function<platform::Image*()> iconCopy;
    // Called when the win panel shows (the confetti) and when an arrow fails (Quib's look).
    std::function<void()> onWin, onLose;

    std::vector<Arrow*> _arrows;           // not yet thrown, in order
    std::vector<platform::Image*> _icons;  // one per arrow
    State _state = State::Finish;
    float _speed = 0;
    float _target = 0;  // world y of the target's centre
    int _score = 0;
    int level = 0;  // 0-based
    platform::Vector2 origin{0, -2};
    platform::Tween _tween;  // the running shake
    LevelData data;          // the level being played
    float _angle = 0;        // the target's turn, degrees (counter-clockwise)

    // Takes the widgets its builder made, once, as the scene is built.
    void SetView(CrazyArrowView view) { view_ = std::move(view); }
    // The widgets (the tests read what they show).
    const CrazyArrowView& view() const { return view_; }

    void Start() override;
    void OnDestroy() override;
    // The driver's view of the game: its fields, the traps and stuck arrows, the panels.
    void Describe(platform::Reporter& out) const override;
    void Update() override;

    // The scene's data-load pass: the level, its arrows and traps, the start panel.
    void OnLoadData();

    void ButtonStart();
    void Fire();
    void ButtonGiftCoinWin();
    void ButtonGiftCoinLose();
    void ButtonClose(bool isActive);
    void ButtonQuit();
    void ButtonPlay();
    void ButtonNext();
    // The way home from the win and fail panels.
    void ButtonHome();
    // An arrow touched something.
    void Fail();
    void Win();
    void Lose();
    void Shake(float shake, float time, int count);

    // Whether the data-load pass ran.
    bool loaded() const { return _loaded; }
    // The number of level files under `levelPath` (counted once per folder).
    int LevelCount() const;

  private:
    CrazyArrowView view_;
    // Back to the house (from the pause or an end panel; `from` names it in the event).
    void GoHome(const char* from);
    // Loads the level to play (the saved one, or the nearest earlier playable one) into
    // `data` and `level`; false when none can be played.
    bool LoadLevel();
    // An arrow has arrived (after any Fail of that arrow).
    void Arrived(Arrow* a);
    // The gift's grant: ten times the score shown, nine more paid.
    void Grant(platform::Text* text, platform::GameObject* button);
    void Vibrate(long ms);
    void PlayClip(size_t i);
    bool _loaded = false;
    bool _gifted = false;
};

}  // namespace CrazyArrow
