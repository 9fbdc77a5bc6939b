/*
 * Registers the finish marker, which adds no behaviour of its own.
 */
#include "game/gameplay/FinishBehaviour.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(FinishBehaviour);
