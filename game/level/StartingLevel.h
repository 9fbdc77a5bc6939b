#pragma once

#include "engine/core/WorldSystem.h"

#include <optional>

namespace Engine {
class World;
}

// A launch option: the level a run starts at instead of the stored one. The stored level stays
// as it was until the run itself moves to another level. Set it before the scene loads; the
// level manager reads it when it is created.
class StartingLevel final : public Engine::WorldSystem {
public:
    explicit StartingLevel(int startLevel) : level(startLevel) {}

    // Throws std::out_of_range outside 1..LevelTracker::MAX_LEVEL.
    static void Set(Engine::World& world, int level);
    // The world's starting level, or none when the stored level is to be used.
    static std::optional<int> Of(const Engine::World& world);

private:
    int level;
};
