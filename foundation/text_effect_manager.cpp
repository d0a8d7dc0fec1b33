/*
 * Shows short floating texts from a pool of labels that grows when every label is busy.
 * PlayEffectText picks a label through GetText, colours it and starts it; the label clears its own
 * IsActive when the rise ends or it is disabled, which makes it free for a later request.
 */
#include "foundation/text_effect_manager.h"

#include <utility>

#include "platform/log.h"
#include "platform/object.h"
#include "platform/render/canvas.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"

namespace Do {

using platform::GameObject;

namespace {
// The font size used when a caller asks for one of 0 or less.
constexpr int kDefaultSize = 60;

// An object under `parent` that stretches over it.
GameObject* MakeStretched(const std::string& name, GameObject* parent) {
    return platform::RectTransform::CreateStretched(name, parent)->gameObject();
}
}  // namespace

TextEffectManager* TextEffectManager::Create(GameObject* parentCanvasObject) {
    GameObject* parent = parentCanvasObject;
    if (!platform::Canvas::Of(parent)) {
        platform::Log::Warning("TextEffectManager: no canvas above the parent; making one");
        parent = MakeStretched("Effect Canvas", parent);
        parent->AddComponent<platform::Canvas>()->sortingOrder = 100;
    }
    return MakeStretched("TextEffectManager", parent)->AddComponent<TextEffectManager>();
}

TextEffect* TextEffectManager::GetText() {
    // The label returned is not yet marked busy; Play does that, so two calls without a Play
    // between them can yield the same label.
    for (TextEffect* effect : _effectTexts)
        if (!effect->IsActive) return effect;
    TextEffect* effect = textEffectTemplate ? textEffectTemplate(gameObject()) : nullptr;
    if (!effect) {
        if (textEffectTemplate)
            platform::Log::Warning("TextEffectManager: the text template made nothing");
        effect = TextEffect::Create(gameObject());
    }
    GameObject* obj = effect->gameObject();
    if (obj->parent() != gameObject()) obj->transform().SetParent(&transform(), false);
    obj->name = "Effect Text";
    effect->textEffectManager = this;
    _effectTexts.push_back(effect);
    return effect;
}

void TextEffectManager::PlayEffectText(const std::string& content, platform::Vector2 position,
                                       int size, Callback<> complete, platform::Color color) {
    if (size <= 0) {
        platform::Log::Warning("TextEffectManager: font size " + std::to_string(size) +
                               " is not usable, using " + std::to_string(kDefaultSize));
        size = kDefaultSize;
    }
    // Play places the label by world position through its RectTransform, so the canvas is laid out
    // first.
    if (platform::Canvas* canvas = platform::Canvas::Of(gameObject()))
        canvas->rootCanvas()->Layout();
    // `speed` is used as the length of the rise in seconds, not as a rate: 2 takes two seconds,
    // and a negative value becomes 0.
    float seconds = speed >= 0 ? speed : 0.f;
    TextEffect* text = GetText();
    if (text->text) text->text->color = color;
    text->Play(content, position, static_cast<float>(size), rise, seconds, std::move(complete));
}

}  // namespace Do
