/*
 * Exposes the ranges RewardMachine draws from for each icon, and the delay before a landed icon is
 * put away.
 */
#include "game/feedback/RewardEntitySettings.h"

#include "engine/core/FieldVisitor.h"

void RewardEntitySettings::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("BurstRadiusMultiplier", BurstRadiusMultiplier);
    visitor.Field("TimeToScatterPoint", TimeToScatterPoint);
    visitor.Field("TimeToFinalPoint", TimeToFinalPoint);
    visitor.Field("DisableAfterSeconds", DisableAfterSeconds);
}
