#pragma once

#include "engine/core/Behaviour.h"

// Marks the finish object of a level; the runners decide the finish by the trigger's layer.
class FinishBehaviour : public Engine::Behaviour {};
