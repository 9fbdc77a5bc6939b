/*
 * Starts a screen-space burst through the world's EffectsManager from values set in content;
 * passing no destination sends the icons to the default target.
 */
#include "game/feedback/RewardBurstBehaviour.h"

#include "engine/core/FieldVisitor.h"
#include "game/feedback/EffectsManager.h"

void RewardBurstBehaviour::Show() {
    EffectsManager::Instance(GetWorld())->ShowRewardBurstScreenSpace(count, spawnPoint, std::nullopt, templateIndex);
}

void RewardBurstBehaviour::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("count", count);
    visitor.Field("spawnPoint", spawnPoint);
    visitor.Field("templateIndex", templateIndex);
}
