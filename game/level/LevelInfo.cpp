#include "game/level/LevelInfo.h"

#include "engine/core/FieldVisitor.h"

// Reflected so a cloned level object keeps the number it was generated for.
void LevelInfo::Reflect(Engine::FieldVisitor& visitor) { visitor.Field("level", level); }
