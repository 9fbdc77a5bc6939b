/*
 * Hands the _target reference to the field visitor under its own name.
 */
#include "game/feedback/TargetManager.h"

#include "engine/core/FieldVisitor.h"

void TargetManager::Reflect(Engine::FieldVisitor& visitor) { visitor.Field("_target", _target); }
