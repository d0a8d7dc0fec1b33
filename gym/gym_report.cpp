// What the gym shows of itself (the driver's `state.controller`): the controller's own
// fields, the pet's look and animation, the time scale, which panels show and what the
// labels say.
#include "foundation/date_time_countdown.h"
#include "gym/character.h"
#include "gym/click_particle.h"
#include "gym/gym_manager.h"
#include "platform/object.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/time.h"
#include "simulation/game_manager.h"

namespace Gym {

namespace {
// Active in the hierarchy means an object under a hidden parent counts as not shown, even if its
// own flag is on. Null counts as not shown too.
bool Shown(const platform::GameObject* o) {
    return o && o->activeInHierarchy();
}
// A missing label and an empty one both read as an empty string.
std::string TextOf(const platform::Text* t) {
    return t ? t->text() : std::string();
}
float Fill(const platform::Image* i) {
    return i ? i->fillAmount : 0.f;
}
// An anchored position, or none.
void Anchored(platform::Reporter& out, const char* name, const platform::RectTransform* rt) {
    // A missing piece is written as null, so it can't be mistaken for one standing at (0, 0).
    if (rt)
        out.Set(name, rt->anchoredPosition);
    else
        out.Set(name, nullptr);
}
}  // namespace

// Only reads state, so it can be called in any room. View members may be null; the helpers above
// turn that into false, an empty string, 0 or null, and components are tested before their game
// object is asked for.
void GymManager::Describe(platform::Reporter& out) const {
    const GymManager& g = *this;
    // Indexed by the numeric value of `Room`, so the order must follow that enum, and a new room
    // needs a name here or the read runs past the end.
    static const char* rooms[] = {"Gym", "Practice", "Show"};
    out.Set("_room", rooms[static_cast<int>(g._room)]);
    out.Set("_gymLevel", g._gymLevel);
    // `_practice` is the target that taps push up and `_currentPractice` the value the bar has
    // reached; they differ while the bar is climbing.
    out.Set("_practice", g._practice);
    out.Set("_currentPractice", g._currentPractice);
    out.Set("_energy", g._energy);
    out.Set("_energyMax", g._energyMax);
    out.Set("_rep", g._rep);
    out.Set("_strength", g._strength);
    out.Set("_score", g._score);
    out.Set("_coin", g._coin);
    out.Set("_point", g._point);
    out.Set("_isShowingDone", g._isShowingDone);
    // One entry per sad picture, in judge order. It uses the object's own flag, so a sad judge
    // still reads true after the show panel is hidden, unlike the panels below.
    platform::Reporter& sad = out.List("judgesSad");
    for (const platform::GameObject* o : g.view().judgeSad) sad.Add(o && o->activeSelf());
    out.Set("shrugs", g._shrugs);
    out.Set("_coinTarget", g._coinTarget);
    out.Set("completions", g._completions);
    // Counts every call of Pointer, while `taps` counts those that passed its checks on room,
    // running rep, energy and frame; the difference is the ignored calls.
    out.Set("pointerCalls", g._pointerCalls);
    out.Set("taps", g._taps);
    // Pointer sets this to 1 plus the share of energy left, so a tap at half energy gives 1.5;
    // PointerUp puts it back to 1.
    out.Set("timeScale", platform::Time::timeScale);
    out.Set("IsGyming", Manager::GameManager::IsGyming);
    // Without a character these keys are left out altogether rather than set to null.
    if (const Character* c = g.view().character) {
        out.Set("animation", c->animation());
        out.Set("look", c->lookPath());
        out.Set("pose", c->pose());
        out.Set("maxPose", c->maxPose());
        out.Set("spotlight", c->lightSpr && Shown(c->lightSpr->gameObject()));
        out.Set("fx", Shown(c->fx));
    }
    platform::Reporter& panels = out.Part("panels");
    panels.Set("gym", Shown(g.view().gym));
    panels.Set("middle", Shown(g.view().middle));
    panels.Set("top", Shown(g.view().top));
    panels.Set("practice", Shown(g.view().practice));
    panels.Set("show", Shown(g.view().show));
    panels.Set("outOfEnergy", g.view().outOfEnergy && Shown(g.view().outOfEnergy->gameObject()));
    panels.Set("confirm", Shown(g.view().confirm));
    panels.Set("practiceComplete", Shown(g.view().practiceComplete));
    panels.Set("btnX2", Shown(g.view().btnX2));
    panels.Set("levelUp", Shown(g.view().levelUp));
    panels.Set("handPractice", Shown(g.view().handPractice));
    panels.Set("clickParticle",
               g.view().clickParticle && Shown(g.view().clickParticle->gameObject()));
    panels.Set("btnRefill", Shown(g.view().btnRefill));
    panels.Set("practiceTimeText",
               g.view().practiceTimeText && Shown(g.view().practiceTimeText->gameObject()));
    panels.Set("btnDone", Shown(g.view().btnDone));
    panels.Set("btnContinue", Shown(g.view().btnContinue));
    panels.Set("showReward", Shown(g.view().showReward));
    panels.Set("btnRewardX2", Shown(g.view().btnRewardX2));
    panels.Set("fxCoin", g.view().fxCoin && Shown(g.view().fxCoin->gameObject()));
    panels.Set("fxPower", g.view().fxPower && Shown(g.view().fxPower->gameObject()));
    platform::Reporter& texts = out.Part("texts");
    texts.Set("gymText", TextOf(g.view().gymText));
    texts.Set("practiceText", TextOf(g.view().practiceText));
    texts.Set("practiceTimeText", TextOf(g.view().practiceTimeText));
    texts.Set("coinText", TextOf(g.view().coinText));
    texts.Set("repText", TextOf(g.view().repText));
    texts.Set("completeRepText", TextOf(g.view().completeRepText));
    texts.Set("completeCoinText", TextOf(g.view().completeCoinText));
    texts.Set("completeLevelText", TextOf(g.view().completeLevelText));
    texts.Set("rewardScoreText", TextOf(g.view().rewardScoreText));
    texts.Set("rewardGiftText", TextOf(g.view().rewardGiftText));
    // Empty both when the out-of-energy panel is missing and when its label is.
    texts.Set("countdown",
              g.view().outOfEnergy ? TextOf(g.view().outOfEnergy->text) : std::string());
    platform::Reporter& scores = texts.List("scoreTexts");
    // A missing label still adds an empty string, so positions in the list keep matching the
    // judges.
    for (const platform::Text* t : g.view().scoreTexts) scores.Add(TextOf(t));
    platform::Reporter& fills = out.Part("fills");
    fills.Set("gymSlider", Fill(g.view().gymSlider));
    // A fraction, not the force itself: TrainingStep writes the force divided by 100, so 80 reads
    // 0.8.
    fills.Set("forceSlider", Fill(g.view().forceSlider));
    fills.Set("energySlider", Fill(g.view().energySlider));
    fills.Set("levelSlider", Fill(g.view().levelSlider));
    // Listed as red, green, blue; null when there is no slider to take the colour from.
    if (g.view().gymSlider)
        fills.List("gymColor")
            .Add(g.view().gymSlider->color.r)
            .Add(g.view().gymSlider->color.g)
            .Add(g.view().gymSlider->color.b);
    else
        fills.Set("gymColor", nullptr);
    // Read live from the pieces, so a report taken during a slide gives a point on the way, not
    // the goal kept in `_left` and its siblings.
    platform::Reporter& frame = out.Part("frame");
    Anchored(frame, "showLeft", g.view().showLeft);
    Anchored(frame, "showRight", g.view().showRight);
    Anchored(frame, "showBot", g.view().showBot);
    Anchored(frame, "showTop", g.view().showTop);
}

}  // namespace Gym
