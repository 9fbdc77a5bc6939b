/*
 * Exposes ActiveCamera to field visitors under the member's own name.
 */
#include "game/ui/CameraManager.h"

#include "engine/core/FieldVisitor.h"

void CameraManager::Reflect(Engine::FieldVisitor& visitor) { visitor.Field("ActiveCamera", ActiveCamera); }
