/*
 * Enters the level info, level manager and score manager classes in the caller's type registry,
 * each under its class name.
 */
#include "game/level/GameLevelTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/level/LevelInfo.h"
#include "game/level/LevelManager.h"
#include "game/level/ScoreManager.h"

void RegisterGameLevelTypes(Engine::TypeRegistry& registry) {
    registry.Register<LevelInfo>("LevelInfo");
    registry.Register<LevelManager>("LevelManager");
    registry.Register<ScoreManager>("ScoreManager");
}
