/*
 * Ties text names to component types and to one callable method in the caller's registry. Content
 * uses these exact strings, so renaming a class must leave them unchanged.
 */
#include "game/core/GameCoreTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/Debugger.h"
#include "game/core/NicerOutline.h"
#include "game/core/Pitcher.h"

void RegisterGameCoreTypes(Engine::TypeRegistry& registry) {
    registry.Register<Varidezeroz::Experimental::Debugger>("Debugger");
    registry.RegisterMethod<&Varidezeroz::Experimental::Debugger::Debug>("Debug");
    registry.Register<Varidezeroz::Assistance::NicerOutline>("NicerOutline");
    registry.Register<Varidezeroz::Assistance::Pitcher>("Pitcher");
}
