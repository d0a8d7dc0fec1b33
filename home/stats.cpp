/*
 * Shows need percentages for a limited time. Both Show overloads activate panels, write the values
 * and restart one shared countdown; Update refreshes the texts and hides the panels when it runs
 * out.
 */
#include "home/stats.h"

#include <cmath>
#include <string>

#include "platform/render/text.h"
#include "platform/time.h"
#include "simulation/game_manager.h"

namespace Home {

using namespace platform;

void Stats::Write(int i) {
    Text* t = valueTexts[static_cast<size_t>(i)];
    if (!t) return;
    float p = 0;
    if (auto* gm = Manager::GameManager::Instance()) p = gm->Percent(i);
    // The cast drops the fraction, so 66.9 shows as 66%.
    t->SetText(std::to_string(static_cast<long>(p)) + "%");
}

void Stats::Show() {
    for (size_t i = 0; i < valueTexts.size(); ++i) {
        if (!valueTexts[i]) continue;
        if (GameObject* panel = valueTexts[i]->gameObject()->parent()) panel->SetActive(true);
        Write(static_cast<int>(i));
    }
    _time = ShowTime;
}

void Stats::Show(int id) {
    if (id < 0 || id >= static_cast<int>(valueTexts.size()) || !valueTexts[id]) return;
    if (GameObject* panel = valueTexts[id]->gameObject()->parent()) panel->SetActive(true);
    Write(id);
    // The countdown is shared, so showing one need also extends panels that are already up.
    _time = ShowTime;
}

bool Stats::Shown(int id) const {
    if (id < 0 || id >= static_cast<int>(valueTexts.size()) || !valueTexts[id]) return false;
    GameObject* panel = valueTexts[id]->gameObject()->parent();
    return panel && panel->activeSelf();
}

void Stats::Update() {
    // Once hidden, the texts are not written again until a Show call sets the countdown.
    if (_time <= 0) return;
    for (size_t i = 0; i < valueTexts.size(); ++i) Write(static_cast<int>(i));
    _time -= Time::deltaTime;
    if (_time <= 0)
        for (Text* t : valueTexts)
            if (t)
                if (GameObject* panel = t->gameObject()->parent()) panel->SetActive(false);
}

}  // namespace Home
