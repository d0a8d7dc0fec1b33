/*
 * Plays a skeleton animation once whenever the object is enabled, then deactivates the object, so
 * activating it again replays the effect.
 */
#include "foundation/anim_fx.h"

#include "foundation/yield.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/skeleton/wait_for_complete.h"

namespace Do {

void AnimFx::OnEnable() {
    if (!skeletonAnimation) skeletonAnimation = GetComponent<platform::SkeletonAnimation>();
    // A routine still pending from an earlier enable could hide the object mid-play.
    if (_routine) StopRoutine(_routine);
    _routine = StartRoutine(PlayOnce());
}

platform::Routine AnimFx::PlayOnce() {
    co_await Yield::EndFrame();
    if (!skeletonAnimation) {
        platform::Log::Warning("AnimFx: " + gameObject()->name + " has no skeleton; hiding it");
    } else {
        auto entry = skeletonAnimation->state().SetAnimation(0, anim, false);
        co_await platform::WaitForComplete(entry);
    }
    // Cleared before hiding, so the next OnEnable finds no finished routine to stop.
    _routine = {};
    gameObject()->SetActive(false);
}

}  // namespace Do
