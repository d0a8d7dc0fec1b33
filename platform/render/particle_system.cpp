// ParticleSystem simulation and drawing.
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/object.h"
#include "platform/random.h"
#include "platform/render/sprite_mesh.h"
#include "platform/time.h"

namespace platform {

// Moves sprite particles on the CPU and draws them as rotated quads. Update passes the frame time
// to Simulate, which ages, moves and removes the living first and then, while playing, spawns new
// ones through Emit. time_, emitCarry_ and nextBurst_ hold the place in the current emission
// cycle, and Play resets all three. Render builds the mesh anew from particles_ on each call that
// has something to draw.
void ParticleSystem::Start() {
    if (playOnAwake && !playing_) Play();
}

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

// Restarts the cycle even when already playing; live particles stay.
void ParticleSystem::Play() {
    playing_ = true;
    time_ = 0;
    emitCarry_ = 0;
    nextBurst_ = 0;
}

// Without clear, Simulate goes on moving the remaining particles until they die, and isAlive stays
// true until then.
void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

// New particles at the emitter (in world space, the Transform's position).
void ParticleSystem::Emit(int count) {
    Vector2 origin{0, 0};
    if (simulateInWorldSpace && gameObject()) {
        Vector3 p = transform().position();
        origin = {p.x, p.y};
    }
    // Particles over the maxParticles cap are dropped, not owed to a later call.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        // Direction 90 with spread 30 picks angles from 75 to 105 degrees.
        float angle = (direction + Random::Range(-spread / 2, spread / 2)) * kDeg2Rad;
        Vector2 dir{std::cos(angle), std::sin(angle)};
        p.position = origin + dir * Random::Range(0.f, radius);
        p.velocity = dir * Random::Range(startSpeedMin, startSpeedMax);
        // The floor keeps the age / lifetime division in Render finite.
        p.lifetime = std::max(0.01f, Random::Range(startLifetimeMin, startLifetimeMax));
        p.size = Random::Range(startSizeMin, startSizeMax);
        p.rotation = Random::Range(startRotationMin, startRotationMax);
        p.angularVelocity = Random::Range(angularVelocityMin, angularVelocityMax);
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds < 0) seconds = 0;
    // Age and move the living.
    const float g = 9.81f * gravityModifier;
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity.y -= g * seconds;
        p.position += p.velocity * seconds;
        p.rotation += p.angularVelocity * seconds;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!playing_) return;
    // Emit for the time that passed: bursts whose time came, and the steady rate.
    float before = time_;
    time_ += seconds;
    while (true) {
        // Bursts are taken in list order, so they must be sorted by time: an early one behind a
        // later one waits for it. One timed after duration is not reached.
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= std::min(time_, duration)) {
            Emit(bursts[nextBurst_].count);
            ++nextBurst_;
        }
        float emitEnd = std::min(time_, duration);
        if (emitEnd > before && emissionRate > 0) {
            // The fraction left over is carried to the next step. At 30 per second and steps of
            // 1/60 s each step adds 0.5, which would truncate to zero every time without the
            // carry.
            emitCarry_ += (emitEnd - before) * emissionRate;
            int n = static_cast<int>(emitCarry_);
            emitCarry_ -= static_cast<float>(n);
            Emit(n);
        }
        if (time_ < duration) break;
        if (!loop) {
            playing_ = false;
            break;
        }
        // Next cycle: keep the overflow.
        time_ -= duration;
        // The rest of the step counts from the new cycle's start. With duration 1, a step from 0.9
        // to 1.2 emits for 0.1 s, then for 0.2 s.
        before = 0;
        nextBurst_ = 0;
        // Subtracting a zero duration never brings time_ below it, so the loop would not end.
        if (duration <= 0) break;
    }
}

void ParticleSystem::Render(DrawContext& ctx) {
    if (particles_.empty() || sprite.empty()) return;
    vertices_.clear();
    indices_.clear();
    Rect uv = SpriteUV(sprite);
    float aspect = sprite.rect.height > 0 ? sprite.rect.width / sprite.rect.height : 1;
    for (const Particle& p : particles_) {
        float t = p.lifetime > 0 ? p.age / p.lifetime : 1;
        Color c = startColor * Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, t);
        float s = p.size * (1 + (sizeOverLifetimeEnd - 1) * t);
        float hw = s * aspect / 2, hh = s / 2;
        float rad = p.rotation * kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
        int base = static_cast<int>(vertices_.size());
        const Vector2 offs[4] = {{-hw, -hh}, {-hw, hh}, {hw, hh}, {hw, -hh}};
        // Same corner order as offs; uv.y is the top edge, so the bottom corners take uv.y +
        // uv.height.
        const Vector2 uvs[4] = {{uv.x, uv.y + uv.height},
                                {uv.x, uv.y},
                                {uv.x + uv.width, uv.y},
                                {uv.x + uv.width, uv.y + uv.height}};
        for (int k = 0; k < 4; ++k) {
            Vector2 o{offs[k].x * cs - offs[k].y * sn, offs[k].x * sn + offs[k].y * cs};
            vertices_.push_back({p.position + o, c, uvs[k]});
        }
        for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    }
    // Must match the space Emit chose for the origin.
    if (simulateInWorldSpace)
        ctx.DrawWorldTriangles(sprite.texture.get(), vertices_, indices_);
    else
        ctx.DrawTriangles(sprite.texture.get(), vertices_, indices_);
}

}  // namespace platform
