/*
 * Generates through the base modifier first, then disables the EndlessGenerationManagerModifier on
 * the same scene object unless _stopEndlessGeneration is off.
 */
#include "game/generation/FinishObjectGenerationManagerModifier.h"

#include "engine/core/FieldVisitor.h"
#include "game/generation/EndlessGenerationManagerModifier.h"

namespace Varidezeroz::Core {

void FinishObjectGenerationManagerModifier::Generate() {
    ObjectGenerationManagerModifier::Generate();
    if (!_stopEndlessGeneration) return;
    // An object without an endless modifier is accepted: the lookup comes back empty and nothing
    // is disabled.
    if (const auto endless = GetComponent<EndlessGenerationManagerModifier>()) endless->SetEnabled(false);
}

void FinishObjectGenerationManagerModifier::Reflect(Engine::FieldVisitor& visitor) {
    ObjectGenerationManagerModifier::Reflect(visitor);
    visitor.Field("_stopEndlessGeneration", _stopEndlessGeneration);
}

}  // namespace Varidezeroz::Core
