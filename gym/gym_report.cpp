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
bool Shown(const platform::GameObject* o) {
    return o && o->activeInHierarchy();
}
std::string TextOf(const platform::Text* t) {
    return t ? t->text() : std::string();
}
float Fill(const platform::Image* i) {
    return i ? i->fillAmount : 0.f;
}
// An anchored position, or none.
void Anchored(platform::Reporter& out, const char* name, const platform::RectTransform* rt) {
    if (rt)
        out.Set(name, rt->anchoredPosition);
    else
        out.Set(name, nullptr);
}
}  // namespace

void GymManager::Describe(platform::Reporter& out) const {
    const GymManager& g = *this;
    static const char* rooms[] = {"Gym", "Practice", "Show"};
    out.Set("_room", rooms[static_cast<int>(g._room)]);
    out.Set("_gymLevel", g._gymLevel);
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
    platform::Reporter& sad = out.List("judgesSad");
    for (const platform::GameObject* o : g.judgeSad) sad.Add(o && o->activeSelf());
    out.Set("shrugs", g._shrugs);
    out.Set("_coinTarget", g._coinTarget);
    out.Set("completions", g._completions);
    out.Set("pointerCalls", g._pointerCalls);
    out.Set("taps", g._taps);
    out.Set("timeScale", platform::Time::timeScale);
    out.Set("IsGyming", Manager::GameManager::IsGyming);
    if (const Character* c = g.character) {
        out.Set("animation", c->animation());
        out.Set("look", c->lookPath());
        out.Set("pose", c->pose());
        out.Set("maxPose", c->maxPose());
        out.Set("spotlight", c->lightSpr && Shown(c->lightSpr->gameObject()));
        out.Set("fx", Shown(c->fx));
    }
    platform::Reporter& panels = out.Part("panels");
    panels.Set("gym", Shown(g.gym));
    panels.Set("middle", Shown(g.middle));
    panels.Set("top", Shown(g.top));
    panels.Set("practice", Shown(g.practice));
    panels.Set("show", Shown(g.show));
    panels.Set("outOfEnergy", g.outOfEnergy && Shown(g.outOfEnergy->gameObject()));
    panels.Set("confirm", Shown(g.confirm));
    panels.Set("practiceComplete", Shown(g.practiceComplete));
    panels.Set("btnX2", Shown(g.btnX2));
    panels.Set("levelUp", Shown(g.levelUp));
    panels.Set("handPractice", Shown(g.handPractice));
    panels.Set("clickParticle", g.clickParticle && Shown(g.clickParticle->gameObject()));
    panels.Set("btnRefill", Shown(g.btnRefill));
    panels.Set("practiceTimeText", g.practiceTimeText && Shown(g.practiceTimeText->gameObject()));
    panels.Set("btnDone", Shown(g.btnDone));
    panels.Set("btnContinue", Shown(g.btnContinue));
    panels.Set("showReward", Shown(g.showReward));
    panels.Set("btnRewardX2", Shown(g.btnRewardX2));
    panels.Set("fxCoin", g.fxCoin && Shown(g.fxCoin->gameObject()));
    panels.Set("fxPower", g.fxPower && Shown(g.fxPower->gameObject()));
    platform::Reporter& texts = out.Part("texts");
    texts.Set("gymText", TextOf(g.gymText));
    texts.Set("practiceText", TextOf(g.practiceText));
    texts.Set("practiceTimeText", TextOf(g.practiceTimeText));
    texts.Set("coinText", TextOf(g.coinText));
    texts.Set("repText", TextOf(g.repText));
    texts.Set("completeRepText", TextOf(g.completeRepText));
    texts.Set("completeCoinText", TextOf(g.completeCoinText));
    texts.Set("completeLevelText", TextOf(g.completeLevelText));
    texts.Set("rewardScoreText", TextOf(g.rewardScoreText));
    texts.Set("rewardGiftText", TextOf(g.rewardGiftText));
    texts.Set("countdown", g.outOfEnergy ? TextOf(g.outOfEnergy->text) : std::string());
    platform::Reporter& scores = texts.List("scoreTexts");
    for (const platform::Text* t : g.scoreTexts) scores.Add(TextOf(t));
    platform::Reporter& fills = out.Part("fills");
    fills.Set("gymSlider", Fill(g.gymSlider));
    fills.Set("forceSlider", Fill(g.forceSlider));
    fills.Set("energySlider", Fill(g.energySlider));
    fills.Set("levelSlider", Fill(g.levelSlider));
    if (g.gymSlider)
        fills.List("gymColor")
            .Add(g.gymSlider->color.r)
            .Add(g.gymSlider->color.g)
            .Add(g.gymSlider->color.b);
    else
        fills.Set("gymColor", nullptr);
    platform::Reporter& frame = out.Part("frame");
    Anchored(frame, "showLeft", g.showLeft);
    Anchored(frame, "showRight", g.showRight);
    Anchored(frame, "showBot", g.showBot);
    Anchored(frame, "showTop", g.showTop);
}

}  // namespace Gym
