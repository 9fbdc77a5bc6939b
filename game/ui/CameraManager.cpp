#include "game/ui/CameraManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(CameraManager);

void CameraManager::Reflect(Engine::FieldVisitor& visitor) { visitor.Field("ActiveCamera", ActiveCamera); }
