/*
 * Runs one round of the lane game: it spawns mice and coins from the pool into lanes, takes the
 * player's strikes, keeps the counts and closes the round. OnLoadData has to come before play,
 * because it reads the strike line and the escape height from the first lane. ButtonStart then
 * sets IsPlaying, which gates the timers here and the movement of the mice. Running mice call back
 * into JumpLine and MouseExit, struck ones into KillMouse, and the fifth escape leads to EndGame.
 * A lane's list and each mouse's lineId must always agree, since strikes and exits go through
 * them.
 */
#include "minigames/whack/game_controller.h"

#include <algorithm>

#include "foundation/audio_manager.h"
#include "foundation/loading_manager.h"
#include "foundation/my_mathf.h"
#include "foundation/my_tween.h"
#include "foundation/strings.h"
#include "foundation/utils.h"
#include "minigames/common/level_notice.h"
#include "minigames/common/panel_motion.h"
#include "minigames/whack/coin.h"
#include "minigames/whack/delay.h"
#include "minigames/whack/line.h"
#include "minigames/whack/mouse.h"
#include "minigames/whack/pool.h"
#include "minigames/whack/score_ui.h"
#include "platform/random.h"
#include "platform/render/canvas.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "services/monetization.h"
#include "simulation/game_manager.h"

namespace Whack {

using namespace platform;
using Do::LoadingManager;
using Do::SoundType;
using Manager::GameManager;

namespace {
void Event(Plugins::Monetization& ads, const std::string& prefix, const std::string& suffix) {
    ads.LogEventWithString(Plugins::EventName(prefix, suffix));
}
// How many delay timers and effect channels the scene's pools hold (they only grow).
size_t TimerCount(const Do::StartedRef<Do::MyTween>& timers) {
    return timers ? timers->steps().size() : 0;
}
size_t SoundChannelCount(const Do::SoundRef& sound) {
    return sound ? sound.get()->listSoundSourcePools.size() : 0;
}
// The state of one lane for the driver: its mice (type, local y, world y) and its coin.
void DescribeLane(Reporter& out, const Line* line) {
    Reporter& mice = out.List("mice");
    for (const Mouse* m : line->mouses)
        mice.Part()
            .Set("type", Mouse::TypeName(m->type))
            .Set("y", m->transform().localPosition.y)
            .Set("x", m->transform().localPosition.x)
            .Set("worldY", WorldY(m->rect))
            .Set("_jump", m->_jump);
    if (line->coin)
        out.Part("coin")
            .Set("type", line->coin->type == Coin::CoinType::C3 ? "C3" : "C1")
            .Set("_jump", line->coin->_jump)
            .Set("worldY", WorldY(line->coin->rect))
            .Set("_targetY", line->coin->_targetY);
    else
        out.Set("coin", nullptr);
}
}  // namespace

void GameController::Describe(Reporter& out) const {
    Reporter& lanes = out.List("lanes");
    for (const Line* l : view_.lines) DescribeLane(lanes.Part(), l);
    auto active = [](const GameObject* o) { return o && o->activeInHierarchy(); };
    out.Set("game", "Whack");
    out.Set("loadData", _loaded);
    out.Set("IsPlaying", IsPlaying);
    out.Set("_score", _score);
    out.Set("_coin", _coin);
    out.Set("_dead", _dead);
    out.Set("_speed", _speed);
    out.Set("_delay", _delay);
    out.Set("_line", _line);
    out.Set("_timeStep", _timeStep);
    out.Set("_timeMouse", _timeMouse);
    out.Set("_timeCoin", _timeCoin);
    out.Set("_isAttack", _isAttack);
    out.Set("_top", _top);
    out.Set("_maxY", _maxY);
    out.Set("randomMouse", randomMouse);
    out.Set("highScore", Do::Utils::WhackHighScore());
    out.Set("startPanel", active(view_.startPanel));
    out.Set("aysPanel", active(view_.aysPanel));
    out.Set("endPanel", active(view_.endPanel));
    out.Set("endTitleText", view_.endTitleText ? view_.endTitleText->text() : "");
    out.Set("endScoreText", view_.endScoreText ? view_.endScoreText->text() : "");
    out.Set("endCoinText", view_.endCoinText ? view_.endCoinText->text() : "");
    out.Set("coinText", view_.coinText ? view_.coinText->text() : "");
    out.Set("characterX", view_.character ? view_.character->transform().position().x : 0.f);
    out.Set("animation", view_.pet ? view_.pet->AnimationName() : "");
    out.Part("pool")
        .Set("mouses", view_.pool ? view_.pool->mouses.size() : 0)
        .Set("coins", view_.pool ? view_.pool->coins.size() : 0)
        .Set("timers", TimerCount(timers()))
        .Set("soundChannels", SoundChannelCount(sound()));
}

void GameController::Start() {
    Register();
    IsPlaying = false;
    // With a loading manager the set-up is handed over as a callback; without one it runs right
    // here, so the scene still gets its strike line and looks.
    if (LoadingManager* lm = loading().get())
        lm->AddCallBackLoadData([this] { OnLoadData(); });
    else
        OnLoadData();
    _timeGame = 1;
}

void GameController::OnDestroy() {
    Teardown();
}

void GameController::OnLoadData() {
    _loaded = true;
    Canvas::LayoutAll();  // marker positions are read below
    _line = -1;
    // Only the pointers are dropped; the mice themselves belong to the pool.
    for (Line* l : view_.lines) l->mouses.clear();
    if (!view_.lines.empty()) {
        // The first lane's marker stands for all lanes. Strikes compare world heights with _top,
        // while mice compare their local y with _maxY, 100 units above the marker: a marker at
        // local y 400 lets mice escape at 500.
        _top = WorldY(view_.lines[0]->top);
        _maxY = view_.lines[0]->top->transform().localPosition.y + 100;
    }
    if (view_.character) _origin = view_.character->transform().position();
    if (view_.scoreUI) {
        view_.scoreUI->ShowDead(_dead);
        view_.scoreUI->ShowScore(_score);
    }
    GameManager* gm = GameManager::Instance();
    bool dead = gm && gm->IsDead();
    // The looks come in pairs, idle then strike: 0 and 1 are the normal pair, 2 and 3 the dead
    // pair. The choice is made once here and holds for the round.
    icon1 = view_.iconSprites[dead ? 2 : 0];
    icon2 = view_.iconSprites[dead ? 3 : 1];
    ShowLook(icon1);
    if (view_.coinText) view_.coinText->SetText(std::to_string(_coin));
    if (Do::AudioManager* a = sound().get()) {
        // At the fastest pace ten strikes a second overlap their sounds: the channels for
        // that are made now rather than during play.
        a->ReserveChannels(kSoundChannels);
        a->Play(Do::MusicType::Whack);
    }
    Event(ads(), "Play_", "Whack");
}

// Rebuilds the skeleton only when its data differs from the one on show. The animation and loop
// flag are set before Initialize, so that the rebuilt skeleton starts with them. With the same
// data it is enough to change track 0. A look without data is ignored and the current one stays.
void GameController::ShowLook(const PetLook& look) {
    if (!view_.pet || !look.data) return;
    if (view_.pet->skeletonDataAsset != look.data) {
        view_.pet->skeletonDataAsset = look.data;
        view_.pet->startingAnimation = look.animation;
        view_.pet->loop = look.loop;
        view_.pet->Initialize(true);
        return;
    }
    view_.pet->state().SetAnimation(0, look.animation, look.loop);
}

void GameController::ButtonStart() {
    // A second press must not spawn another opening mouse or restart the timers.
    if (_started) return;
    _started = true;
    if (view_.startPanel) view_.startPanel->SetActive(false);
    InstanceMouse();
    IsPlaying = true;
    // _timeStep still stands at 0, so the first CoolDown steps the difficulty at once: speed goes
    // from 300 to 305 and the delay from 3 to 2.9. The second mouse still waits the 3 s set here.
    _timeMouse = _delay;
    _timeCoin = 3;
}

// Gathers the lanes other than _line and draws one of them. With four lanes and _line at 2 the
// choice is among 0, 1 and 3; at the start _line is -1, so no lane is left out. With a single lane
// the list can come out empty, and lane 0 is used again.
int GameController::GetLine() {
    std::vector<int> free;
    for (int i = 0; i < static_cast<int>(view_.lines.size()); ++i)
        if (i != _line) free.push_back(i);
    if (free.empty()) return 0;
    return free[static_cast<size_t>(Random::Range(0, static_cast<int>(free.size())))];
}

void GameController::InstanceMouse() {
    if (!view_.pool || view_.lines.empty()) return;
    _line = GetLine();
    Mouse* mouse = view_.pool->GetMouse();
    if (!mouse) return;
    mouse->lineId = _line;
    int t = std::max(0, Do::MyMathf::Random(randomMouse));
    Line* line = view_.lines[static_cast<size_t>(_line)];
    // The parent is set before the position, because the marker's local position only means the
    // spawn point inside this lane.
    mouse->transform().SetParent(&line->rect->transform(), false);
    mouse->transform().SetSiblingIndex(10);
    mouse->transform().localPosition = line->bot->transform().localPosition;
    // Hit pictures follow the running ones in the same order, half a list further on: with six
    // pictures, type 1 runs as picture 1 and is hit as picture 4. An index past the end gives an
    // empty sprite.
    size_t half = view_.mouseSprites.size() / 2;
    Sprite run = static_cast<size_t>(t) < view_.mouseSprites.size()
                     ? view_.mouseSprites[static_cast<size_t>(t)]
                     : Sprite{};
    Sprite hit = static_cast<size_t>(t) + half < view_.mouseSprites.size()
                     ? view_.mouseSprites[static_cast<size_t>(t) + half]
                     : Sprite{};
    // Must come after the position is set: SetInfo records the local y as the spawn height, from
    // which a Blue mouse works out where to jump.
    mouse->SetInfo(static_cast<Mouse::MouseType>(t), run, hit);
    line->mouses.push_back(mouse);
}

// Moves the mouse from one lane's list to the next and updates lineId with it, so that a later
// strike or escape finds it in the right lane. An outer lane has one way to go; the others draw
// left or right. Needs at least two lanes, since lane 0 always moves to lane 1. The caller uses
// the returned direction to make the mouse slide across.
int GameController::JumpLine(Mouse* mouse) {
    Line* from = view_.lines[static_cast<size_t>(mouse->lineId)];
    from->Remove(mouse);
    int last = static_cast<int>(view_.lines.size()) - 1;
    int d;
    if (mouse->lineId == 0)
        d = 1;
    else if (mouse->lineId == last)
        d = -1;
    else
        d = Random::Range(0, 2) == 0 ? -1 : 1;
    int to = mouse->lineId + d;
    Line* line = view_.lines[static_cast<size_t>(to)];
    mouse->transform().SetParent(&line->rect->transform(), false);
    mouse->transform().SetSiblingIndex(10);
    line->mouses.push_back(mouse);
    mouse->lineId = to;
    return d;
}

// The mouse leaves its lane's list before it goes back to the pool; otherwise a strike could still
// hit it there, or hit it after it was reused in another lane. The game ends when _dead goes from
// 4 to 5.
void GameController::MouseExit(Mouse* mouse) {
    sound().Play(SoundType::CartoonLaugh);
    view_.lines[static_cast<size_t>(mouse->lineId)]->Remove(mouse);
    if (view_.pool) view_.pool->BackToPool(mouse->rect);
    _dead += 1;
    if (view_.scoreUI) view_.scoreUI->ShowDead(_dead);
    if (_dead > 4) EndGame();
}

void GameController::ButtonAttackLine(int id) {
    // Presses are dropped while the last strike is still showing, which limits the pace, and when
    // the id names no lane.
    if (_isAttack || id < 0 || id >= static_cast<int>(view_.lines.size())) return;
    Line* line = view_.lines[static_cast<size_t>(id)];
    // Hits and the coin's rise are settled here at once; the look, the character's move and the
    // effect below only show the strike.
    line->AttackLine();
    ShowLook(icon2);
    if (view_.character) {
        Vector3 p = view_.character->transform().position();
        p.x = line->top->transform().position().x;
        view_.character->transform().SetPosition(p);
    }
    if (view_.strikeEffect) {
        view_.strikeEffect->transform().SetPosition(line->top->transform().position());
        view_.strikeEffect->Enable();
    }
    _isAttack = true;
    _timeAttack = 0.1f;
}

// Ends the strike look once its time is up and lets the next press through. It doesn't look at
// IsPlaying, so a strike made just before a pause or the end of the game still returns to the idle
// look.
void GameController::FixedUpdate() {
    if (!_isAttack) return;
    _timeAttack -= Time::fixedDeltaTime;
    if (_timeAttack <= 0) {
        _isAttack = false;
        ShowLook(icon1);
    }
}

void GameController::KillMouse(int score) {
    _score += score;
    if (view_.scoreUI) view_.scoreUI->ShowScore(_score);
}

// Only lanes without a coin are drawn from, so a lane holds one at most. When all are taken
// nothing is spawned and CoolDown tries again 3 s later.
void GameController::InstanceCoin() {
    if (!view_.pool) return;
    std::vector<int> free;
    for (int i = 0; i < static_cast<int>(view_.lines.size()); ++i)
        if (!view_.lines[static_cast<size_t>(i)]->coin) free.push_back(i);
    if (free.empty()) return;
    int i = free[static_cast<size_t>(Random::Range(0, static_cast<int>(free.size())))];
    Coin* coin = view_.pool->GetCoin();
    if (!coin) return;
    Line* line = view_.lines[static_cast<size_t>(i)];
    coin->lineId = i;
    // Marks the lane as taken and lets AttackLine find the coin; CollectCoin clears it again.
    line->coin = coin;
    // The upper end is left out, so r runs from 0 to 99 and 30 of the 100 values give a C3.
    int r = Random::Range(0, 100);
    Coin::CoinType type = r < 30 ? Coin::CoinType::C3 : Coin::CoinType::C1;
    coin->transform().SetParent(&line->rect->transform(), false);
    coin->transform().SetSiblingIndex(1);
    coin->transform().localPosition = line->bot->transform().localPosition;
    size_t t = static_cast<size_t>(type);
    coin->SetInfo(type, t < view_.coinSprites.size() ? view_.coinSprites[t] : Sprite{});
    if (Image* star = line->star) {
        // A fade still running from an earlier coin is stopped first, or two tweens would write
        // the same alpha. The new one is tied to the star so that a later Kill can find it.
        Tweens::Kill(*star);
        star->color = Color(1, 1, 1, 0);
        Tweens::To([star] { return star->color.a; }, [star](float a) { star->color.a = a; }, 1.f,
                   0.3f)
            .SetTarget(*star);
    }
}

// Adds to the round's count, which EndGame later pays out. Clearing the lane's coin makes the lane
// free for InstanceCoin. The star's tween is killed before its alpha is zeroed, or a running fade
// would light it again. An id outside the lanes still counts the coins.
void GameController::CollectCoin(int coin, int id) {
    _coin += coin;
    if (view_.coinText) view_.coinText->SetText(std::to_string(_coin));
    if (id >= 0 && id < static_cast<int>(view_.lines.size())) {
        Line* line = view_.lines[static_cast<size_t>(id)];
        line->coin = nullptr;
        if (line->star) {
            Tweens::Kill(*line->star);
            line->star->color.a = 0;
        }
    }
    sound().Play(SoundType::MouseHit);
}

// Adds 5 to Feeling for about every second of play. The timer restarts at 1 without carrying the
// remainder over, so one long frame pays once.
void GameController::Update() {
    if (!IsPlaying) return;
    _timeGame -= Time::deltaTime;
    if (_timeGame <= 0) {
        _timeGame = 1;
        if (auto* gm = GameManager::Instance()) gm->Addition(Manager::StateType::Feeling, 5);
    }
}

void GameController::LateUpdate() {
    if (IsPlaying) CoolDown();
}

// The difficulty step comes before the spawns, so a mouse spawned in the same frame already starts
// the shorter wait. Each timer restarts from its full value, so even a very long frame brings at
// most one mouse and one coin.
void GameController::CoolDown() {
    float dt = Time::deltaTime;
    _timeStep -= dt;
    if (_timeStep <= 0) {
        _timeStep = _step;
        StepDifficulty();
    }
    _timeMouse -= dt;
    _timeCoin -= dt;
    if (_timeCoin <= 0) {
        _timeCoin = 3;
        InstanceCoin();
    }
    if (_timeMouse <= 0) {
        _timeMouse = _delay;
        InstanceMouse();
    }
}

// The delay is tested before it is cut, so the last cut can land below 0.2. Speed has no upper
// limit here. The weights grow by 1, 2 and 3 a step: 200, 30, 5 become 210, 50, 35 after ten
// steps, which raises the share of the rarer kinds.
void GameController::StepDifficulty() {
    if (_delay > 0.2f) _delay -= 0.1f;
    _speed += 5;
    for (size_t i = 0; i < randomMouse.size(); ++i) randomMouse[i] += static_cast<int>(i) + 1;
}

// Reached by the fifth escape or by the player's choice to leave. Only the first call gets past
// _ended, so the coins are paid once.
void GameController::EndGame() {
    if (_ended) return;
    _ended = true;
    Event(ads(), "Lose_", "Whack");
    IsPlaying = false;
    // Compared before the new best is stored, as the test would fail afterwards. An equal score
    // doesn't count as a record.
    bool best = Do::Utils::WhackHighScore() < _score;
    if (view_.endTitleText)
        view_.endTitleText->SetText(Do::Strings::Get(best ? "whack.high_score" : "whack.score"));
    if (best) Do::Utils::SetWhackHighScore(_score);
    if (view_.endScoreText) view_.endScoreText->SetText(std::to_string(_score));
    if (view_.endCoinText) view_.endCoinText->SetText(std::to_string(_coin));
    Do::Utils::SetCoin(Do::Utils::Coin() + _coin);
    Minigame::ShowPanel(view_.endPanel);
    sound().StopMusic();
    sound().Play(SoundType::Lose);
    ads().ShowInterstitial(false, nullptr);
    ads().HideBanner();
    // Called last, so the listener finds the panel shown, the best score stored and the coins
    // paid.
    if (onGameOver) onGameOver(best);
}

void GameController::ButtonX() {
    if (!IsPlaying) return;
    // Clearing this flag is the whole pause: mice, spawn timers and the Feeling timer all check
    // it.
    IsPlaying = false;
    Minigame::ShowPanel(view_.aysPanel);
    ads().HideBanner();
}

// Leaving goes through EndGame, so the round's coins and a new best score are kept.
void GameController::ButtonYes() {
    Minigame::HidePanel(view_.aysPanel);
    EndGame();
    Event(ads(), "Back_Home_", "Whack_InGamePlay");
}

void GameController::ButtonNo() {
    // Once the game has ended, a late answer must not set it playing again behind the game-over
    // panel.
    if (_ended) return;
    Minigame::HidePanel(view_.aysPanel);
    IsPlaying = true;
    ads().ShowBanner();
}

// No field is reset here; a new round relies on the scene load bringing a fresh controller, with
// _started and _ended false.
void GameController::ButtonReplay() {
    Minigame::LoadScene(loading(), LoadingManager::SCENE_GAME_WHACK);
    sound().StopAll();
    Event(ads(), "Play_", "Whack_EndgameUI");
    ads().ShowBanner();
}

void GameController::ButtonHome() {
    Minigame::LoadScene(loading(), LoadingManager::SCENE_HOME);
    sound().StopAll();
    Event(ads(), "Back_Home", "_Whack_EndGameUI");
    ads().ShowInterstitial(true, nullptr);
    ads().ShowBanner();
}

// The same way home as ButtonHome, but without the event and without asking for the banner.
void GameController::ButtonBackStart() {
    Minigame::LoadScene(loading(), LoadingManager::SCENE_HOME);
    sound().StopAll();
    ads().ShowInterstitial(true, nullptr);
}

}  // namespace Whack
