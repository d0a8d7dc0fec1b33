// BathRoom: the panel of the third room. The soap, dragged over Quib, lathers the dirt spots
// it passes (+5 cleanliness each) and leaves a trail of foam; the shower, dragged over him
// after the soap, rinses: the lathered spots go (+10 each) and a coin flies to the counter.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "home/room.h"
#include "platform/math.h"
#include "platform/render/texture.h"
#include "platform/routine.h"
#include "platform/tween.h"

namespace platform {
class Camera;
class Image;
class ParticleSystem;
class RectTransform;
}  // namespace platform

namespace Home {

// The widgets (and the camera and the pet's masks) the bathroom's builder gives it.
struct BathRoomView {
    platform::Camera* mainCamera = nullptr;
    platform::Image* iconSoap = nullptr;
    platform::Image* iconBath = nullptr;
    int characterMask = 0;                         // the pet's body: where the soap lathers
    int bathMask = 0;                              // where the shower rinses
    platform::ParticleSystem* particle = nullptr;  // the shower's water
    // Makes a bubble image under `poolRect` (there is no copying of objects: the template is
    // a builder).
    std::function<platform::Image*(platform::GameObject* parent)> bumbleTemplate;
    std::vector<platform::Sprite> bumbles;
    platform::GameObject* poolRect = nullptr;
};

class BathRoom : public Room {
  public:
    enum class State { None = 0, Soap = 1, Bath = 2 };
    // The foam trail keeps at most this many bubbles, the oldest reused first.
    static constexpr int PoolSize = 10;
    // World units the soap travels on Quib between two trail bubbles.
    static constexpr float TrailStep = 1;

    // Takes the widgets its builder made, once, as the scene is built.
    void SetView(BathRoomView view) { view_ = std::move(view); }
    // What the widgets show (the driver reads them).
    const BathRoomView& view() const { return view_; }

    // ---- run-time
    std::vector<platform::Image*> pools;    // the foam trail
    std::vector<platform::Image*> follows;  // the bubbles on lathered spots
    std::vector<int> _ids;                  // spots lathered since the last rinse
    platform::Vector2 _originSoap, _originBath;
    platform::Vector2 _position;
    platform::Vector2 _instancePosition{0, 0};
    State _state = State::None;
    bool _isSoap = false;

    // A finger lands on the soap / on the shower.
    void ButtonSoap();
    void ButtonBath();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // ---- what the driver reads
    int rinses() const { return _rinses; }
    bool rinsing() const { return _fade.IsActive(); }
    // Bubbles shown in a list.
    static int Shown(const std::vector<platform::Image*>& list);
    // The trail bubble laid last (null before the first).
    platform::Image* lastTrail() const { return _lastTrail; }

  private:
    BathRoomView view_;
    // The world point under a canvas point, and back.
    platform::Vector2 ToWorld(platform::Vector2 canvas) const;
    platform::Vector2 ToCanvas(platform::Vector2 world) const;
    // The soap at `p`: lathers the spot under it, lays the foam trail.
    void FindSoap(platform::Vector2 p);
    // The shower at `p`: one rinse per soaping.
    void FindBath(platform::Vector2 p);
    // The rinse: the lathered spots go; the bubbles fade away in a second.
    void Rinse();
    // A marker bubble (a hidden one, or a new one).
    platform::Image* GetFollow();
    // A trail bubble (a hidden one, a new one, or the oldest).
    platform::Image* GetPools();
    // A new bubble from the template.
    platform::Image* MakeBubble();
    // Gives a bubble a random picture, its own size and a random turn, at world point `at`.
    void Dress(platform::Image* bubble, platform::Vector2 at);
    // Every shown bubble white and opaque again, and hidden.
    void HideBubbles();
    // Where a tool rests.
    void PutBack(platform::Image* tool, platform::Vector2 origin);

    bool _started = false;
    int _rinses = 0;
    int _made = 0;  // bubbles made, for their names
    platform::Image* _lastTrail = nullptr;
    platform::Tween _fade;
};

}  // namespace Home
