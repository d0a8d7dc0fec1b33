// PetReactions: what makes each of Quib's actions read on screen, around the rules that
// change his needs: a face over his head after each food (yum, yuck, a spicy fit), crumbs
// while he chews, fire from his mouth after the chilli, a "+15%" rising from the bar a food
// fills (the need's real change), the slow "Z z z" while he sleeps, and the full refill as a
// moment (the four bars fill one after the other, each with a sparkle), a purr and a heart or
// two when his body is stroked, and a small twitch when it is tapped.
//
// Nothing here touches a need or the pet's routine: the effects run beside them and end on
// their own, so no action lasts longer for them.
#pragma once

#include <array>
#include <string>

#include "foundation/food_type.h"
#include "home/room.h"
#include "platform/math.h"
#include "platform/render/texture.h"
#include "platform/routine.h"
#include "platform/tween.h"

namespace platform {
class AudioSource;
class Camera;
class ParticleSystem;
class SpriteRenderer;
}  // namespace platform

namespace Home {

class HomeManager;

class PetReactions : public HousePart {
  public:
    // The four needs, by StateType.
    using Needs = std::array<float, 4>;
    // How a food reads.
    enum class Taste { None, Yum, Yuck, Spicy };

    static constexpr float FaceTime = 1.8f;       // a face stays (the chilli's: SpicyTime)
    static constexpr float SpicyTime = 3.2f;      // the chilli's fit
    static constexpr float MaxHold = 6.f;         // ... held at most this long for its routine
    static constexpr float GainTime = 1.1f;       // a "+15%" rises
    static constexpr float SnoreEvery = 1.2f;     // a "Z" while he sleeps
    static constexpr float RefillStep = 0.35f;    // between two bars of the refill
    static constexpr float StrokeLength = 0.8f;   // world units along his body to stroke him
    static constexpr float HeartEvery = 1.4f;     // world units of stroke between two hearts
    static constexpr float TapSlop = 0.15f;       // a press that moves less is a tap

    // ---- set in the scene
    platform::Camera* cam = nullptr;
    platform::SpriteRenderer* face = nullptr;   // over his head
    platform::ParticleSystem* crumbs = nullptr; // at his mouth
    platform::ParticleSystem* fire = nullptr;   // at his mouth
    platform::ParticleSystem* sparkle = nullptr;
    platform::ParticleSystem* hearts = nullptr;  // at the stroking finger
    platform::AudioSource* purr = nullptr;       // loops while he is stroked
    int bodyMask = 0;                            // his body (the face is the slap's)
    platform::GameObject* textParent = nullptr; // the floating texts' canvas object
    platform::Sprite yum, yuck, spicy;

    // The needs now (zeros without the simulation).
    static Needs ReadNeeds();
    static Taste TasteOf(Do::FoodType type);

    // Quib was given `type`; `before` and `after` are the needs around its effect.
    void Ate(Do::FoodType type, const Needs& before, const Needs& after);
    // A "+N%" rising from need `need`'s bar (nothing for less than half a point).
    void Gained(int need, float amount);
    // The full refill: the bars from `before` to full, one after the other.
    void Refilled(const Needs& before);
    // The finger on the room (world points): a stroke along his body purrs, a tap twitches.
    void PressAt(platform::Vector2 p);
    void DragTo(platform::Vector2 p);
    void Release();

    // ---- what the driver reads
    std::string faceShown() const;
    bool crumbsPlaying() const;
    bool firePlaying() const;
    int gainsShown() const { return _gains; }
    std::string lastGain() const { return _lastGain; }
    int snores() const { return _snores; }
    int refillStep() const { return _refillStep; }
    bool stroking() const { return _stroking; }
    int heartsShown() const { return _hearts; }
    int twitches() const { return _twitches; }
    bool purring() const;

    void Update() override;

  private:
    void ShowFace(const platform::Sprite& sprite, float seconds, bool shake);
    // A floating text at a canvas point; false when there is nowhere to show it.
    bool Float(const std::string& text, platform::Vector2 at, float size, platform::Color colour,
               float rise, float seconds);
    platform::Vector2 Canvas(platform::Vector2 world) const;
    platform::Vector2 MouthWorld() const;
    platform::Routine RefillRoutine(Needs before);
    // Whether something (the video's screen) covers the need bars.
    bool BarsCovered() const;

    platform::Tween _faceTween, _faceShake;
    platform::RoutineHandle _refill;
    float _faceLeft = 0;
    float _holdFace = 0;  // seconds the face may still wait for the routine's end
    float _snoreTime = 0;
    int _snoreIndex = 0;
    int _snores = 0;
    int _gains = 0;
    std::string _lastGain;
    int _refillStep = -1;
    void EndStroke();
    bool OnBody(platform::Vector2 p) const;
    bool _onBody = false, _stroking = false;
    platform::Vector2 _last{};
    float _stroke = 0, _heartAt = 0;
    int _hearts = 0, _twitches = 0;
    platform::Tween _twitch;
};

}  // namespace Home
