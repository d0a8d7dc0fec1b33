/*
 * Converts interface objects between canvas and world heights, and settles a strike on one lane. A
 * mouse is hit when its world y lies close enough to the controller's strike line, so both heights
 * must come from WorldY.
 */
#include "minigames/whack/line.h"

#include <algorithm>
#include <cmath>

#include "foundation/audio_manager.h"
#include "minigames/whack/coin.h"
#include "minigames/whack/game_controller.h"
#include "minigames/whack/mouse.h"
#include "platform/render/camera.h"
#include "platform/render/rect_transform.h"

namespace Whack {

using namespace platform;

float WorldY(const RectTransform* rt) {
    if (!rt) return 0;
    Vector2 p = rt->WorldPosition();
    if (Camera* cam = Camera::main()) return cam->ScreenToWorldPoint(p).y;
    return p.y / 192.f;
}

// Goes to world space and back, so that WorldY then reads y again. Without a camera, a y of 2
// becomes 384 canvas units.
void SetWorldY(RectTransform* rt, float y) {
    if (!rt) return;
    Vector3 p = rt->transform().position();
    if (Camera* cam = Camera::main()) {
        Vector3 w = cam->ScreenToWorldPoint({p.x, p.y});
        w.y = y;
        p.y = cam->WorldToScreenPoint(w).y;
    } else {
        p.y = y * 192.f;
    }
    rt->transform().SetPosition(p);
}

void Line::Remove(Mouse* mouse) {
    mouses.erase(std::remove(mouses.begin(), mouses.end(), mouse), mouses.end());
}

void Line::AttackLine() {
    GameController* gc = GameController::Instance();
    if (gc) gc->sound().Play(Do::SoundType::Bonk);
    if (coin) coin->Jump();
    float top = gc ? gc->Top() : WorldY(this->top);
    // Runs from the back, so erasing one entry leaves the indexes still to come unchanged. The
    // mouse leaves the list before Kill, so the next strike can't score it again while it lies
    // there.
    for (int i = static_cast<int>(mouses.size()) - 1; i >= 0; --i) {
        Mouse* m = mouses[static_cast<size_t>(i)];
        if (std::fabs(WorldY(m->rect) - top) <= kHitWindow) {
            mouses.erase(mouses.begin() + i);
            m->Kill();
            if (gc) gc->sound().Play(Do::SoundType::MouseHit);
        }
    }
}

}  // namespace Whack
