/*
 * With the flag switched off, destroying this component leaves the generated objects alone and
 * never asks for the manager.
 */
#include "game/generation/DestructionGenerationManagerModifier.h"

#include "engine/core/FieldVisitor.h"

namespace Varidezeroz::Core {

void DestructionGenerationManagerModifier::OnDestroy() {
    if (_clear) Manager().Clear();
}

void DestructionGenerationManagerModifier::Reflect(Engine::FieldVisitor& visitor) { visitor.Field("_clear", _clear); }

}  // namespace Varidezeroz::Core
