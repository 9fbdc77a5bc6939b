#pragma once

#include "engine/core/BindableEvent.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <string>

namespace Engine {
// Defined by the physics and UI areas; the events below only name them.
class BaseEventData;
class Collider;
class Collider2D;
class PointerEventData;
}  // namespace Engine

namespace Varidezeroz::Assistance {

// Scene-bindable events with one argument, as concrete types for configured fields.
using BindableEventString = Engine::BindableEvent<const std::string&>;
using BindableEventInt = Engine::BindableEvent<int>;
using BindableEventFloat = Engine::BindableEvent<float>;
using BindableEventVector2 = Engine::BindableEvent<Engine::Vector2>;
using BindableEventVector3 = Engine::BindableEvent<Engine::Vector3>;
using BindableEventCollider = Engine::BindableEvent<Engine::Collider&>;
using BindableEventCollider2D = Engine::BindableEvent<Engine::Collider2D&>;
using BindableEventBaseData = Engine::BindableEvent<Engine::BaseEventData&>;
using BindableEventPointerData = Engine::BindableEvent<Engine::PointerEventData&>;

}  // namespace Varidezeroz::Assistance
