/*
 * Bisects between half and full width for about the narrowest label that keeps its line count,
 * laying the text out at each trial; a late update repeats this once the text differs from the
 * last one balanced.
 */
#include "scenes/balanced_text.h"

#include "platform/object.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"

namespace scenes {

using namespace platform;

void BalancedText::Awake() {
    text_ = GetComponent<Text>();
    rt_ = GetComponent<RectTransform>();
    if (rt_) fullWidth_ = rt_->sizeDelta.x;
}

void BalancedText::LateUpdate() {
    if (text_ && text_->text() != balanced_) Balance();
}

void BalancedText::Balance() {
    if (!text_ || !rt_ || fullWidth_ <= 0) return;
    balanced_ = text_->text();
    rt_->sizeDelta.x = fullWidth_;
    const TextLayoutResult& full = text_->Layout();
    const size_t lines = full.lines.size();
    if (lines < 2 || full.truncated || !text_->activeFont()) return;
    float lo = fullWidth_ / 2, hi = fullWidth_;
    for (int i = 0; i < 12 && hi - lo > 4; ++i) {
        const float mid = (lo + hi) / 2;
        rt_->sizeDelta.x = mid;
        const TextLayoutResult& r = text_->Layout();
        if (r.lines.size() > lines || r.truncated)
            lo = mid;
        else
            hi = mid;
    }
    // hi has kept the line count throughout. From 600, trials at 450, then 375 if that fits,
    // narrow the gap to 4 or less.
    rt_->sizeDelta.x = hi;
}

}  // namespace scenes
