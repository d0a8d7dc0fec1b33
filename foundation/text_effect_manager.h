// TextEffectManager: floating texts any scene shows ("+1", "+100", "Not enough coin!!"),
// with a pool of labels.
//
//   TextEffectManager::Create(canvasObject);   // in a scene builder
//   TextEffectManager::Instance()->PlayEffectText("+100", where, 80, nullptr);
//
// Positions are in the manager's space: on an interface canvas, interface world space
// (canvas units, y up, origin bottom-left). A text rises by `rise`: one world unit of the
// reference screen, which is 192 canvas units (a tenth of the screen's height).
// The label template is a builder (there is no object cloning): `textEffectTemplate` makes
// a fresh label under the manager (TextEffect::Create by default).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/callback.h"
#include "foundation/singleton.h"
#include "foundation/text_effect.h"
#include "platform/math.h"

namespace Do {

class TextEffectManager : public SingletonLate<TextEffectManager> {
  public:
    // Makes a new floating label under `parent` and returns its component.
    using TextBuilder = std::function<TextEffect*(platform::GameObject* parent)>;

    // Seconds a text takes to rise.
    float speed = 1.f;
    // How far a text rises, in the manager's units (192 canvas units = one world unit).
    float rise = 192.f;
    // Builds a floating label (the template); empty uses TextEffect::Create.
    TextBuilder textEffectTemplate;

    // Makes a manager stretched over `parentCanvasObject` on its interface canvas. Without a
    // canvas above the parent, an "Effect Canvas" is made for it.
    static TextEffectManager* Create(platform::GameObject* parentCanvasObject);

    // Shows `content` with font size `size` centred at `position`, rising for `speed`
    // seconds; then hides it and calls `complete` (if set).
    // `color` tints the text (white by default; a light card wants a darker one).
    void PlayEffectText(const std::string& content, platform::Vector2 position, int size,
                        Callback<> complete, platform::Color color = platform::Color::White());

    // The pool of labels; grows, never shrinks.
    const std::vector<TextEffect*>& effectTexts() const { return _effectTexts; }

  private:
    // The first idle label, or a new "Effect Text" appended to the pool.
    TextEffect* GetText();

    std::vector<TextEffect*> _effectTexts;
};

}  // namespace Do
