// The Whack game: mice run up four lanes, the player strikes a lane and Quib hits every
// mouse at its top. Five escaped mice end the game. Coins in the lanes rise one step per
// strike and are collected by the sixth. The game speeds up every five seconds, pays the
// collected coins, keeps a best score and cheers Quib up while it is played.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/singleton.h"
#include "platform/math.h"
#include "platform/render/texture.h"
#include "platform/report.h"
#include "services/wired.h"

namespace platform {
class GameObject;
class RectTransform;
class SkeletonData;
class SkeletonGraphic;
class Text;
}  // namespace platform

namespace Whack {

class Coin;
class Delay;
class Line;
class Mouse;
class Pool;
class ScoreUI;

// One look of Quib: a skeleton and the animation it shows.
struct PetLook {
    std::shared_ptr<const platform::SkeletonData> data;
    std::string animation;
    bool loop = true;
};

// The widgets, the pools and the pictures the game's builder makes for its controller.
struct WhackView {
    platform::Text* coinText = nullptr;
    platform::GameObject* startPanel = nullptr;
    std::vector<Line*> lines;
    Pool* pool = nullptr;
    platform::RectTransform* character = nullptr;
    platform::SkeletonGraphic* pet = nullptr;  // Quib, on `character`
    // Normal idle, normal strike, dead-look idle, dead-look strike.
    std::array<PetLook, 4> iconSprites;
    // Running pictures by MouseType, then hit pictures by MouseType.
    std::vector<platform::Sprite> mouseSprites;
    std::vector<platform::Sprite> coinSprites;  // C1, C3
    ScoreUI* scoreUI = nullptr;
    platform::GameObject* aysPanel = nullptr;
    platform::GameObject* endPanel = nullptr;
    platform::Text* endTitleText = nullptr;
    platform::Text* endScoreText = nullptr;
    platform::Text* endCoinText = nullptr;
    // The bonk at the struck hole (looks only; may be null).
    Delay* strikeEffect = nullptr;
};

class GameController : public Do::SingletonLate<GameController>,
                       public platform::Describable,
                       public Plugins::Wired {
  public:
    using PetLook = Whack::PetLook;

    // Effect channels the busiest play needs at once.
    static constexpr int kSoundChannels = 16;

    bool IsPlaying = false;
    PetLook icon1, icon2;  // idle and strike looks in use
    // Called when the game-over panel shows, with whether the best score was beaten.
    std::function<void(bool highScore)> onGameOver;

    std::vector<int> randomMouse{200, 30, 5};
    int _coin = 0;
    int _line = -1;
    int _dead = 0;
    int _score = 0;
    float _speed = 300;
    float _delay = 3;
    float _step = 5;
    float _timeMouse = 0, _timeStep = 0, _timeCoin = 0;
    float _top = 0;
    float _maxY = 0;
    platform::Vector3 _origin;
    float _timeGame = 1;
    bool _isAttack = false;
    float _timeAttack = 0;

    float Speed() const { return _speed; }
    float MaxY() const { return _maxY; }
    float Top() const { return _top; }

    // Takes the widgets its builder made, once, as the scene is built.
    void SetView(WhackView view) { view_ = std::move(view); }
    // The widgets (the pieces of the game and the tests reach the lanes and the pool here).
    const WhackView& view() const { return view_; }

    void Start() override;
    void OnDestroy() override;
    // The driver's view of the game: its fields, the lanes, the panels, the pools.
    void Describe(platform::Reporter& out) const override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    // The scene's data-load pass: lanes, strike line, lives, Quib's look, music.
    void OnLoadData();

    void ButtonStart();
    void ButtonBackStart();
    void ButtonAttackLine(int id);
    void ButtonX();
    void ButtonYes();
    void ButtonNo();
    void ButtonReplay();
    void ButtonHome();

    // Spawns a mouse of a weighted type in a lane other than the last one's.
    void InstanceMouse();
    // Moves a Blue mouse to a neighbour lane; returns -1 (left) or +1 (right).
    int JumpLine(Mouse* mouse);
    // Puts a coin in a random lane without one.
    void InstanceCoin();
    // A lane other than the last mouse's, drawn uniformly.
    int GetLine();
    void KillMouse(int score);
    // The difficulty step and the spawn timers, after every frame's updates.
    void CoolDown();
    // One step of difficulty: a shorter spawn delay (down to about 0.1 s), faster mice and
    // heavier weights for the rarer kinds.
    void StepDifficulty();
    void MouseExit(Mouse* mouse);
    void CollectCoin(int coin, int id);
    void EndGame();

  private:
    WhackView view_;
    // Shows one of Quib's looks.
    void ShowLook(const PetLook& look);
    bool _loaded = false;   // the data-load pass ran
    bool _started = false;  // the start button was pressed
    bool _ended = false;    // the game-over panel was shown
};

}  // namespace Whack
