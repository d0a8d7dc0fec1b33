// Temporary: the tween engine is being written; these keep the frame loop linking.
#include "platform/tween.h"

namespace platform::Tweens {
void Advance(float, float) {}
void KillAll(bool) {}
}  // namespace platform::Tweens
