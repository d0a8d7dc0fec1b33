/*
 * Recycles mice and coins, with the active flag of each object as the only record of whether it is
 * free. Take scans a list for an inactive object and falls back to the template; BackToPool clears
 * the flag again. Objects stay in their list while in use, so the lists only grow.
 */
#include "minigames/whack/pool.h"

#include "minigames/whack/coin.h"
#include "minigames/whack/mouse.h"
#include "platform/render/rect_transform.h"

namespace Whack {

using namespace platform;

namespace {
// The first inactive object of `list`, shown; or a new one from `make`, shown at scale 1.
template <class T, class Make>
T* Take(std::vector<T*>& list, const Make& make, GameObject* pool) {
    for (T* t : list)
        if (!t->gameObject()->activeSelf()) {
            t->gameObject()->SetActive(true);
            return t;
        }
    // An empty std::function throws when called, so a pool without a template returns null here.
    if (!make) return nullptr;
    T* t = make(pool);
    if (!t) return nullptr;
    t->gameObject()->SetActive(true);
    t->transform().localScale = {1, 1, 1};
    list.push_back(t);
    return t;
}
}  // namespace

Mouse* Pool::GetMouse() {
    return Take(mouses, mouseTemplate, gameObject());
}

Coin* Pool::GetCoin() {
    return Take(coins, coinTemplate, gameObject());
}

// Counts objects in use as well: with 6 mice listed, a request for 10 makes 4. A template that
// returns null ends the loop, which could otherwise spin forever.
void Pool::Prewarm(int mice, int coinCount) {
    while (mouseTemplate && static_cast<int>(mouses.size()) < mice) {
        Mouse* m = mouseTemplate(gameObject());
        if (!m) break;
        m->gameObject()->SetActive(false);
        mouses.push_back(m);
    }
    while (coinTemplate && static_cast<int>(coins.size()) < coinCount) {
        Coin* c = coinTemplate(gameObject());
        if (!c) break;
        c->gameObject()->SetActive(false);
        coins.push_back(c);
    }
}

void Pool::BackToPool(RectTransform* rect) {
    if (!rect) return;
    rect->transform().SetParent(&transform(), false);
    rect->gameObject()->SetActive(false);
}

}  // namespace Whack
