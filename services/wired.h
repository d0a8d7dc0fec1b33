// What a scene's controller is handed by its builder, once, as the scene is built: the run's
// sound, loading screen, language and switches, the scene's timer pool and effect managers
// (foundation/run_parts.h) and the monetization facade. A controller derives from it and reaches
// them through these accessors; one built without a builder plays nothing, loads scenes directly,
// sees no switches, times with the engine's tweens and uses the run's facade.
#pragma once

#include <utility>

#include "foundation/run_parts.h"
#include "services/monetization.h"

namespace Plugins {

class Wired {
  public:
    void Wire(Do::RunParts run, Monetization& ads) {
        run_ = std::move(run);
        ads_ = &ads;
    }
    // What `owner` was handed: the parts a controller owns are wired as it is.
    void Wire(const Wired& owner) {
        run_ = owner.run_;
        ads_ = owner.ads_;
    }
    const Do::SoundRef& sound() const { return run_.sound; }
    Monetization& ads() const { return *ads_; }
    const Do::KeptRef<Do::LoadingManager>& loading() const { return run_.loading; }
    const Do::KeptRef<Do::RootManager>& root() const { return run_.root; }
    const Do::KeptRef<Do::LanguageManager>& language() const { return run_.language; }
    const Do::StartedRef<Do::MyTween>& timers() const { return run_.timers; }
    const Do::StartedRef<Do::CollectionEffectManger>& coins() const { return run_.coins; }
    const Do::StartedRef<Do::TextEffectManager>& texts() const { return run_.texts; }
    const Do::StartedRef<Do::FlashManager>& flash() const { return run_.flash; }
    const Do::StartedRef<Do::GameConfig>& screen() const { return run_.screen; }

  private:
    Do::RunParts run_;
    Monetization* ads_ = &RunMonetization();
};

}  // namespace Plugins
