#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/generation/Selector.h"

namespace Varidezeroz::Core {

class ObjectProvider;

// The selector base of the object provider: chooses templates (scene objects).
using ObjectSelector = Selector<ObjectProvider, Engine::Ref<Engine::SceneObject>, Engine::Ref<Engine::SceneObject>>;

}  // namespace Varidezeroz::Core
