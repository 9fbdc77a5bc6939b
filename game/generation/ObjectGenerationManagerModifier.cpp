/*
 * Passes the template to the manager and keeps the object it returns, so that Clear can name it
 * later; generating again replaces that reference.
 */
#include "game/generation/ObjectGenerationManagerModifier.h"

#include "engine/core/FieldVisitor.h"

namespace Varidezeroz::Core {

void ObjectGenerationManagerModifier::Generate() {
    _generatedObject = Manager().Generate(Engine::Ref<Engine::Object>(_template));
}

void ObjectGenerationManagerModifier::Clear() { Manager().Clear(_generatedObject); }

void ObjectGenerationManagerModifier::Reflect(Engine::FieldVisitor& visitor) { visitor.Field("_template", _template); }

}  // namespace Varidezeroz::Core
