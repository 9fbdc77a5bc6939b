/*
 * Hands Awake on to GameAnalyticsEvents::Initialize, whose body is currently empty.
 */
#include "game/services/AnalyticsManager.h"

#include "game/services/GameAnalyticsEvents.h"

void AnalyticsManager::Awake() { GameAnalyticsEvents::Initialize(); }
