/*
 * Shows a message panel once and then goes home, by a scene-loading helper that the mini-game
 * controllers also call.
 */
#include "minigames/common/level_notice.h"

#include "foundation/loading_manager.h"
#include "foundation/strings.h"
#include "minigames/common/panel_motion.h"
#include "platform/render/text.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace Minigame {

void LoadScene(const Do::KeptRef<Do::LoadingManager>& loading, const std::string& name) {
    // A scene loaded during a pause would start with its clock stopped, so a scale of 0 becomes 1
    // first; other scales are kept.
    if (platform::Time::timeScale == 0) platform::Time::timeScale = 1;
    if (Do::LoadingManager* lm = loading.get())
        lm->LoadScene(name);
    else
        platform::SceneManager::LoadScene(name);
}

void LevelNotice::Show(const std::string& key) {
    if (shown_) return;
    shown_ = true;
    if (text) text->SetText(Do::Strings::Get(key));
    ShowPanel(gameObject());
    StartRoutine(GoHome());
}

platform::Routine LevelNotice::GoHome() {
    // Real time, so the wait also ends while the game clock is paused.
    co_await platform::WaitRealtime(seconds);
    LoadScene(loading, Do::LoadingManager::SCENE_HOME);
}

}  // namespace Minigame
