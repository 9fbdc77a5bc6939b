#include "game/level/LevelTracker.h"

#include "engine/core/StoredSettings.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

void LevelTracker::Initialize(Engine::StoredSettings& store) {
    settings = &store;
    level = store.GetInt(LEVEL_SETTINGS_KEY, DEFAULT_LEVEL);
}

void LevelTracker::SetLevel(int value) {
    if (value < 1) return;
    if (!settings)
        throw std::logic_error("LevelTracker: Level was written before Initialize, so it could not be stored");
    level = value;
    settings->SetInt(LEVEL_SETTINGS_KEY, value);
    OnLevelChange.Raise();
}

void LevelTracker::SetProgress(float value) {
    // A NaN would otherwise pass the clamp and reach every progress display.
    progress = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    OnProgressChange.Raise();
}
