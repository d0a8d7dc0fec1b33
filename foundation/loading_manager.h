// The loading screen: a full-screen cover whose progress bar fills in timed stages while the
// next scene loads, then tells the new scene's objects that loading is over, in two passes:
// load-data callbacks (last registered first) and, 0.2 s after the bar is full,
// end-loading callbacks (in registration order).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/callback.h"
#include "platform/report.h"
#include "platform/routine.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace Do {

// One loading tip in both languages.
struct LoadingContent {
    std::string Eng;
    std::string Vie;
};

class LoadingManager : public platform::Behaviour, public platform::Describable {
  public:
    static constexpr const char* SCENE_LOADING = "Loading";
    static constexpr const char* SCENE_PLUGINS = "Plugins";
    static constexpr const char* SCENE_HOME = "Home";
    static constexpr const char* SCENE_GYM = "Gym";
    static constexpr const char* SCENE_GAME_WHACK = "Whack";
    static constexpr const char* SCENE_GAME_CRAZY_ARROW = "CrazyArrow";
    static constexpr const char* SCENE_GAME_HUNGRY = "Hungry";
    static constexpr float DelayTime = 0.3f;
    static constexpr float Accelerate = 1.5f;
    static constexpr float EndDelayTime = 0.2f;

    static LoadingManager* Instance() { return instance; }
    // True while the active scene is "Loading".
    static bool IsLoading();

    platform::GameObject* root = nullptr;
    platform::Image* sliderFill = nullptr;
    platform::Text* text = nullptr;
    platform::Text* contentText = nullptr;
    std::vector<LoadingContent> contents;
    // The random draw in [lo, hi] used for the stage targets (the platform's by default).
    std::function<float(float, float)> randomRange;

    // Shows the loading screen and loads one scene.
    void LoadScene(const std::string& nameScene);
    // Shows the loading screen and loads two scenes one after the other (boot).
    void LoadScene(const std::string& scene1, const std::string& scene2);
    void AddCallBackLoadData(Callback<> callback);
    void AddCallBackEndLoading(Callback<> callback);
    // Runs the load-data callbacks, last registered first, and clears them.
    void CallEventLoadData();
    // Runs the load-data pass, then the end-loading callbacks in order, and clears them.
    void CallEventEndLoading();
    // Writes a random tip other than the last one in the current language.
    void ShowTip();
    // Whether the cover is up.
    bool Showing() const;
    float progress() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Whether the cover shows, and how far the load is.
    void Describe(platform::Reporter& out) const override;

  private:
    static inline LoadingManager* instance = nullptr;
    // Stage A: after `delay`, fill to `target` over `duration`; loads `scene` at its end if armed.
    void StageA(float target, float delay, float duration, const std::string& scene,
                Callback<> next);
    // Fills from the bar's value to `target` over `duration` after `delay`, then `done`.
    void Fill(float target, float delay, float duration, Callback<> done);
    void SingleSequence(const std::string& scene);
    // The boot's staged fill over two scene loads.
    void BootSequence(const std::string& scene1, const std::string& scene2);
    // Runs `then` once every game file has arrived (at once when they all have); meanwhile
    // the bar shows the arrival over its first `share`.
    void WhenContentReady(float share, Callback<> then);
    platform::Routine ContentRoutine(float share, Callback<> then);
    void EndStep();
    void StartTitle();
    platform::Routine TitleRoutine();
    float Draw(float lo, float hi);

    int _textCount = 0;
    std::string _content = "Loading";
    bool _loadScene = false;
    platform::RoutineHandle _routineTitle;
    Callback<> _callbackLoadRoutine;
    std::vector<Callback<>> _listLoadData;
    std::vector<Callback<>> _listEndLoad;
    int _pickContent = -1;
};

}  // namespace Do
