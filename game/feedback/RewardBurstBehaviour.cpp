#include "game/feedback/RewardBurstBehaviour.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/feedback/EffectsManager.h"

ENGINE_REGISTER_TYPE(RewardBurstBehaviour);
ENGINE_REGISTER_METHOD(RewardBurstBehaviour, Show);

void RewardBurstBehaviour::Show() {
    EffectsManager::Instance(GetWorld())->ShowRewardBurstScreenSpace(count, spawnPoint, std::nullopt, templateIndex);
}

void RewardBurstBehaviour::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("count", count);
    visitor.Field("spawnPoint", spawnPoint);
    visitor.Field("templateIndex", templateIndex);
}
