/*
 * Registers the object provider with the type registry; its behaviour comes from the Provider
 * template.
 */
#include "game/generation/ObjectProvider.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Varidezeroz::Core::ObjectProvider);
