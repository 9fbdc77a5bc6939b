#pragma once

#include "engine/core/BindableEvent.h"
#include "engine/core/Vector2.h"

// An input event of the input panel: its listeners take a position or a movement in inches of
// the physical screen. Code subscribes at run time; content can bind calls to it as well.
class InputEvent : public Engine::BindableEvent<Engine::Vector2> {};
