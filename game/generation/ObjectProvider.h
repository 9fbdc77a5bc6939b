#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/generation/ObjectSelector.h"
#include "game/generation/Provider.h"

namespace Varidezeroz::Core {

// Provides templates (scene objects) through an object selector; the piece
// generation manager's provider.
class ObjectProvider : public Provider<ObjectProvider, ObjectSelector, Engine::Ref<Engine::SceneObject>> {};

}  // namespace Varidezeroz::Core
