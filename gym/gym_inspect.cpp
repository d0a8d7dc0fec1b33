/*
 * Builds a JSON snapshot of the gym for the headless driver. Attach registers a function under the
 * manager's pointer, and when asked it runs Report, which reads the live fields at that moment;
 * Detach removes it by the same pointer. Report copies the counters, the pet's state, panel
 * visibility, label texts, bar fills and frame positions without changing them. The small helpers
 * turn a missing object into false, an empty text, 0 or null, so a partly built scene can still be
 * reported.
 */
#include "gym/gym_inspect.h"

#include "foundation/date_time_countdown.h"
#include "gym/character.h"
#include "gym/click_particle.h"
#include "gym/gym_manager.h"
#include "platform/headless/inspect.h"
#include "platform/object.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/time.h"
#include "simulation/game_manager.h"

namespace Gym {

namespace {
// Uses the hierarchy state: a panel that is itself on but sits under a switched-off parent counts
// as hidden.
bool Shown(const platform::GameObject* o) {
    return o && o->activeInHierarchy();
}
std::string TextOf(const platform::Text* t) {
    return t ? t->text() : std::string();
}
float Fill(const platform::Image* i) {
    return i ? i->fillAmount : 0.f;
}
// Gives a two-number array [x, y], or JSON null when there is no transform.
nlohmann::json Anchored(const platform::RectTransform* rt) {
    if (!rt) return nullptr;
    return {rt->anchoredPosition.x, rt->anchoredPosition.y};
}
}  // namespace

void GymInspect::Attach(const GymManager* gm) {
    // The lambda holds the bare pointer, so the manager has to call Detach before it goes away; it
    // does so in OnDestroy.
    platform::Inspect::SetController(gm, [gm] { return Report(*gm); });
}

void GymInspect::Detach(const GymManager* gm) {
    platform::Inspect::ClearController(gm);
}

nlohmann::json GymInspect::Report(const GymManager& g) {
    // Indexed by the Room value, so the names must follow the enum's order, and a new room needs a
    // name here or the lookup runs past the array.
    static const char* rooms[] = {"Gym", "Practice", "Show"};
    nlohmann::json j;
    j["_room"] = rooms[static_cast<int>(g._room)];
    j["_gymLevel"] = g._gymLevel;
    j["_practice"] = g._practice;
    j["_currentPractice"] = g._currentPractice;
    j["_energy"] = g._energy;
    j["_energyMax"] = g._energyMax;
    j["_rep"] = g._rep;
    j["_strength"] = g._strength;
    j["_score"] = g._score;
    j["_coin"] = g._coin;
    j["_point"] = g._point;
    j["_isShowingDone"] = g._isShowingDone;
    j["_coinTarget"] = {g._coinTarget.x, g._coinTarget.y};
    j["completions"] = g._completions;
    j["pointerCalls"] = g._pointerCalls;
    j["taps"] = g._taps;
    j["timeScale"] = platform::Time::timeScale;
    j["IsGyming"] = Manager::GameManager::IsGyming;
    // Without a character these keys are left out altogether, unlike the panels and texts, which
    // are then reported with a default.
    if (const Character* c = g.character) {
        j["animation"] = c->animation();
        j["look"] = c->lookPath();
        j["pose"] = c->pose();
        j["maxPose"] = c->maxPose();
        j["spotlight"] = c->lightSpr && Shown(c->lightSpr->gameObject());
        j["fx"] = Shown(c->fx);
    }
    // Nested pairs whose first item is a string become a JSON object, so each label here is a key.
    j["panels"] = {
        {"gym", Shown(g.gym)},
        {"middle", Shown(g.middle)},
        {"top", Shown(g.top)},
        {"practice", Shown(g.practice)},
        {"show", Shown(g.show)},
        {"outOfEnergy", g.outOfEnergy && Shown(g.outOfEnergy->gameObject())},
        {"confirm", Shown(g.confirm)},
        {"practiceComplete", Shown(g.practiceComplete)},
        {"btnX2", Shown(g.btnX2)},
        {"levelUp", Shown(g.levelUp)},
        {"handPractice", Shown(g.handPractice)},
        {"clickParticle", g.clickParticle && Shown(g.clickParticle->gameObject())},
        {"btnRefill", Shown(g.btnRefill)},
        {"practiceTimeText", g.practiceTimeText && Shown(g.practiceTimeText->gameObject())},
        {"btnDone", Shown(g.btnDone)},
        {"btnContinue", Shown(g.btnContinue)},
        {"showReward", Shown(g.showReward)},
        {"btnRewardX2", Shown(g.btnRewardX2)},
        {"fxCoin", g.fxCoin && Shown(g.fxCoin->gameObject())},
        {"fxPower", g.fxPower && Shown(g.fxPower->gameObject())},
    };
    // Null entries still add an empty string, which keeps positions in line with g.scoreTexts.
    nlohmann::json scores = nlohmann::json::array();
    for (const platform::Text* t : g.scoreTexts) scores.push_back(TextOf(t));
    j["texts"] = {
        {"gymText", TextOf(g.gymText)},
        {"practiceText", TextOf(g.practiceText)},
        {"practiceTimeText", TextOf(g.practiceTimeText)},
        {"coinText", TextOf(g.coinText)},
        {"repText", TextOf(g.repText)},
        {"completeRepText", TextOf(g.completeRepText)},
        {"completeCoinText", TextOf(g.completeCoinText)},
        {"completeLevelText", TextOf(g.completeLevelText)},
        {"rewardScoreText", TextOf(g.rewardScoreText)},
        {"rewardGiftText", TextOf(g.rewardGiftText)},
        {"countdown", g.outOfEnergy ? TextOf(g.outOfEnergy->text) : std::string()},
        {"scoreTexts", scores},
    };
    // Stays null without a slider; otherwise it holds red, green and blue, leaving alpha out.
    nlohmann::json colour = nullptr;
    if (g.gymSlider) colour = {g.gymSlider->color.r, g.gymSlider->color.g, g.gymSlider->color.b};
    j["fills"] = {{"gymSlider", Fill(g.gymSlider)},
                  {"forceSlider", Fill(g.forceSlider)},
                  {"energySlider", Fill(g.energySlider)},
                  {"levelSlider", Fill(g.levelSlider)},
                  {"gymColor", colour}};
    j["frame"] = {{"showLeft", Anchored(g.showLeft)},
                  {"showRight", Anchored(g.showRight)},
                  {"showBot", Anchored(g.showBot)},
                  {"showTop", Anchored(g.showTop)}};
    return j;
}

}  // namespace Gym
