#include "game/services/GameAnalyticsEvents.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

// Nothing to set up until an analytics service is connected.
void GameAnalyticsEvents::Initialize() {}

void GameAnalyticsEvents::ProgressionStatusStart() { Engine::World::Current().Log().Info("Start"); }

void GameAnalyticsEvents::ProgressionStatusComplete(int) { Engine::World::Current().Log().Info("Complete"); }
