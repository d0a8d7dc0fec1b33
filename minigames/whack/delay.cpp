/*
 * Counts a shown object down each update, then switches it off; enabling again restarts the full
 * delay.
 */
#include "minigames/whack/delay.h"

#include "platform/object.h"
#include "platform/time.h"

namespace Whack {

void Delay::Enable() {
    _time = delay;
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
}

void Delay::Update() {
    _time -= platform::Time::deltaTime;
    if (_time <= 0) gameObject()->SetActive(false);
}

}  // namespace Whack
