/*
 * Plays an interface skeleton's intro and hands over to its loop each time the object is shown. A
 * skeleton that is already valid starts at once; otherwise a routine waits for it, kept in a
 * handle so that the next showing can cancel it. Both paths meet in PlayStart.
 */
#include "foundation/anim_ui.h"

#include <memory>

#include "platform/log.h"
#include "platform/object.h"
#include "platform/skeleton/skeleton_graphic.h"

namespace Do {

void AnimUi::OnEnable() {
    if (!skeletonGraphic) skeletonGraphic = GetComponent<platform::SkeletonGraphic>();
    if (_routine) StopRoutine(_routine);
    if (!skeletonGraphic) {
        platform::Log::Warning("AnimUi: " + gameObject()->name + " has no skeleton graphic");
        return;
    }
    if (skeletonGraphic->valid())
        PlayStart();
    else
        _routine = StartRoutine(PlayWhenReady());
}

platform::Routine AnimUi::PlayWhenReady() {
    co_await platform::WaitUntil([this] { return skeletonGraphic->valid(); });
    _routine = {};
    PlayStart();
}

void AnimUi::PlayStart() {
    platform::SkeletonGraphic* graphic = skeletonGraphic;
    auto entry = graphic->state().SetAnimation(0, start, false);
    if (!entry->animation) {
        // No intro to play (reported by the skeleton): go straight to the loop.
        graphic->state().SetAnimation(0, idle, true);
        return;
    }
    std::weak_ptr<void> life = graphic->LifeToken();
    std::weak_ptr<platform::TrackEntry> weak = entry;
    // The callback belongs to the entry, so it holds that entry weakly; a strong copy would be a
    // cycle keeping it alive. The life token guards the raw graphic pointer.
    entry->Complete.Add([graphic, life, weak, idle = idle](platform::TrackEntry&) {
        auto self = weak.lock();
        if (life.expired() || !self || self->ended) return;
        // Only the intro still playing on track 0 hands over to the loop.
        if (graphic->state().GetCurrent(0) != self) return;
        graphic->state().SetAnimation(0, idle, true);
    });
}

}  // namespace Do
