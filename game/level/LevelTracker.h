#pragma once

#include "engine/core/Event.h"

#include <cstdint>

namespace Engine {
class StoredSettings;
}

// The level number the player is on (kept across launches) and the progress
// through the current level (not kept). Owned by the LevelManager.
class LevelTracker {
public:
    static constexpr const char* LEVEL_SETTINGS_KEY = "Level";
    // The highest level number. Choosing the template of level N records the choice of every
    // level before it, so the bound keeps that to milliseconds and megabytes.
    static constexpr int MAX_LEVEL = 100000;
    // The one check of a level number the game can play, 1..MAX_LEVEL; wide, so that a number read
    // from outside is checked before it is narrowed.
    static constexpr bool IsPlayable(std::int64_t level) { return level >= 1 && level <= MAX_LEVEL; }

    // Raised after every accepted write of Level, also when the value is unchanged.
    Engine::Event<> OnLevelChange;
    // Raised after every write of Progress.
    Engine::Event<> OnProgressChange;

    // Loads the stored level number; the store is the one accepted writes go to. A stored
    // value outside 1..MAX_LEVEL cannot be played: the store drops it with a warning (keeping
    // its file aside) and level 1 is used, so damaged data never stops the game.
    void Initialize(Engine::StoredSettings& settings);
    // Starts at the given level (1..MAX_LEVEL, else std::out_of_range) instead: the store is
    // neither read nor written until a level is accepted.
    void Initialize(Engine::StoredSettings& settings, int startingLevel);

    int Level() const { return level; }
    // Values below 1 or above MAX_LEVEL are ignored. Throws std::logic_error before
    // Initialize, since the number could not be stored.
    void SetLevel(int value);

    // Stores a level the player has reached (1..MAX_LEVEL, else ignored) as the one to start at
    // next launch, while Level stays: the won level's panel still names it.
    void StoreReachedLevel(int value);
    float Progress() const { return progress; }
    // Clamped to 0..1; NaN counts as 0.
    void SetProgress(float value);

private:
    static constexpr int DEFAULT_LEVEL = 1;

    int level = DEFAULT_LEVEL;
    float progress = 0.0f;
    Engine::StoredSettings* settings = nullptr;
};
