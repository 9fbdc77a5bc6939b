#pragma once

#include "engine/core/BindableEvent.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <string>

namespace Engine {
class Collider;
}

namespace Varidezeroz::Assistance {

// Scene-bindable events with one argument, as concrete types for configured fields.
using BindableEventString = Engine::BindableEvent<const std::string&>;
using BindableEventInt = Engine::BindableEvent<int>;
using BindableEventFloat = Engine::BindableEvent<float>;
using BindableEventVector2 = Engine::BindableEvent<Engine::Vector2>;
using BindableEventVector3 = Engine::BindableEvent<Engine::Vector3>;
using BindableEventCollider = Engine::BindableEvent<Engine::Collider&>;

}  // namespace Varidezeroz::Assistance
