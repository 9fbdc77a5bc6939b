/*
 * Runs the analytics set-up from the component's Awake through GameAnalyticsEvents::Initialize.
 */
#include "game/services/AnalyticsManager.h"

#include "engine/core/TypeRegistry.h"
#include "game/services/GameAnalyticsEvents.h"

ENGINE_REGISTER_TYPE(AnalyticsManager);

void AnalyticsManager::Awake() { GameAnalyticsEvents::Initialize(); }
