/*
 * Keeps the level number and progress, and lets only playable numbers reach the settings store.
 * One of the Initialize overloads must run before a level is written, since it supplies the store;
 * neither raises OnLevelChange. Progress stays in memory.
 */
#include "game/level/LevelTracker.h"

#include "engine/core/StoredSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

void LevelTracker::Initialize(Engine::StoredSettings& store) {
    // Only the address is kept, so the store must outlive the tracker's writes.
    settings = &store;
    // With no stored entry the default of 1 comes back, which is playable, so a first launch skips
    // the drop below.
    const int stored = store.GetInt(LEVEL_SETTINGS_KEY, DEFAULT_LEVEL);
    if (IsPlayable(stored)) {
        level = stored;
        return;
    }
    store.DropUnusable(LEVEL_SETTINGS_KEY,
                       fmt::format("holds level {}, but levels go from 1 to {}", stored, MAX_LEVEL));
    level = DEFAULT_LEVEL;
}

void LevelTracker::Initialize(Engine::StoredSettings& store, int startingLevel) {
    // Checked before anything is assigned, so a refused start leaves the tracker unchanged.
    if (!IsPlayable(startingLevel))
        throw std::out_of_range(
            fmt::format("LevelTracker: cannot start at level {}; levels go from 1 to {}", startingLevel, MAX_LEVEL));
    settings = &store;
    level = startingLevel;
}

void LevelTracker::SetLevel(int value) {
    // Comes before the settings check, so an unplayable number is ignored even before Initialize
    // instead of throwing.
    if (!IsPlayable(value)) return;
    if (!settings)
        throw std::logic_error("LevelTracker: Level was written before Initialize, so it could not be stored");
    level = value;
    settings->SetInt(LEVEL_SETTINGS_KEY, value);
    // Raised last, so handlers find the new number both in Level() and in the store.
    OnLevelChange.Raise();
}

void LevelTracker::StoreReachedLevel(int value) {
    if (!IsPlayable(value)) return;
    if (!settings) throw std::logic_error("LevelTracker: a reached level was stored before Initialize");
    settings->SetInt(LEVEL_SETTINGS_KEY, value);
}

void LevelTracker::SetProgress(float value) {
    // A NaN would otherwise pass the clamp and reach every progress display.
    progress = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    OnProgressChange.Raise();
}
