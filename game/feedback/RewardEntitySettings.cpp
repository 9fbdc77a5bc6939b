/*
 * Lists the scatter and flight settings for the field visitor; RewardMachine draws a new value
 * from each range for every icon.
 */
#include "game/feedback/RewardEntitySettings.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RewardEntitySettings);

void RewardEntitySettings::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("BurstRadiusMultiplier", BurstRadiusMultiplier);
    visitor.Field("TimeToScatterPoint", TimeToScatterPoint);
    visitor.Field("TimeToFinalPoint", TimeToFinalPoint);
    visitor.Field("DisableAfterSeconds", DisableAfterSeconds);
}
