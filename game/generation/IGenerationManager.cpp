#include "game/generation/IGenerationManager.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

// Registered so scenes can call Generate() and Clear() on any manager; of their
// overloads, the forms without arguments are the scene-callable ones.
ENGINE_REGISTER_TYPE(Varidezeroz::Core::IGenerationManager);
ENGINE_REGISTER_OVERLOAD(Varidezeroz::Core::IGenerationManager, Generate, ());
ENGINE_REGISTER_OVERLOAD(Varidezeroz::Core::IGenerationManager, Clear, ());
