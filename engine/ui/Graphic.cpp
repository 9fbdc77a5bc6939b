#include "engine/ui/Graphic.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Engine::Graphic);

namespace Engine {

void Graphic::Reflect(FieldVisitor& v) { v.Field("color", color); }

}  // namespace Engine
