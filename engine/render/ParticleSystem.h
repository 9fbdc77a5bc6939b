#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/AnimationCurve.h"
#include "engine/render/Gradient.h"

#include <cstdint>
#include <vector>

namespace Engine {

// An emitter of short-lived particles: one cycle of Duration seconds (repeated while
// Looping), each particle living StartLifetime seconds with StartColor, optionally
// recoloured over its life and by its speed. Each cycle emits BurstCount particles at
// once and EmissionRate per second after that, from the object's position in random
// directions at StartSpeed; particles then fly in world space under the project's
// gravity times GravityModifier, each turning SpinSpeed degrees a second about an axis of
// its own. Runs on game time while live; the particle system renderer on the same object
// draws it (one without a renderer is drawn as plain squares).
// Emission draws from the system's own random sequence, never the world's shared one.
class ParticleSystem : public Behaviour {
public:
    float Duration = 5.0f;
    bool Looping = true;
    // Plays each time the system goes live.
    bool PlayOnAwake = true;
    float StartLifetime = 5.0f;
    Color StartColor = Color::White();
    // Each particle's start colour is also multiplied by this gradient at a random point of it
    // (a gradient of fixed keys gives one of its colours).
    bool RandomStartColorEnabled = false;
    Gradient RandomStartColor;
    bool ColorOverLifetimeEnabled = false;
    Gradient ColorOverLifetime;
    bool ColorBySpeedEnabled = false;
    Gradient ColorBySpeed;
    // Speeds that map to the start and the end of ColorBySpeed.
    Vector2 ColorBySpeedRange{0.0f, 1.0f};
    float EmissionRate = 10.0f;
    int BurstCount = 0;
    float StartSpeed = 5.0f;
    // Side of a particle's square in world units.
    float StartSize = 1.0f;
    // Multiplies StartSize over a particle's life (time 0 to 1).
    bool SizeOverLifetimeEnabled = false;
    AnimationCurve SizeOverLifetime;
    // Degrees a second; a spinning particle also starts at a random orientation.
    float SpinSpeed = 0.0f;
    float GravityModifier = 0.0f;
    // Emission waits while this many particles live.
    int MaxParticles = 1000;

    struct Particle {
        Vector3 Position;
        Vector3 Velocity;
        float Age = 0.0f;
        float Lifetime = 0.0f;
        Color Tint = Color::White();
        Quaternion Rotation = Quaternion::Identity();
        // Unit axis the particle spins about.
        Vector3 SpinAxis{0.0f, 1.0f, 0.0f};
    };

    // Starts from the beginning, also when already playing, so a repeated effect shows
    // again at once.
    void Play();
    // Ends the emission and clears the particles.
    void Stop();
    // Playing from Play() until Stop() or, without Looping, until the last particle of
    // the cycle has died (Duration + StartLifetime).
    bool IsPlaying() const { return playing; }
    // Seconds played since the latest Play().
    float PlayTime() const { return playTime; }
    // Calls of Play() (and plays on going live) since the system was created.
    int PlayCount() const { return playCount; }
    // The living particles, in no particular order.
    const std::vector<Particle>& Particles() const { return particles; }
    // A particle's colour now: StartColor and its own tint, then its life's and its speed's colour.
    Color ColorOf(const Particle& particle) const;
    // A particle's size now: StartSize, times its life's size.
    float SizeOf(const Particle& particle) const;

    void OnEnable() override;

protected:
    void Update() override;
    void Reflect(FieldVisitor& v) override;

private:
    void Simulate(float deltaTime);
    void Emit(int count);
    void ReserveParticles();
    float NextUnit();
    Vector3 NextDirection();

    bool playing = false;
    float playTime = 0.0f;
    int playCount = 0;
    // Cycles whose burst went out since the latest Play().
    int burstCycles = 0;
    float emissionDebt = 0.0f;
    std::uint32_t randomState = 0x9E3779B9u;
    std::vector<Particle> particles;
};

}  // namespace Engine
