#include "foundation/text_effect.h"

#include <utility>

#include "platform/object.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"

namespace Do {

using platform::GameObject;

namespace {
// Width and height of a floating label's rect, canvas units (the text may overflow it).
constexpr platform::Vector2 kLabelSize{1000, 240};
// How far the shadow sits below and right of the label, canvas units.
constexpr platform::Vector2 kShadowOffset{5, -6};

// A centred, non-wrapping label under `parent`.
platform::Text* MakeLabel(GameObject* parent, const std::string& name, platform::Vector2 offset,
                          platform::Color color) {
    GameObject* obj = GameObject::Create(name, parent);
    auto* rt = obj->AddComponent<platform::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = offset;
    rt->sizeDelta = kLabelSize;
    auto* label = obj->AddComponent<platform::Text>();
    label->alignment = platform::TextAnchor::MiddleCenter;
    label->horizontalOverflow = platform::HorizontalWrapMode::Overflow;
    label->verticalOverflow = platform::VerticalWrapMode::Overflow;
    // Keeps the floating text from catching taps meant for the controls beneath it.
    label->raycastTarget = false;
    label->color = color;
    return label;
}
}  // namespace

TextEffect* TextEffect::Create(GameObject* parent, const std::string& name) {
    GameObject* obj = GameObject::Create(name, parent);
    auto* rt = obj->AddComponent<platform::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = kLabelSize;
    // The shadow comes first so that it draws behind the label.
    platform::Text* shadow =
        MakeLabel(obj, "Shadow", kShadowOffset, {0.227f, 0.18f, 0.224f, 0.55f});
    platform::Text* label = MakeLabel(obj, "Label", {0, 0}, platform::Color::White());
    obj->SetActive(false);
    auto* effect = obj->AddComponent<TextEffect>();
    effect->text = label;
    effect->shadow = shadow;
    return effect;
}

void TextEffect::Play(const std::string& content, platform::Vector2 position, float size,
                      float rise, float seconds, Callback<> complete) {
    _tween.Kill(false);
    IsActive = true;
    gameObject()->SetActive(true);
    for (platform::Text* label : {shadow, text}) {
        if (!label) continue;
        label->SetText(content);
        label->fontSize = size;
    }
    // Placed through the layout where there is one (a direct move would be laid out again).
    if (auto* rt = GetComponent<platform::RectTransform>())
        rt->SetWorldPosition(position);
    else
        transform().SetPosition({position.x, position.y, 0});
    _tween = platform::Tweens::MoveY(transform(), position.y + rise, seconds)
                 .SetEase(platform::Ease::OutSine)
                 .SetTarget(*gameObject())
                 .OnComplete([this, complete = std::move(complete)] {
                     IsActive = false;
                     gameObject()->SetActive(false);
                     Invoke(complete);
                 });
}

void TextEffect::OnDisable() {
    // Also covers the end of a normal run, where the tween's completion has already cleared the
    // flag.
    if (!IsActive) return;
    IsActive = false;
    _tween.Kill(false);
}

}  // namespace Do
