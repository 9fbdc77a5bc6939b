/*
 * Registers the type and lists its one target reference for the field visitor.
 */
#include "game/feedback/TargetManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(TargetManager);

void TargetManager::Reflect(Engine::FieldVisitor& visitor) { visitor.Field("_target", _target); }
