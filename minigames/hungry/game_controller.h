// The Hungry game: each level sets chickens on the farm field, and the player joins them all
// in one stroke of the finger (a closed level ends back on the first chicken). A stroke that
// lifts too early fails and starts again. The hint shows the path: three animated rounds at
// the start of each level, again for a rewarded video. When every chicken is joined they jump
// onto Quib's food, the food flies to him, he chews, the level pays 10 coins and the next one
// is saved. After the last level the last level repeats.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "minigames/hungry/level_data.h"
#include "platform/audio/audio_clip.h"
#include "platform/math.h"
#include "platform/render/texture.h"
#include "platform/report.h"
#include "platform/routine.h"
#include "platform/tween.h"
#include "services/wired.h"

namespace platform {
class AudioSource;
class Camera;
class GameObject;
class ParticleSystem;
class SkeletonAnimation;
class Text;
}  // namespace platform

namespace Minigame {
class Celebration;
class LevelNotice;
}  // namespace Minigame

namespace Hungry {

class Chicken;
class Line;

// The widgets, the camera and the pictures the game's builder makes for its controller.
struct HungryView {
    platform::Camera* mainCamera = nullptr;
    int mask = 0;  // layers of the chickens' colliders
    platform::Sprite unSelected, selected;
    platform::GameObject* food = nullptr;
    platform::SkeletonAnimation* anim = nullptr;
    platform::GameObject* target = nullptr;
    platform::ParticleSystem* trail = nullptr;
    // The ring under chicken 0 of a closed level (the stroke comes back to it).
    platform::GameObject* startMark = nullptr;
    // The tip under the level: how this level is finished.
    platform::Text* tipText = nullptr;
    platform::Transform* field = nullptr;  // the farm picture: it shakes at a failed stroke
    // The peep of a chick joining the stroke.
    platform::AudioSource* audioSource = nullptr;
    platform::AudioClipPtr peep;
    Minigame::Celebration* par = nullptr;
    platform::GameObject* yn = nullptr;
    platform::GameObject* win = nullptr;
    platform::Text* levelText = nullptr;
    platform::Text* coinText = nullptr;
    platform::Text* winCoinText = nullptr;
    Minigame::LevelNotice* levelNotice = nullptr;  // when no level can be played
};

class GameController : public platform::Behaviour,
                       public platform::Describable,
                       public Plugins::Wired {
  public:
    // Quib's looks (the house skeleton's animations).
    static constexpr const char* kIdle = "idle";
    static constexpr const char* kWaitFood = "idle-dua-thuc-an";  // leans to the food
    static constexpr const char* kChew = "nhai-thuc-an";
    // Coins a won level pays.
    static constexpr int kWinCoins = 10;

    // The level list (a text resource) and its name in messages.
    std::string levelFile = "levels/Hungry.json";
    std::string levelFileName = "Hungry.json";

    // Make a new segment or chicken under the given parent (the templates).
    std::function<Line*(platform::GameObject* parent)> lineTemplate;
    std::function<Chicken*(platform::GameObject* parent)> chickenTemplate;
    DataLevel data;

    std::vector<Line*> _lines;
    std::vector<Chicken*> _chickens;
    std::vector<Chicken*> _total;
    std::vector<Chicken*> _exists;
    std::vector<Chicken*> _selects;
    Chicken* _select = nullptr;
    bool _pointing = false;
    bool _over = false;
    int _tries = 0;  // strokes that ended early ("Try again")
    platform::Tween _fieldShake;
    int _max = 0;
    int _level = 0;
    platform::Vector2 _origin;
    platform::Vector2 _foodOrigin;

    // The hint: none, or made (its handle is empty until the routine runs).
    std::optional<platform::RoutineHandle> _routine;

    // Takes the widgets its builder made, once, as the scene is built.
    void SetView(HungryView view) { view_ = std::move(view); }
    // The widgets (the tests read what they show).
    const HungryView& view() const { return view_; }

    void Start() override;
    // The driver's view of the game: its fields, the chickens, the panels, the pools.
    void Describe(platform::Reporter& out) const override;
    void Update() override;

    // Loads the saved level (the last one past the end; the nearest earlier playable one
    // when it is faulty) and starts its hint.
    void LoadLevel();
    // The hint: three animated rounds along the path, then the whole path until a touch.
    platform::Routine AnimHint();
    // The first hidden chicken or segment, or a new one.
    Chicken* GetChicken();
    Line* GetLine();
    // Makes the chickens and segments the largest level needs now, so none is made in play.
    void Prewarm(int chickens, int lines);
    // A touch at world point `p`: joins the chicken there when the stroke rule allows.
    void CheckPoint(platform::Vector2 p);
    // Every chicken joined: the chickens' jump, the food's flight, Quib's meal, the panel.
    void GameComplete();

    void ButtonHint();
    void ButtonBack(bool isActive);
    void ButtonAccept();
    void ButtonNext();
    // The way home from the win panel.
    void ButtonHome();

    // The level being played (after LoadLevel).
    const Level& level() const { return _play; }
    // Whether the level is played closed.
    bool ClosePath() const { return _play.ClosePath; }
    // Whether the hint routine runs now.
    bool HintRunning() const;
    // Whether the first level load ran.
    bool loaded() const { return _loaded; }
    // A chicken's centre in reference canvas units (1080 x 1920, top-left origin).
    platform::Vector2 ReferencePoint(const Chicken* c) const;

  private:
    HungryView view_;
    // Reads the level list once; false when the file cannot be read at all.
    bool ReadLevels();
    // The finger's world point now.
    platform::Vector2 FingerPoint() const;
    // Hides every segment.
    void HideLines();
    // A failed stroke: the joined chickens pulse and the stroke starts again.
    void ResetStroke();
    // A stroke let go before the last chick: the field shakes and "Try again" shows.
    void TryAgain();
    // The food has reached Quib: he chews, then the panel.
    void FoodEaten();
    void ShowWin();
    void StopHint();
    void SetAnimation(const char* name, bool loop);
    void PlayPeep();
    // Calls `fn` after `seconds` of game time while this controller lives.
    void After(float seconds, std::function<void()> fn);

    Level _play;
    bool _loaded = false;
    bool _read = false;
    int _landed = 0;
};

}  // namespace Hungry
