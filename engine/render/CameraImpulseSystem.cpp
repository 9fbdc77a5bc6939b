/*
 * Keeps a fixed pool of shakes and sums them for a given game time. Add fills a slot with the
 * signal's values and fresh phases. Sample and ActiveCount work out each shake from its start time
 * alone, so nothing is advanced per frame, and finished shakes stay in their slots until Add
 * reuses them.
 */
#include "engine/render/CameraImpulseSystem.h"

#include "engine/core/Mathf.h"
#include "engine/core/World.h"
#include "engine/render/CameraImpulseSignal.h"

#include <cmath>
#include <memory>

namespace Engine {

namespace {

// splitmix32: well-spread phases from consecutive numbers.
std::uint32_t Mix(std::uint32_t value) {
    value += 0x9E3779B9u;
    value = (value ^ (value >> 16)) * 0x85EBCA6Bu;
    value = (value ^ (value >> 13)) * 0xC2B2AE35u;
    return value ^ (value >> 16);
}

// Two sines of unrelated frequencies sum to a tremble that does not look periodic.
float Tremble(float seconds, float frequency, float phaseA, float phaseB) {
    const float angle = 2.0f * Mathf::PI * frequency * seconds;
    // The weights add up to 1, so the result stays within -1..1 and an amplitude bounds the swing
    // at strength 1.
    return 0.65f * std::sin(angle + phaseA) + 0.35f * std::sin(1.73f * angle + phaseB);
}

}  // namespace

CameraImpulseSystem& CameraImpulseSystem::Install(World& world) {
    if (CameraImpulseSystem* existing = Find(world)) return *existing;
    auto system = std::make_unique<CameraImpulseSystem>();
    CameraImpulseSystem& installed = *system;
    world.AddSystem(std::move(system));
    return installed;
}

CameraImpulseSystem* CameraImpulseSystem::Find(World& world) { return world.GetSystem<CameraImpulseSystem>(); }

bool CameraImpulseSystem::Running(const Impulse& impulse, double gameTime) {
    const double seconds = gameTime - impulse.Start;
    return seconds >= 0 && seconds < impulse.Duration;
}

void CameraImpulseSystem::Add(const CameraImpulseSignal& signal, float strength, double startGameTime) {
    if (!(strength > 0) || !(signal.Duration > 0)) return;
    Impulse* slot = nullptr;
    for (std::size_t i = 0; i < used && !slot; ++i)
        if (!Running(impulses[i], startGameTime)) slot = &impulses[i];
    if (!slot && used < MAX_IMPULSES) slot = &impulses[used++];
    if (!slot) {
        slot = &impulses[0];
        // Every slot is running here. Ends are compared, not starts: a shake begun at 10 for 0.4
        // seconds gives way before one begun at 9 for 2.
        for (Impulse& candidate : impulses)
            if (candidate.Start + candidate.Duration < slot->Start + slot->Duration) slot = &candidate;
    }
    Impulse& impulse = *slot;
    impulse.PositionAmplitude = signal.PositionAmplitude;
    impulse.RotationAmplitude = signal.RotationAmplitude;
    impulse.Frequency = signal.Frequency;
    impulse.Duration = signal.Duration;
    impulse.Strength = strength;
    impulse.Start = startGameTime;
    const std::uint32_t base = Mix(++sequence);
    // Dropping 8 bits leaves 24, which a float holds exactly; 16777216 is 2 to the 24th, so the
    // phases spread over one full turn.
    for (std::size_t i = 0; i < impulse.Phases.size(); ++i)
        impulse.Phases[i] =
            static_cast<float>(Mix(base + static_cast<std::uint32_t>(i)) >> 8) * (2.0f * Mathf::PI / 16777216.0f);
}

CameraImpulseSystem::Shake CameraImpulseSystem::Sample(double gameTime) const {
    Shake sum{};
    for (std::size_t i = 0; i < used; ++i) {
        const Impulse& impulse = impulses[i];
        // Subtracted as doubles before narrowing, so a late game time costs the shake no
        // precision.
        const float seconds = static_cast<float>(gameTime - impulse.Start);
        const float weight = impulse.Strength * CameraImpulseSignal::Envelope(seconds, impulse.Duration);
        if (weight == 0.0f) continue;
        for (int axis = 0; axis < 3; ++axis) {
            // Position uses phases 0 to 5 and rotation 6 to 11: axis 1 takes 2 and 3, then 8 and
            // 9.
            const auto& p = impulse.Phases;
            sum.Position[axis] += weight * impulse.PositionAmplitude[axis] *
                                  Tremble(seconds, impulse.Frequency, p[2 * axis], p[2 * axis + 1]);
            sum.Rotation[axis] += weight * impulse.RotationAmplitude[axis] *
                                  Tremble(seconds, impulse.Frequency, p[6 + 2 * axis], p[7 + 2 * axis]);
        }
    }
    return sum;
}

std::size_t CameraImpulseSystem::ActiveCount(double gameTime) const {
    std::size_t count = 0;
    for (std::size_t i = 0; i < used; ++i)
        if (Running(impulses[i], gameTime)) ++count;
    return count;
}

// The sequence runs on, so later impulses still get new phases.
void CameraImpulseSystem::Clear() { used = 0; }

}  // namespace Engine
