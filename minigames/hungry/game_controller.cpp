/*
 * Runs a puzzle in which one finger stroke must join all the points of a level. Start waits for
 * the loading screen and calls LoadLevel, which takes chickens from a pool, places them and starts
 * the hint routine. Update turns the finger into a stroke: CheckPoint joins the chickens it meets,
 * and on release an empty `_exists` leads to GameComplete, while anything else ends in
 * ResetStroke. The win then runs as a chain of callbacks through FoodEaten to ShowWin. `_over`
 * blocks strokes from the win until LoadLevel clears it.
 */
#include "minigames/hungry/game_controller.h"

#include <algorithm>

#include "foundation/audio_manager.h"
#include "foundation/loading_manager.h"
#include "foundation/my_tween.h"
#include "foundation/strings.h"
#include "foundation/text_effect_manager.h"
#include "foundation/utils.h"
#include "minigames/common/celebration.h"
#include "minigames/common/level_fallback.h"
#include "minigames/common/level_notice.h"
#include "minigames/common/panel_motion.h"
#include "minigames/hungry/chicken.h"
#include "minigames/hungry/line.h"
#include "minigames/hungry/stroke_rules.h"
#include "platform/audio/audio_source.h"
#include "platform/collider2d.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics2d.h"
#include "platform/random.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/particle_system.h"
#include "platform/render/text.h"
#include "platform/resources.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/tween.h"
#include "platform/ui/event_system.h"
#include "services/monetization.h"

namespace Hungry {

using namespace platform;
using Do::LoadingManager;

namespace {
void Event(Plugins::Monetization& ads, const std::string& prefix, const std::string& suffix) {
    ads.LogEventWithString(Plugins::EventName(prefix, suffix));
}
Vector2 XY(Vector3 v) {
    return {v.x, v.y};
}
// The chickens' point indices, for the driver.
std::vector<int> Ids(const std::vector<Chicken*>& list) {
    std::vector<int> out;
    for (const Chicken* c : list) out.push_back(c->Id);
    return out;
}
}  // namespace

void GameController::Describe(Reporter& out) const {
    Reporter& chickens = out.List("chickens");
    // A closed level repeats its first chicken at the end of `_total`; stopping at the number of
    // points leaves that repeat out.
    for (size_t i = 0; i < _total.size() && i < _play.Points.size(); ++i)
        chickens.Add(ReferencePoint(_total[i]));
    auto active = [](const GameObject* o) { return o && o->activeInHierarchy(); };
    int lines = 0;
    for (const Line* l : _lines) lines += l->ActiveSelf() ? 1 : 0;
    int shown = 0;
    for (const Chicken* c : _chickens) shown += c->gameObject()->activeSelf() ? 1 : 0;
    out.Set("game", "Hungry");
    out.Set("loadData", _loaded);
    out.Set("_level", _level);
    out.Set("_max", _max);
    out.Set("ClosePath", _play.ClosePath);
    out.Set("_exists", Ids(_exists));
    out.Set("_selects", Ids(_selects));
    if (_select)
        out.Set("_select", _select->Id);
    else
        out.Set("_select", nullptr);
    out.Set("_pointing", _pointing);
    out.Set("_tries", _tries);
    out.Set("_over", _over);
    out.Set("_routine", _routine.has_value());
    out.Set("hint", HintRunning());
    out.Set("chickensShown", shown);
    out.Set("linesShown", lines);
    out.Set("levelCount", data.Count());
    out.Set("levelText", view_.levelText ? view_.levelText->text() : "");
    out.Set("coinText", view_.coinText ? view_.coinText->text() : "");
    out.Set("winCoinText", view_.winCoinText ? view_.winCoinText->text() : "");
    out.Set("yn", active(view_.yn));
    out.Set("win", active(view_.win));
    out.Set("food", active(view_.food));
    out.Set("levelNotice", active(view_.levelNotice ? view_.levelNotice->gameObject() : nullptr));
    out.Set("animation", view_.anim ? view_.anim->AnimationName() : "");
    out.Part("pool")
        .Set("chickens", _chickens.size())
        .Set("lines", _lines.size())
        .Set("trail", view_.trail ? view_.trail->particleCount() : 0)
        .Set("timers", timers() ? timers()->steps().size() : 0)
        .Set("tweens", Tweens::ActiveCount());
}

void GameController::Start() {
    if (view_.food) {
        // The food's place in the scene is the origin for the level's points and the spot the
        // chickens jump to. It is read once here, before FoodEaten moves the food.
        _foodOrigin = XY(view_.food->transform().position());
        view_.food->SetActive(false);
    }
    if (view_.coinText) view_.coinText->SetText(std::to_string(Do::Utils::Coin()));
    // Waiting for the end of loading keeps the first hint from playing behind the loading screen.
    if (LoadingManager* lm = loading().get())
        lm->AddCallBackEndLoading([this] { LoadLevel(); });
    else
        LoadLevel();
}

bool GameController::HintRunning() const {
    // `_routine` can hold an empty handle while a hint video is open, so having a value is not
    // enough to say a hint runs.
    return _routine && Routines::IsRunning(*_routine);
}

Vector2 GameController::ReferencePoint(const Chicken* c) const {
    if (!c || !view_.mainCamera) return {};
    Vector2 canvas = view_.mainCamera->WorldToCanvas(c->transform().position());
    Vector2 size = Display::canvasSize();
    if (size.x <= 0 || size.y <= 0) return canvas;
    // Scales to a 1080 x 1920 canvas whatever the real size: on a 540 x 960 canvas the point (270,
    // 480) becomes (540, 960).
    return {canvas.x * 1080.f / size.x, canvas.y * 1920.f / size.y};
}

bool GameController::ReadLevels() {
    // The file is read once per controller. LoadLevel runs again for each next level and is
    // answered from `data`.
    if (_read) return data.Count() > 0;
    _read = true;
    std::string text, error;
    if (!Resources::LoadText(levelFile, &text)) {
        data = DataLevel{};
        return false;
    }
    if (!ParseDataLevel(text, levelFileName, data, error)) {
        Log::Error(error);
        return false;
    }
    return data.Count() > 0;
}

void GameController::After(float seconds, std::function<void()> fn) {
    // The timer pool can outlive this controller, so the token is checked before `fn` touches it.
    auto guarded = [life = LifeToken(), fn = std::move(fn)] {
        if (!life.expired()) fn();
    };
    if (Do::MyTween* t = timers().get())
        t->MyTween_Float(seconds, guarded);
    else
        Tweens::Delay(seconds).OnComplete(guarded).SetTarget(*this);
}

void GameController::SetAnimation(const char* name, bool loop) {
    if (!view_.anim) return;
    // An animation the skeleton lacks is skipped, and the current one goes on playing.
    if (view_.anim->skeletonDataAsset && !view_.anim->skeletonDataAsset->FindAnimation(name))
        return;
    view_.anim->state().SetAnimation(0, name, loop);
}

void GameController::StopHint() {
    // An empty handle only reserves the hint for a video and has nothing to stop; the reset drops
    // the reservation too.
    if (_routine && *_routine) StopRoutine(*_routine);
    _routine.reset();
}

void GameController::HideLines() {
    for (Line* l : _lines) l->Hide();
}

void GameController::LoadLevel() {
    _loaded = true;
    // The hint is stopped before the lines are hidden, since a running hint would show new ones.
    // ButtonNext comes here without a scene reload, so everything the last level left behind must
    // be cleared.
    StopHint();
    HideLines();
    _selects.clear();
    _total.clear();
    _exists.clear();
    _select = nullptr;
    _pointing = false;
    _over = false;
    for (Chicken* c : _chickens) {
        c->StopMotion();
        // An inactive chicken counts as free, so this returns the whole pool to GetChicken.
        c->gameObject()->SetActive(false);
    }
    int count = ReadLevels() ? data.Count() : 0;
    // GameComplete saves an index that can lie past the end, so it is held to the last level: a
    // saved 10 with 10 levels plays index 9. With no levels it is 0 and the count of 0 makes the
    // search fail.
    int wanted = std::min(Do::Utils::HungryLevel(), std::max(0, count - 1));
    int loaded = Minigame::LoadNearestValid(wanted, count, [this](int index, std::string& error) {
        if (data.Valid(index)) return Minigame::LevelLoad::Loaded;
        error = data.errors[index];
        return Minigame::LevelLoad::Bad;
    });
    if (loaded < 0) {
        Log::Error("Hungry: no level can be played");
        // Update and the hint and back buttons do nothing from here on, while the notice waits to
        // go home.
        _over = true;
        _play = Level{};
        _max = 0;
        if (view_.startMark) view_.startMark->SetActive(false);
        if (view_.levelNotice) view_.levelNotice->Show("minigame.no_level");
        return;
    }
    _level = loaded;
    // A copy, so turning ClosePath off below leaves the parsed level as it was.
    _play = data.Levels[_level];
    if (view_.levelText)
        view_.levelText->SetText(Do::Strings::Format("hungry.level", {std::to_string(_level + 1)}));
    _max = static_cast<int>(_play.Points.size());
    for (int i = 0; i < _max; ++i) {
        Chicken* c = GetChicken();
        if (!c) break;
        c->gameObject()->SetActive(true);
        c->Id = i;
        c->SetIcon(view_.unSelected);
        const Point& p = _play.Points[i];
        // Level points are offsets from the food's place, not world positions.
        c->transform().SetPosition({p.x + _foodOrigin.x, p.y + _foodOrigin.y, 0});
        _total.push_back(c);
        _exists.push_back(c);
    }
    // With two points the way back would run over the single line already drawn, so such a level
    // is played as an open one.
    if (_play.Points.size() <= 2) _play.ClosePath = false;
    // The first chicken is listed again so that the stroke must come back to it: a closed triangle
    // has `_total` 0, 1, 2, 0 and `_max` 4.
    if (_play.ClosePath && !_total.empty()) {
        _max += 1;
        _total.push_back(_total[0]);
        _exists.push_back(_total[0]);
    }
    if (view_.startMark) {
        view_.startMark->SetActive(_play.ClosePath && !_total.empty());
        if (!_total.empty())
            view_.startMark->transform().SetPosition(_total[0]->transform().position());
    }
    if (view_.tipText)
        view_.tipText->SetText(
            Do::Strings::Get(_play.ClosePath ? "hungry.how_closed" : "hungry.how_open"));
    Event(ads(), "Play_", "Hungry_" + Plugins::LevelNumber(_level + 1));
    sound().Play(Do::MusicType::Hungry);
    SetAnimation(kIdle, true);
    // The handle is kept so that a touch can stop the hint and ButtonHint can tell that one is
    // running.
    _routine = StartRoutine(AnimHint());
}

Routine GameController::AnimHint() {
    std::vector<Vector2> path;
    for (const Point& p : _play.Points) path.push_back({p.x + _foodOrigin.x, p.y + _foodOrigin.y});
    if (_play.ClosePath && !path.empty()) path.push_back(path[0]);
    // One line fewer than the stops: a closed triangle has a path of 4 and so 3 segments. An empty
    // path gives -1 and the loops do nothing.
    const int segments = std::min(_max, static_cast<int>(path.size())) - 1;
    // Three passes draw the path line by line, then it stays up as still lines. With 3 segments a
    // pass takes 3 x 0.2 + 0.5 = 1.1 seconds.
    for (int count = 3; count > 0; --count) {
        for (int i = 0; i < segments; ++i) {
            if (Line* l = GetLine()) l->Anim(path[i], path[i + 1], timers());
            co_await WaitSeconds(0.2f);
        }
        co_await WaitSeconds(0.5f);
    }
    for (int i = 0; i < segments; ++i)
        if (Line* l = GetLine()) l->Show(path[i], path[i + 1], false);
    // The routine gives up its own handle at its end; otherwise ButtonHint would take it for still
    // running.
    _routine.reset();
}

Chicken* GameController::GetChicken() {
    // A free chicken is handed out still inactive, so the caller must switch it on before asking
    // again, or it gets the same one twice.
    for (Chicken* c : _chickens)
        if (!c->gameObject()->activeSelf()) return c;
    if (!chickenTemplate) return nullptr;
    Chicken* c = chickenTemplate(gameObject());
    if (c) _chickens.push_back(c);
    return c;
}

Line* GameController::GetLine() {
    // Works like GetChicken: a line counts as taken once it is active, so each caller shows or
    // animates it right away.
    for (Line* l : _lines)
        if (!l->ActiveSelf()) return l;
    if (!lineTemplate) return nullptr;
    Line* l = lineTemplate(gameObject());
    if (l) _lines.push_back(l);
    return l;
}

void GameController::Prewarm(int chickens, int lines) {
    // The numbers are pool totals, not additions. A template that returns null ends the loop,
    // which would otherwise never reach its total.
    while (static_cast<int>(_chickens.size()) < chickens && chickenTemplate)
        if (Chicken* c = chickenTemplate(gameObject()))
            _chickens.push_back(c);
        else
            break;
    while (static_cast<int>(_lines.size()) < lines && lineTemplate)
        if (Line* l = lineTemplate(gameObject()))
            _lines.push_back(l);
        else
            break;
}

Vector2 GameController::FingerPoint() const {
    if (!view_.mainCamera) return {};
    return XY(view_.mainCamera->ScreenToWorldPoint(Input::mousePosition()));
}

void GameController::Update() {
    if (_over) return;
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    // The move is handled before the release, so a chicken reached in the very frame the finger
    // lifts still joins the stroke.
    if (_pointing) {
        Vector2 p = FingerPoint();
        if (!(p == _origin)) {
            CheckPoint(p);
            _origin = p;
            if (view_.trail) view_.trail->transform().SetPosition({p.x, p.y, 0});
        }
    }
    if (down && !_pointing) {
        // A press on a button or a panel is no stroke.
        if (EventSystem::IsPointerOverInterface()) return;
        Vector2 p = FingerPoint();
        _pointing = true;
        // `_select` is null at the start of a stroke, so this first check draws no line and
        // HideLines clears just what the hint left.
        CheckPoint(p);
        HideLines();
        StopHint();
        _origin = p;
        if (view_.trail) {
            view_.trail->transform().SetPosition({p.x, p.y, 0});
            view_.trail->Play();
        }
        // A press and release in the same frame goes on to the release below; otherwise the stroke
        // would stay open with no finger down.
        if (!up) return;
    }
    if (up && _pointing) {
        _select = nullptr;
        _pointing = false;
        HideLines();
        if (view_.trail) view_.trail->Stop();
        // Nothing is left to join, so the stroke is complete, including the return to the first
        // chicken in a closed level.
        if (_exists.empty()) {
            GameComplete();
            return;
        }
        // A stroke that met no chicken is not counted as a try and gets no message.
        if (!_selects.empty()) TryAgain();
        ResetStroke();
    }
}

void GameController::TryAgain() {
    ++_tries;
    if (view_.field) {
        // The running shake is ended first, because two shakes would move the same field at once.
        _fieldShake.Kill(true);
        _fieldShake = Tweens::ShakePosition(*view_.field, 0.4f, 16.f, 18)
                          .SetTarget(*view_.field->gameObject());
    }
    if (Do::TextEffectManager* floating = texts().get()) {
        const Vector2 at = view_.mainCamera ? view_.mainCamera->WorldToScreenPoint({0, 1.2f, 0})
                                            : Vector2{540, 1150};
        floating->PlayEffectText(Do::Strings::Get("hungry.try_again"), at, 84, nullptr);
    }
}

void GameController::ResetStroke() {
    for (Chicken* c : _selects) {
        c->SetIcon(view_.unSelected);
        c->Pulse();
    }
    _selects.clear();
    // Copying `_total` also brings back the closing entry of a closed level.
    _exists = _total;
}

void GameController::CheckPoint(Vector2 p) {
    // A line from `p` to `p` has no length, so this tests the single point under the finger.
    RaycastHit2D hit = Physics2D::Linecast(p, p, view_.mask);
    if (!hit) return;
    Chicken* h = hit.collider->GetComponent<Chicken>();
    if (!h) return;
    // The stroke rules decide here, before anything changes, so a refused chicken leaves the
    // picture, the lists and the sound alone.
    if (!MayJoin<Chicken*>(_select, h, _selects, _exists, nullptr)) return;
    // The line needs the previous chicken, so it is drawn before Join moves `_select` on to the
    // new one. The first chicken of a stroke has no line.
    if (_select) {
        if (Line* l = GetLine())
            l->Show(XY(_select->transform().position()), XY(h->transform().position()), true);
    }
    h->SetIcon(view_.selected);
    Join<Chicken*>(_select, h, _selects, _exists);
    PlayPeep();
}

void GameController::PlayPeep() {
    if (!view_.audioSource || !view_.peep) return;
    if (!sound().SoundOn()) return;
    view_.audioSource->PlayOneShot(view_.peep);
}

void GameController::GameComplete() {
    // Set first, so that touches during the win animation start no new stroke.
    _over = true;
    // Leaves out the closing repeat so the first chicken jumps once: the closed triangle goes from
    // 4 back to 3.
    if (_play.ClosePath) _max -= 1;
    Event(ads(), "Win_", "Hungry_" + Plugins::LevelNumber(_level + 1));
    // The event above needs the level just won, so the index moves on after it. Progress and coins
    // are stored before the animation starts, so leaving in the middle of it does not lose them.
    _level += 1;
    Do::Utils::SetHungryLevel(_level);
    if (view_.startMark) view_.startMark->SetActive(false);
    SetAnimation(kWaitFood, true);
    sound().Play(Do::SoundType::OpenMouth);
    Do::Utils::SetCoin(Do::Utils::Coin() + kWinCoins);
    _landed = 0;
    const int jumpers = std::min(_max, static_cast<int>(_total.size()));
    for (int i = 0; i < jumpers; ++i) {
        Chicken* c = _total[i];
        c->StopMotion();
        // A size between 0.5 and 1.5 with a random sign, so the chickens' arcs differ in height
        // and can bend either way.
        float power = Random::Range(0.5f, 1.5f) * (Random::Range(0, 2) == 0 ? -1.f : 1.f);
        c->_tween = Tweens::Jump(c->transform(), {_foodOrigin.x, _foodOrigin.y, 0}, power, 1, 0.5f)
                        .SetEase(Ease::Linear)
                        .SetTarget(*c->gameObject())
                        .OnComplete([this, c, jumpers] {
                            c->gameObject()->SetActive(false);
                            // Each landing counts one, and the last of the `jumpers` starts the
                            // food, whatever order they land in.
                            if (++_landed == jumpers) FoodEaten();
                        });
    }
    // With no chicken there is no landing to call this, and the win panel would not come up.
    if (jumpers == 0) FoodEaten();
}

void GameController::FoodEaten() {
    auto eat = [this] {
        if (view_.food) {
            // The food goes back to its starting place, ready for the next level in the same
            // scene.
            view_.food->transform().SetPosition({_foodOrigin.x, _foodOrigin.y, 0});
            view_.food->SetActive(false);
        }
        SetAnimation(kChew, true);
        sound().Play(Do::SoundType::Eat);
        // Two seconds of chewing before the panel; After drops the call if the controller is gone
        // by then.
        After(2, [this] { ShowWin(); });
    };
    // Without a food object the flight is skipped, but the chewing and the win still follow.
    if (!view_.food) {
        eat();
        return;
    }
    view_.food->transform().SetPosition({_foodOrigin.x, _foodOrigin.y, 0});
    view_.food->SetActive(true);
    // Without a target the food moves to where it already is, so the half second still passes and
    // `eat` is still called.
    Vector3 to =
        view_.target ? view_.target->transform().position() : view_.food->transform().position();
    Tweens::Move(view_.food->transform(), {to.x, to.y, 0}, 0.5f)
        .SetEase(Ease::InSine)
        .SetTarget(*view_.food)
        .OnComplete(eat);
}

void GameController::ShowWin() {
    SetAnimation(kIdle, true);
    sound().Play(Do::SoundType::Win);
    if (view_.par) view_.par->Play();
    // The coins were added in GameComplete; the label catches up now, together with the panel.
    if (view_.coinText) view_.coinText->SetText(std::to_string(Do::Utils::Coin()));
    if (view_.winCoinText) view_.winCoinText->SetText("+" + std::to_string(kWinCoins));
    Minigame::ShowPanel(view_.win);
    ads().ShowInterstitial(false, nullptr);
    ads().HideBanner();
}

void GameController::ButtonHint() {
    if (_over || _routine) return;
    // Lines still on screen, such as those a finished hint leaves, already show the way, so no
    // video is offered.
    for (const Line* l : _lines)
        if (l->ActiveSelf()) return;
    // An empty handle marks the hint as asked for, so a second press during the video is refused
    // by the check above. A stroke begun meanwhile clears the mark through StopHint.
    _routine = RoutineHandle{};
    ads().ShowVideoReward([this, life = LifeToken()](bool granted) {
        // The token comes before `_over`, which cannot be read once the controller is gone.
        if (!granted || life.expired() || _over) return;
        if (!_routine || *_routine) return;  // a touch cleared it, or it runs already
        _routine = StartRoutine(AnimHint());
    });
}

void GameController::ButtonBack(bool isActive) {
    // The clock keeps running under this panel; Update ignores presses that land on the interface.
    if (_over) return;
    if (isActive)
        Minigame::ShowPanel(view_.yn);
    else
        Minigame::HidePanel(view_.yn);
}

// Leaves from the question panel in mid-level; unlike ButtonHome it does not ask for the banner,
// which only ShowWin hides here.
void GameController::ButtonAccept() {
    sound().StopAll();
    Minigame::LoadScene(loading(), LoadingManager::SCENE_HOME);
    ads().ShowInterstitial(true, nullptr);
    Event(ads(), "Back_Home_", "Hungry_InGamePlay");
}

void GameController::ButtonHome() {
    sound().StopAll();
    Minigame::LoadScene(loading(), LoadingManager::SCENE_HOME);
    ads().ShowInterstitial(true, nullptr);
    Event(ads(), "Back_Home_", "Hungry_EndGameUI");
    // ShowWin hid the banner, so it is asked for again on the way out.
    ads().ShowBanner();
}

void GameController::ButtonNext() {
    Minigame::HidePanel(view_.win);
    // The next level is loaded in the same scene: LoadLevel reads the index GameComplete stored
    // and takes its chickens from the pool again.
    LoadLevel();
    Event(ads(), "Play_", "Hungry_EndgameUI");
    ads().ShowBanner();
}

}  // namespace Hungry
