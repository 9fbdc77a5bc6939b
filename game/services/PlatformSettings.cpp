/*
 * Names the four settings for a field visitor; renaming a member does not change the string it is
 * visited under.
 */
#include "game/services/PlatformSettings.h"

#include "engine/core/FieldVisitor.h"

void PlatformSettings::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("interstitialFrequency", interstitialFrequency);
    visitor.Field("adUnitId", adUnitId);
    visitor.Field("firstAdLevel", firstAdLevel);
    visitor.Field("adCooldownSeconds", adCooldownSeconds);
}
