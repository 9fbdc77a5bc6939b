/*
 * Keeps the optional starting level as a system of the world, so it belongs to that world rather
 * than to global state.
 */
#include "game/level/StartingLevel.h"

#include "engine/core/World.h"
#include "game/level/LevelTracker.h"

#include <fmt/format.h>

#include <memory>
#include <stdexcept>

void StartingLevel::Set(Engine::World& world, int level) {
    if (!LevelTracker::IsPlayable(level))
        throw std::out_of_range(
            fmt::format("A run cannot start at level {}: levels go from 1 to {}", level, LevelTracker::MAX_LEVEL));
    // Overwrites the existing system instead of adding a second: setting 3 and then 5 leaves one
    // system holding 5.
    if (StartingLevel* existing = world.GetSystem<StartingLevel>()) {
        existing->level = level;
        return;
    }
    world.AddSystem(std::make_unique<StartingLevel>(level));
}

std::optional<int> StartingLevel::Of(const Engine::World& world) {
    const StartingLevel* start = world.GetSystem<StartingLevel>();
    if (!start) return std::nullopt;
    return start->level;
}
