/*
 * Strikes only move a target height, and Update carries the coin up to it while the game is
 * playing. SetInfo must run once the coin stands at its spawn point, since it measures the steps
 * from there and clears the strike count.
 */
#include "minigames/whack/coin.h"

#include "foundation/audio_manager.h"
#include "minigames/whack/game_controller.h"
#include "minigames/whack/line.h"
#include "minigames/whack/pool.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace Whack {

using namespace platform;

void Coin::SetInfo(CoinType coinType, const Sprite& sprite) {
    type = coinType;
    if (icon) {
        icon->sprite = sprite;
        icon->SetNativeSize();
    }
    _jump = 0;
    _targetY = WorldY(rect);
    // With no controller the step is 0; otherwise a coin at -3 with the top at 2 rises 1 per
    // strike.
    float top = GameController::Instance() ? GameController::Instance()->Top() : _targetY;
    _duration = (top - _targetY) / 5;
}

void Coin::Jump() {
    GameController* gc = GameController::Instance();
    if (_jump == 5) {
        if (gc) {
            gc->CollectCoin(Worth(type), lineId);
            if (gc->view().pool) gc->view().pool->BackToPool(rect);
        }
        if (gc) gc->sound().Play(Do::SoundType::Coin);
        return;
    }
    _jump += 1;
    _targetY += _duration;
    if (icon) {
        Tweens::Kill(*icon->gameObject(), true);
        Tweens::PunchScale(icon->transform(), {0.2f, 0.2f, 0}, 0.2f, 5, 0.5f);
    }
}

void Coin::Update() {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->IsPlaying) return;
    float y = WorldY(rect);
    // The clamp prevents overshoot: at 60 frames a second the factor 1.67 becomes 1, so the coin
    // arrives in one frame.
    if (y < _targetY)
        SetWorldY(rect, y + (_targetY - y) * Mathf::Clamp(100 * Time::deltaTime, 0, 1));
}

}  // namespace Whack
