/*
 * Forwards a bound moment to the world's HapticManager, whose Vibrate still applies the mute
 * switch and the minimum interval.
 */
#include "game/feedback/HapticFeedbackBehaviour.h"

#include "engine/core/FieldVisitor.h"

void HapticFeedbackBehaviour::Play() {
    if (const Engine::Ref<HapticManager> haptics = HapticManager::Instance(GetWorld())) haptics->Vibrate(kind);
}

void HapticFeedbackBehaviour::Reflect(Engine::FieldVisitor& visitor) {
    // The numbers pair content names with HapticKind values, so they must follow that enumeration.
    visitor.Enum("kind", kind,
                 {{"Selection", 0},
                  {"Success", 1},
                  {"Warning", 2},
                  {"Failure", 3},
                  {"LightImpact", 4},
                  {"MediumImpact", 5},
                  {"HeavyImpact", 6}});
}
