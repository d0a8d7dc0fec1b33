// ParticleSystem: a simple world-space emitter of sprite particles. Each particle gets a
// lifetime, speed, size and rotation picked in the configured ranges, flies from the
// emitter inside a cone, falls with gravity, and is tinted and scaled over its life.
#pragma once

#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace platform {

class ParticleSystem : public Renderer {
  public:
    struct Burst {
        float time = 0;  // seconds after Play
        int count = 10;
    };
    struct Particle {
        Vector2 position;  // world units (or local, without simulateInWorldSpace)
        Vector2 velocity;  // world units per second
        float age = 0, lifetime = 1;
        float size = 0.2f;                        // world units
        float rotation = 0, angularVelocity = 0;  // degrees, degrees per second
    };

    Sprite sprite;
    float duration = 1;  // seconds of one emission cycle
    bool loop = false;
    bool playOnAwake = false;
    bool useUnscaledTime = false;
    bool simulateInWorldSpace = true;
    float startLifetimeMin = 1, startLifetimeMax = 1;  // seconds
    float startSpeedMin = 2, startSpeedMax = 3;        // world units per second
    float startSizeMin = 0.2f, startSizeMax = 0.3f;    // world units
    float startRotationMin = 0, startRotationMax = 0;  // degrees
    float angularVelocityMin = 0, angularVelocityMax = 0;
    Color startColor = Color::White();
    // Colour over life: multiplied in, from the first at birth to the second at death.
    Color colorOverLifetimeStart = Color::White();
    Color colorOverLifetimeEnd = Color::White();
    // Size over life: a multiplier from 1 at birth to this at death.
    float sizeOverLifetimeEnd = 1;
    // 1 = 9.81 world units per second squared downwards.
    float gravityModifier = 0;
    float emissionRate = 0;  // particles per second while playing
    std::vector<Burst> bursts;
    // Emission cone: direction (degrees, 90 = up) and full spread (degrees); spawn radius.
    float direction = 90;
    float spread = 30;
    float radius = 0;
    int maxParticles = 200;

    // Starts playing when playOnAwake is set.
    void Start() override;
    void Update() override;
    bool WantsUpdate() const override { return true; }
    void Render(DrawContext& ctx) override;

    void Play();
    // Stops emitting; with `clear` also removes the live particles.
    void Stop(bool clear = false);
    // Emits `count` particles now (even when stopped).
    void Emit(int count);
    void Clear() { particles_.clear(); }
    // Advances the simulation by `seconds` (Update calls it with the frame time).
    void Simulate(float seconds);

    bool isPlaying() const { return playing_; }
    // True while playing or while particles are alive.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

  private:
    std::vector<Particle> particles_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    bool playing_ = false;
    float time_ = 0;
    float emitCarry_ = 0;
    size_t nextBurst_ = 0;
};

}  // namespace platform
