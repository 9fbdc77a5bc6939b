/*
 * Hands the icon's two references to the visitor and reports either one left unset, since
 * RewardMachine requires both on each copy it spawns.
 */
#include "game/feedback/RewardEntityComponents.h"

#include "engine/core/ConfigurationCheck.h"
#include "engine/core/FieldVisitor.h"

void RewardEntityComponents::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("_rectTransform", _rectTransform);
    visitor.Field("_settings", _settings);
}

void RewardEntityComponents::CheckConfiguration(Engine::ConfigurationCheck& check) const {
    check.Require(_rectTransform, "_rectTransform");
    check.Require(_settings, "_settings");
}
