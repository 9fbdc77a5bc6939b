#pragma once

#include "engine/core/BindableEvent.h"
#include "engine/core/Color32.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Varidezeroz::Core {

// Raised with a pixel's colour and the object cloned for it; content can bind it to
// a method taking the same two arguments (a colouriser, for instance).
class StrangeEvent : public Engine::BindableEvent<Engine::Color32, Engine::Ref<Engine::SceneObject>> {};

}  // namespace Varidezeroz::Core
