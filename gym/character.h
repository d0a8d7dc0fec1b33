// Character (gym): Quib in the gym, a skeleton whose whole look (pictures and animations) is
// swapped by body (fat or not), dead look ("red" twins) and gym level. It plays the hub and
// practice looks, one pull-up per rep, and the show: the spotlight, the effect and the poses.
//
// Body, dead look and gym level are read from GameManager each time an operation runs.
#pragma once

#include <string>
#include <vector>

#include "foundation/callback.h"
#include "platform/routine.h"

namespace platform {
class SkeletonAnimation;
class SpriteRenderer;
class ParticleSystem;
}  // namespace platform

namespace Gym {

class Character : public platform::Behaviour {
  public:
    using Looks = std::vector<std::string>;  // look paths (GymSources)

    // The pet on screen; animations play on track 0.
    platform::SkeletonAnimation* sklAnm = nullptr;
    // Practice-room looks and hub looks by gym level 0..3, normal and fat body.
    Looks practices, fatPractices, idles, fatIdles;
    // Show poses: normal body at gym level 2 and 3; fat body at gym level 0..3.
    Looks lv3, lv4, fatLv1, fatLv2, fatLv3, fatLv4;
    // The same ten lists for the dead look, each as long as its twin.
    Looks redPractices, redFatPractices, redIdles, redFatIdles, redLv3, redLv4, redFatLv1,
        redFatLv2, redFatLv3, redFatLv4;
    // The show's spotlight, the effect shown when the show begins, and the camera flashes
    // (placed in the scene, not driven here).
    platform::SpriteRenderer* lightSpr = nullptr;
    platform::GameObject* fx = nullptr;
    platform::ParticleSystem* flash = nullptr;

    // Hub look for the current level with the idle animation; hides the spotlight.
    void LoadAsset();
    // Practice-room look for the current level with the idle animation.
    void LoadAssetPractice();
    // Hub look for the current level with the idle animation; the spotlight stays.
    void Idle();
    // Starts the practice routine on this character (one rep, then `complete`).
    void Practice(Do::Callback<> complete);
    // One rep: the practice animation once, then idle again, then `complete` (if set).
    platform::Routine AnimPractice(Do::Callback<> complete);
    // Starts the show: `animComplete` once the first pose stands, `complete` once the last
    // pose has been reached.
    void Show(Do::Callback<> animComplete, Do::Callback<> complete);
    // The next pose of the show.
    void SwitchShow();

    // Loads the look at `path`; false (one error line, the last look kept) when it names no
    // skeleton.
    bool Load(const std::string& path);

    // For the driver and tests.
    int pose() const { return _pose; }
    int maxPose() const { return _maxPose; }
    const std::string& lookPath() const { return _lookPath; }
    std::string animation() const;
    bool showWaiting() const { return static_cast<bool>(_show); }

  private:
    platform::Routine ShowRoutine(Do::Callback<> animComplete);
    // The hub look for the current level (`hideLight`: and the spotlight off).
    void LoadHub(bool hideLight);
    // Loads entry `index` of `list` (named `name` in the error line when it is too short).
    bool LoadEntry(const Looks& list, const char* name, int index);
    // `base` with the "red-" prefix when the pet is dead.
    std::string Anim(const std::string& base) const;
    // Sets `name` on track 0.
    void Play(const std::string& name, bool loop);
    // The show pose list of the current body, dead look and level, or null when the hub
    // look stays (normal body at level 0 or 1); `name` receives its name, `twin` the list
    // of the living look whose length gives the pose count.
    const Looks* PoseList(const char** name, const Looks** twin) const;

    Do::Callback<> _show;
    int _pose = -1;
    int _maxPose = 1;
    std::string _lookPath;
    platform::RoutineHandle _routine;
};

}  // namespace Gym
