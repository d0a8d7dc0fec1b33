// Screen fitting: the one ratio that stretches cameras and play areas on screens taller or
// wider than 9:16, measured at boot; also starts the boot load and carries two run-wide
// flags of the home scene.
#pragma once

#include "foundation/singleton.h"
#include "platform/math.h"

namespace Do {

class GameConfig : public SingletonLate<GameConfig> {
  public:
    enum class ScreenType { Horizontal = 0, Vertical = 1 };

    ScreenType screenType = ScreenType::Vertical;
    static inline bool IsFirst = false;       // the home scene was entered once in this run
    static inline bool IsSelectGame = false;  // the mini-game list reopens on return home

    // The screen ratio, computed on first need.
    float RatioScaleScreen();
    // The real screen size in pixels, read anew each time.
    platform::Vector2 ScreenSize() const;
    // The ratio for a screen of W x H pixels.
    static float ComputeRatio(ScreenType type, float width, float height);
    // The ratio when no GameConfig exists yet (computed from the current screen).
    static float CurrentRatio();

  protected:
    void Register() override;

  private:
    platform::Vector2 screenSize{0, 0};
    float ratioScaleScreen = 0;
};

// Fits one interface canvas: keeps a reference width of 1080 on screens narrower than that
// and uses the real pixels on larger ones. Where that would leave the canvas shorter than the
// layout (a landscape window, a squat one) the canvas fits the layout's height instead, so the
// portrait layout stays whole in a column (see scenes/screen_fit.h). Every canvas the scene
// builders make carries one; it follows the window when its size changes.
class CanvasConfig : public platform::Behaviour {
  public:
    enum class ScreenType { Vertical = 0, Horizontal = 1 };
    ScreenType type = ScreenType::Vertical;
    platform::Vector2 targetScreen{1080, 1920};
    // The reference resolution for a W x H screen.
    static platform::Vector2 ReferenceFor(ScreenType type, platform::Vector2 target,
                                          platform::Vector2 screen);
    // Sets the canvas's reference (and which side it matches) for the screen now.
    void Apply();
    void Awake() override { Apply(); }
    void Update() override;

  private:
    platform::Vector2 _screenSize{0, 0};
};

// Holds the scene's dialog canvas.
class DialogManager : public SingletonLate<DialogManager> {
  public:
    platform::GameObject* canvas = nullptr;
    bool WantsUpdate() const override { return false; }
};

}  // namespace Do
