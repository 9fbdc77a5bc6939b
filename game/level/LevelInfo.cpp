#include "game/level/LevelInfo.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(LevelInfo);

// Reflected so a cloned level object keeps the number it was generated for.
void LevelInfo::Reflect(Engine::FieldVisitor& visitor) { visitor.Field("level", level); }
