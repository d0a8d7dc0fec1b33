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
using Do::AudioManager;
using Do::LoadingManager;
using Do::SoundType;
using Manager::GameManager;

namespace {
void StopAllAudio() {
    if (auto* a = AudioManager::Instance()) a->StopAll();
}
void Event(const std::string& prefix, const std::string& suffix) {
    Plugins::LogEventWithString(Plugins::EventName(prefix, suffix));
}
// How many delay timers and effect channels the scene's pools hold (they only grow).
size_t TimerCount() {
    return Do::MyTween::Instance() ? Do::MyTween::Instance()->steps().size() : 0;
}
size_t SoundChannelCount() {
    return AudioManager::Instance() ? AudioManager::Instance()->listSoundSourcePools.size() : 0;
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
    for (const Line* l : lines) DescribeLane(lanes.Part(), l);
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
    out.Set("startPanel", active(startPanel));
    out.Set("aysPanel", active(aysPanel));
    out.Set("endPanel", active(endPanel));
    out.Set("endTitleText", endTitleText ? endTitleText->text() : "");
    out.Set("endScoreText", endScoreText ? endScoreText->text() : "");
    out.Set("endCoinText", endCoinText ? endCoinText->text() : "");
    out.Set("coinText", coinText ? coinText->text() : "");
    out.Set("characterX", character ? character->transform().position().x : 0.f);
    out.Set("animation", pet ? pet->AnimationName() : "");
    out.Part("pool")
        .Set("mouses", pool ? pool->mouses.size() : 0)
        .Set("coins", pool ? pool->coins.size() : 0)
        .Set("timers", TimerCount())
        .Set("soundChannels", SoundChannelCount());
}

void GameController::Start() {
    Register();
    IsPlaying = false;
    if (auto* lm = LoadingManager::Instance())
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
    for (Line* l : lines) l->mouses.clear();
    if (!lines.empty()) {
        _top = WorldY(lines[0]->top);
        _maxY = lines[0]->top->transform().localPosition.y + 100;
    }
    if (character) _origin = character->transform().position();
    if (scoreUI) {
        scoreUI->ShowDead(_dead);
        scoreUI->ShowScore(_score);
    }
    GameManager* gm = GameManager::Instance();
    bool dead = gm && gm->IsDead();
    icon1 = iconSprites[dead ? 2 : 0];
    icon2 = iconSprites[dead ? 3 : 1];
    ShowLook(icon1);
    if (coinText) coinText->SetText(std::to_string(_coin));
    if (auto* a = AudioManager::Instance()) {
        // At the fastest pace ten strikes a second overlap their sounds: the channels for
        // that are made now rather than during play.
        a->ReserveChannels(kSoundChannels);
        a->Play(Do::MusicType::Whack);
    }
    Event("Play_", "Whack");
}

void GameController::ShowLook(const PetLook& look) {
    if (!pet || !look.data) return;
    if (pet->skeletonDataAsset != look.data) {
        pet->skeletonDataAsset = look.data;
        pet->startingAnimation = look.animation;
        pet->loop = look.loop;
        pet->Initialize(true);
        return;
    }
    pet->state().SetAnimation(0, look.animation, look.loop);
}

void GameController::ButtonStart() {
    if (_started) return;
    _started = true;
    if (startPanel) startPanel->SetActive(false);
    InstanceMouse();
    IsPlaying = true;
    _timeMouse = _delay;
    _timeCoin = 3;
}

int GameController::GetLine() {
    std::vector<int> free;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        if (i != _line) free.push_back(i);
    if (free.empty()) return 0;
    return free[static_cast<size_t>(Random::Range(0, static_cast<int>(free.size())))];
}

void GameController::InstanceMouse() {
    if (!pool || lines.empty()) return;
    _line = GetLine();
    Mouse* mouse = pool->GetMouse();
    if (!mouse) return;
    mouse->lineId = _line;
    int t = std::max(0, Do::MyMathf::Random(randomMouse));
    Line* line = lines[static_cast<size_t>(_line)];
    mouse->transform().SetParent(&line->rect->transform(), false);
    mouse->transform().SetSiblingIndex(10);
    mouse->transform().localPosition = line->bot->transform().localPosition;
    size_t half = mouseSprites.size() / 2;
    Sprite run = static_cast<size_t>(t) < mouseSprites.size() ? mouseSprites[static_cast<size_t>(t)]
                                                              : Sprite{};
    Sprite hit = static_cast<size_t>(t) + half < mouseSprites.size()
                     ? mouseSprites[static_cast<size_t>(t) + half]
                     : Sprite{};
    mouse->SetInfo(static_cast<Mouse::MouseType>(t), run, hit);
    line->mouses.push_back(mouse);
}

int GameController::JumpLine(Mouse* mouse) {
    Line* from = lines[static_cast<size_t>(mouse->lineId)];
    from->Remove(mouse);
    int last = static_cast<int>(lines.size()) - 1;
    int d;
    if (mouse->lineId == 0)
        d = 1;
    else if (mouse->lineId == last)
        d = -1;
    else
        d = Random::Range(0, 2) == 0 ? -1 : 1;
    int to = mouse->lineId + d;
    Line* line = lines[static_cast<size_t>(to)];
    mouse->transform().SetParent(&line->rect->transform(), false);
    mouse->transform().SetSiblingIndex(10);
    line->mouses.push_back(mouse);
    mouse->lineId = to;
    return d;
}

void GameController::MouseExit(Mouse* mouse) {
    Do::AudioManager::PlayEffect(SoundType::CartoonLaugh);
    lines[static_cast<size_t>(mouse->lineId)]->Remove(mouse);
    if (pool) pool->BackToPool(mouse->rect);
    _dead += 1;
    if (scoreUI) scoreUI->ShowDead(_dead);
    if (_dead > 4) EndGame();
}

void GameController::ButtonAttackLine(int id) {
    if (_isAttack || id < 0 || id >= static_cast<int>(lines.size())) return;
    Line* line = lines[static_cast<size_t>(id)];
    line->AttackLine();
    ShowLook(icon2);
    if (character) {
        Vector3 p = character->transform().position();
        p.x = line->top->transform().position().x;
        character->transform().SetPosition(p);
    }
    if (strikeEffect) {
        strikeEffect->transform().SetPosition(line->top->transform().position());
        strikeEffect->Enable();
    }
    _isAttack = true;
    _timeAttack = 0.1f;
}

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
    if (scoreUI) scoreUI->ShowScore(_score);
}

void GameController::InstanceCoin() {
    if (!pool) return;
    std::vector<int> free;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        if (!lines[static_cast<size_t>(i)]->coin) free.push_back(i);
    if (free.empty()) return;
    int i = free[static_cast<size_t>(Random::Range(0, static_cast<int>(free.size())))];
    Coin* coin = pool->GetCoin();
    if (!coin) return;
    Line* line = lines[static_cast<size_t>(i)];
    coin->lineId = i;
    line->coin = coin;
    int r = Random::Range(0, 100);
    Coin::CoinType type = r < 30 ? Coin::CoinType::C3 : Coin::CoinType::C1;
    coin->transform().SetParent(&line->rect->transform(), false);
    coin->transform().SetSiblingIndex(1);
    coin->transform().localPosition = line->bot->transform().localPosition;
    size_t t = static_cast<size_t>(type);
    coin->SetInfo(type, t < coinSprites.size() ? coinSprites[t] : Sprite{});
    if (Image* star = line->star) {
        Tweens::Kill(*star);
        star->color = Color(1, 1, 1, 0);
        Tweens::To([star] { return star->color.a; }, [star](float a) { star->color.a = a; }, 1.f,
                   0.3f)
            .SetTarget(*star);
    }
}

void GameController::CollectCoin(int coin, int id) {
    _coin += coin;
    if (coinText) coinText->SetText(std::to_string(_coin));
    if (id >= 0 && id < static_cast<int>(lines.size())) {
        Line* line = lines[static_cast<size_t>(id)];
        line->coin = nullptr;
        if (line->star) {
            Tweens::Kill(*line->star);
            line->star->color.a = 0;
        }
    }
    Do::AudioManager::PlayEffect(SoundType::MouseHit);
}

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

void GameController::StepDifficulty() {
    if (_delay > 0.2f) _delay -= 0.1f;
    _speed += 5;
    for (size_t i = 0; i < randomMouse.size(); ++i) randomMouse[i] += static_cast<int>(i) + 1;
}

void GameController::EndGame() {
    if (_ended) return;
    _ended = true;
    Event("Lose_", "Whack");
    IsPlaying = false;
    bool best = Do::Utils::WhackHighScore() < _score;
    if (endTitleText)
        endTitleText->SetText(Do::Strings::Get(best ? "whack.high_score" : "whack.score"));
    if (best) Do::Utils::SetWhackHighScore(_score);
    if (endScoreText) endScoreText->SetText(std::to_string(_score));
    if (endCoinText) endCoinText->SetText(std::to_string(_coin));
    Do::Utils::SetCoin(Do::Utils::Coin() + _coin);
    Minigame::ShowPanel(endPanel);
    if (auto* a = AudioManager::Instance()) a->StopMusic();
    Do::AudioManager::PlayEffect(SoundType::Lose);
    Plugins::ShowInterstitial(false, nullptr);
    Plugins::HideBanner();
    if (onGameOver) onGameOver(best);
}

void GameController::ButtonX() {
    if (!IsPlaying) return;
    IsPlaying = false;
    Minigame::ShowPanel(aysPanel);
    Plugins::HideBanner();
}

void GameController::ButtonYes() {
    Minigame::HidePanel(aysPanel);
    EndGame();
    Event("Back_Home_", "Whack_InGamePlay");
}

void GameController::ButtonNo() {
    if (_ended) return;
    Minigame::HidePanel(aysPanel);
    IsPlaying = true;
    Plugins::ShowBanner();
}

void GameController::ButtonReplay() {
    Minigame::LoadScene(LoadingManager::SCENE_GAME_WHACK);
    StopAllAudio();
    Event("Play_", "Whack_EndgameUI");
    Plugins::ShowBanner();
}

void GameController::ButtonHome() {
    Minigame::LoadScene(LoadingManager::SCENE_HOME);
    StopAllAudio();
    Event("Back_Home", "_Whack_EndGameUI");
    Plugins::ShowInterstitial(true, nullptr);
    Plugins::ShowBanner();
}

void GameController::ButtonBackStart() {
    Minigame::LoadScene(LoadingManager::SCENE_HOME);
    StopAllAudio();
    Plugins::ShowInterstitial(true, nullptr);
}

}  // namespace Whack
