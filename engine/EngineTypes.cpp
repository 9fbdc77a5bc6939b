#include "engine/EngineTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/debug/DebugTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace Engine {

void RegisterEngineTypes() {
    // Explicit calls rather than static initialisers, so the areas link as plain archives
    // and a program pulls in only what it uses.
    [[maybe_unused]] static const bool registered = [] {
        TypeRegistry& registry = TypeRegistry::Instance();
        RegisterRenderTypes(registry);
        RegisterUiTypes(registry);
        RegisterPhysicsTypes(registry);
        RegisterAnimationTypes(registry);
        RegisterAudioTypes(registry);
        RegisterDebugTypes(registry);
        return true;
    }();
}

}  // namespace Engine
