#pragma once

#include "engine/core/Vector3.h"
#include "engine/core/WorldSystem.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Engine {

class CameraImpulseSignal;
class World;

// The camera shakes running in one world. Sources add impulses; camera rigs sample the sum at
// the world's game time, so a shake pauses with the time scale and a replay shakes alike. Each
// impulse trembles with phases of the system's own seeded sequence, numbered by the order the
// impulses came in, never the world's shared generator. A fixed number run at once: a new one
// beyond that replaces the one closest to its end. Adding and sampling allocate nothing.
class CameraImpulseSystem final : public WorldSystem {
public:
    static constexpr std::size_t MAX_IMPULSES = 16;

    struct Shake {
        // Along the camera's own right, up and forward axes, in world units.
        Vector3 Position;
        // Euler degrees about the camera's own axes.
        Vector3 Rotation;
    };

    // Adds the system to the world unless it has one; returns the world's system.
    static CameraImpulseSystem& Install(World& world);
    // The world's system, or null.
    static CameraImpulseSystem* Find(World& world);

    // The signal's values are copied: a shake outlives its asset. A strength of 0 or less adds nothing.
    void Add(const CameraImpulseSignal& signal, float strength, double startGameTime);
    Shake Sample(double gameTime) const;
    // Impulses that still move the camera at that time.
    std::size_t ActiveCount(double gameTime) const;
    void Clear();

private:
    struct Impulse {
        Vector3 PositionAmplitude;
        Vector3 RotationAmplitude;
        float Frequency = 0;
        float Duration = 0;
        float Strength = 0;
        double Start = 0;
        // Two phases per moved axis: three of position, three of rotation.
        std::array<float, 12> Phases{};
    };

    static bool Running(const Impulse& impulse, double gameTime);

    std::array<Impulse, MAX_IMPULSES> impulses{};
    std::size_t used = 0;
    std::uint32_t sequence = 0;
};

}  // namespace Engine
