/*
 * Passes one configured template to the generation manager and remembers only the latest result,
 * so after two calls of Generate, Clear hands the second object to the manager and no longer
 * reaches the first.
 */
#include "game/generation/ObjectGenerationManagerModifier.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Varidezeroz::Core::ObjectGenerationManagerModifier);
ENGINE_REGISTER_METHOD(Varidezeroz::Core::ObjectGenerationManagerModifier, Generate);
ENGINE_REGISTER_METHOD(Varidezeroz::Core::ObjectGenerationManagerModifier, Clear);

namespace Varidezeroz::Core {

void ObjectGenerationManagerModifier::Generate() {
    _generatedObject = Manager().Generate(Engine::Ref<Engine::Object>(_template));
}

void ObjectGenerationManagerModifier::Clear() { Manager().Clear(_generatedObject); }

void ObjectGenerationManagerModifier::Reflect(Engine::FieldVisitor& visitor) { visitor.Field("_template", _template); }

}  // namespace Varidezeroz::Core
