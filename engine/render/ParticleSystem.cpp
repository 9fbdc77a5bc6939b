/*
 * Simulates an emitter's particles on the CPU and works out their current colour and size for
 * drawing. Each Update advances the play time and then calls Simulate, which first ages and moves
 * the living particles and then emits the new ones, so a new particle is first moved in the next
 * frame. Play resets the clock, the burst count and the emission debt together, since emission is
 * derived from all three. Random values come from one private state that Play leaves alone, so
 * repeated plays scatter differently.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Mathf.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void ParticleSystem::Play() {
    playing = true;
    playTime = 0.0f;
    ++playCount;
    burstCycles = 0;
    emissionDebt = 0.0f;
    particles.clear();
}

void ParticleSystem::Stop() {
    playing = false;
    playTime = 0.0f;
    particles.clear();
}

void ParticleSystem::OnEnable() {
    ReserveParticles();
    if (PlayOnAwake) Play();
}

// Made room for when the emitter comes on (with its level), not at its first burst in play.
void ParticleSystem::ReserveParticles() {
    // The clamp matters: a negative MaxParticles cast to size_t would become a huge number.
    if (particles.capacity() < static_cast<std::size_t>(std::max(MaxParticles, 0)))
        particles.reserve(static_cast<std::size_t>(MaxParticles));
}

void ParticleSystem::Update() {
    if (!playing) return;
    const float deltaTime = GetWorld().Time().DeltaTime();
    playTime += deltaTime;
    // Emission ends at Duration, so one more lifetime lets the last particles die: with 5 and 5
    // seconds, the system stops at 10.
    if (!Looping && playTime >= Duration + StartLifetime) {
        Stop();
        return;
    }
    Simulate(deltaTime);
}

void ParticleSystem::Simulate(float deltaTime) {
    const Vector3 gravity = GetWorld().Project().Gravity * GravityModifier;
    for (std::size_t i = 0; i < particles.size();) {
        Particle& particle = particles[i];
        particle.Age += deltaTime;
        if (particle.Age >= particle.Lifetime) {
            // Overwrites the dead particle with the last one instead of shifting the rest. The
            // index stays put, because the particle moved here has not been advanced yet this
            // frame.
            particle = particles.back();
            particles.pop_back();
            continue;
        }
        // Velocity changes first, and the position then uses the new velocity.
        particle.Velocity += gravity * deltaTime;
        particle.Position += particle.Velocity * deltaTime;
        if (SpinSpeed != 0.0f)
            particle.Rotation = Quaternion::AngleAxis(SpinSpeed * deltaTime, particle.SpinAxis) * particle.Rotation;
        ++i;
    }
    const bool emitting = Looping || playTime < Duration;
    // Particles already in flight were advanced above and go on flying until Update stops the
    // system.
    if (!emitting) return;
    // Counts from 0: at 12 seconds with a Duration of 5 this is cycle 2. A Duration of zero stays
    // in cycle 0, so a looping system bursts once per Play.
    const int cycle = Duration > 0 ? static_cast<int>(playTime / Duration) : 0;
    if (BurstCount > 0 && cycle >= burstCycles) {
        Emit(BurstCount);
        // Set from the current cycle rather than incremented, so a long frame that skips cycles
        // gives one burst, not several in a row.
        burstCycles = cycle + 1;
    }
    // Carries the fraction of a particle over between frames: at 10 a second and frames of 0.25 s,
    // the debt reaches 2.5, 2 are emitted and 0.5 stays, and the next frame emits 3.
    emissionDebt += std::max(EmissionRate, 0.0f) * deltaTime;
    const int due = static_cast<int>(emissionDebt);
    // Taken off even if Emit finds no room, so a full system builds up no backlog.
    emissionDebt -= static_cast<float>(due);
    Emit(due);
}

void ParticleSystem::Emit(int count) {
    // Can be negative if MaxParticles was lowered during play; the count then falls below zero and
    // nothing is emitted.
    const int room = std::max(MaxParticles, 0) - static_cast<int>(particles.size());
    count = std::min(count, room);
    if (count <= 0) return;
    ReserveParticles();
    // Positions are in world space, so particles do not follow the emitter once they are out.
    const Vector3 origin = GetTransform().Position();
    for (int i = 0; i < count; ++i) {
        Particle& particle = particles.emplace_back();
        particle.Position = origin;
        particle.Velocity = NextDirection() * StartSpeed;
        particle.Lifetime = StartLifetime;
        if (RandomStartColorEnabled) particle.Tint = RandomStartColor.Evaluate(NextUnit());
        if (SpinSpeed == 0.0f) continue;
        particle.SpinAxis = NextDirection();
        particle.Rotation = Quaternion::AngleAxis(NextUnit() * 360.0f, NextDirection());
    }
}

Vector3 ParticleSystem::NextDirection() {
    // Uniform on the sphere.
    const float y = NextUnit() * 2.0f - 1.0f;
    const float angle = NextUnit() * 2.0f * Mathf::PI;
    // Bands of equal height on a sphere have equal area, so an even y gives an even spread. For y
    // = 0.5 the ring's radius is about 0.866, which keeps the vector at unit length.
    const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
    return {ring * std::cos(angle), y, ring * std::sin(angle)};
}

float ParticleSystem::NextUnit() {
    // xorshift32: enough for scattering particles, and it leaves the world's sequence alone.
    randomState ^= randomState << 13;
    // The state must not be zero, since xorshift would then return zero forever; from a nonzero
    // seed it never gets there.
    randomState ^= randomState >> 17;
    randomState ^= randomState << 5;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and does not round up to
    // 1.
    return static_cast<float>(randomState >> 8) / static_cast<float>(1u << 24);
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    Color color = StartColor * particle.Tint;
    if (ColorOverLifetimeEnabled) {
        // A particle without a lifetime counts as being at the end of its life, which avoids
        // dividing by zero.
        const float lifeFraction = particle.Lifetime > 0 ? particle.Age / particle.Lifetime : 1.0f;
        color = color * ColorOverLifetime.Evaluate(lifeFraction);
    }
    if (ColorBySpeedEnabled) {
        const float span = ColorBySpeedRange.y - ColorBySpeedRange.x;
        const float speed = particle.Velocity.Magnitude();
        // Maps the speed onto the gradient: with a range of 2 to 6, a speed of 3 gives 0.25.
        // Speeds outside the range give values below 0 or above 1, and an empty range gives the
        // gradient's start.
        color = color * ColorBySpeed.Evaluate(span != 0 ? (speed - ColorBySpeedRange.x) / span : 0.0f);
    }
    return color;
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    if (!SizeOverLifetimeEnabled) return StartSize;
    const float lifeFraction = particle.Lifetime > 0 ? particle.Age / particle.Lifetime : 1.0f;
    return StartSize * SizeOverLifetime.Evaluate(lifeFraction);
}

// Only the settings are visited; play time, living particles and random state are not.
void ParticleSystem::Reflect(FieldVisitor& v) {
    v.Field("Duration", Duration);
    v.Field("Looping", Looping);
    v.Field("PlayOnAwake", PlayOnAwake);
    v.Field("StartLifetime", StartLifetime);
    v.Field("StartColor", StartColor);
    v.Field("RandomStartColorEnabled", RandomStartColorEnabled);
    v.Field("RandomStartColor", RandomStartColor);
    v.Field("ColorOverLifetimeEnabled", ColorOverLifetimeEnabled);
    v.Field("ColorOverLifetime", ColorOverLifetime);
    v.Field("ColorBySpeedEnabled", ColorBySpeedEnabled);
    v.Field("ColorBySpeed", ColorBySpeed);
    v.Field("ColorBySpeedRange", ColorBySpeedRange);
    v.Field("EmissionRate", EmissionRate);
    v.Field("BurstCount", BurstCount);
    v.Field("StartSpeed", StartSpeed);
    v.Field("StartSize", StartSize);
    v.Field("SizeOverLifetimeEnabled", SizeOverLifetimeEnabled);
    v.Field("SizeOverLifetime", SizeOverLifetime);
    v.Field("SpinSpeed", SpinSpeed);
    v.Field("GravityModifier", GravityModifier);
    v.Field("MaxParticles", MaxParticles);
}

}  // namespace Engine
