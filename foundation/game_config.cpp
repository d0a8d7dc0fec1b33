/*
 * Fits the game to the output size in two separate ways. GameConfig computes one ratio against a
 * 9:16 or 16:9 screen and keeps it, while CanvasConfig sets its canvas's reference resolution and
 * does so again when the output size changes. Registering GameConfig also keeps its object across
 * scenes, sets the target frame rate and, if loading is under way, starts the scene load.
 */
#include "foundation/game_config.h"

#include <cstdio>

#include "foundation/loading_manager.h"
#include "platform/log.h"
#include "platform/render/canvas.h"
#include "platform/render/display.h"
#include "platform/time.h"

namespace Do {

namespace {
platform::Vector2 RealScreen() {
    return {static_cast<float>(platform::Display::outputWidth()),
            static_cast<float>(platform::Display::outputHeight())};
}

std::string FloatText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}
}  // namespace

float GameConfig::ComputeRatio(ScreenType type, float width, float height) {
    if (width <= 0 || height <= 0) return 1;
    // A vertical 1080 x 2400 screen has aspect 0.45, which gives 0.5625 / 0.45 = 1.25; 1080 x 1920
    // gives 1, and wider screens fall below 1.
    const float aspect = width / height;
    return type == ScreenType::Vertical ? (1080.f / 1920.f) / aspect : (1920.f / 1080.f) / aspect;
}

float GameConfig::CurrentRatio() {
    // Without an instance the ratio is worked out for a vertical screen on each call and not
    // stored.
    if (GameConfig* g = Instance()) return g->RatioScaleScreen();
    platform::Vector2 s = RealScreen();
    return ComputeRatio(ScreenType::Vertical, s.x, s.y);
}

float GameConfig::RatioScaleScreen() {
    // Zero means not computed yet. Once set, the ratio stays the same through later size changes
    // until Register clears it.
    if (ratioScaleScreen <= 0) {
        platform::Vector2 s = ScreenSize();
        ratioScaleScreen = ComputeRatio(screenType, s.x, s.y);
    }
    return ratioScaleScreen;
}

platform::Vector2 GameConfig::ScreenSize() const {
    return RealScreen();
}

void GameConfig::Register() {
    SingletonLate::Register();
    platform::GameObject::DontDestroyOnLoad(gameObject());
    ratioScaleScreen = 0;
    float ratio = RatioScaleScreen();
    screenSize = ScreenSize();
    platform::Log::Info("Screen Size -- " + screenSize.ToString() + " -- " + FloatText(ratio));
    platform::Time::targetFrameRate = 60;
    platform::Log::Info("Android");
    if (LoadingManager::IsLoading() && LoadingManager::Instance())
        LoadingManager::Instance()->LoadScene(LoadingManager::SCENE_PLUGINS,
                                              LoadingManager::SCENE_HOME);
}

platform::Vector2 CanvasConfig::ReferenceFor(ScreenType type, platform::Vector2 target,
                                             platform::Vector2 screen) {
    // Sorting the sides lets the target be given in either orientation.
    float lo = std::min(target.x, target.y), hi = std::max(target.x, target.y);
    platform::Vector2 t =
        type == ScreenType::Vertical ? platform::Vector2{lo, hi} : platform::Vector2{hi, lo};
    bool smaller = type == ScreenType::Vertical ? screen.x < t.x : screen.y < t.y;
    // A 720 x 1600 screen with a 1080 x 1920 target gives 1080 x 2400, keeping the screen's shape.
    // The width test avoids a division by zero.
    if (smaller && screen.x > 0) return {t.x, t.x * screen.y / screen.x};
    return screen;
}

void CanvasConfig::Apply() {
    // Stored before the canvas check, so an object without a canvas does not make Update call
    // Apply every frame.
    _screenSize = RealScreen();
    platform::Vector2 ref = ReferenceFor(type, targetScreen, _screenSize);
    auto* canvas = GetComponent<platform::Canvas>();
    if (!canvas) return;
    // Matching the width, the canvas is ref.y units tall; if that is shorter than the layout,
    // match the layout's height instead (the sides then show more).
    const float lo = std::min(targetScreen.x, targetScreen.y);
    const float hi = std::max(targetScreen.x, targetScreen.y);
    const float layoutWidth = type == ScreenType::Vertical ? lo : hi;
    const float layoutHeight = type == ScreenType::Vertical ? hi : lo;
    // A vertical layout on a 1280 x 720 screen gets a reference 720 tall, less than 1920, so the
    // height is matched instead. The half unit absorbs float rounding when the two heights are
    // meant to be equal.
    if (ref.y + 0.5f < layoutHeight) {
        canvas->referenceResolution = {layoutWidth, layoutHeight};
        canvas->matchWidthOrHeight = 1;
    } else {
        canvas->referenceResolution = ref;
        canvas->matchWidthOrHeight = 0;
    }
}

void CanvasConfig::Update() {
    platform::Vector2 now = RealScreen();
    if (now.x != _screenSize.x || now.y != _screenSize.y) Apply();
}

}  // namespace Do
