/*
 * Enters the example components into the type registry under fixed text names.
 */
#include "game/examples/GameExamplesTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/examples/CubeBumpLevelBehaviour.h"
#include "game/examples/GameManager.h"
#include "game/examples/ShakyPlaneBehaviour.h"

void RegisterGameExamplesTypes(Engine::TypeRegistry& registry) {
    registry.Register<Varidezeroz::Examples::CubeBumpLevelBehaviour>("CubeBumpLevelBehaviour");
    // The method is registered by a name of its own, separately from its class, so renaming it in
    // C++ leaves this text unchanged.
    registry.RegisterMethod<&Varidezeroz::Examples::CubeBumpLevelBehaviour::SetIndicator>("SetIndicator");
    registry.Register<Varidezeroz::Examples::GameManager>("GameManager");
    registry.Register<Varidezeroz::Examples::ShakyPlaneBehaviour>("ShakyPlaneBehaviour");
}
