/*
 * Fills the process-wide type registry, first with the engine's types and then with those of the
 * game folders. Each folder has its own registration function, and all of them receive the same
 * registry. The engine step is called every time, while the game step sits behind a guard of its
 * own.
 */
#include "game/GameTypes.h"

#include "engine/EngineTypes.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/GameCoreTypes.h"
#include "game/examples/GameExamplesTypes.h"
#include "game/feedback/GameFeedbackTypes.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/generation/GameGenerationTypes.h"
#include "game/level/GameLevelTypes.h"
#include "game/planning/GamePlanningTypes.h"
#include "game/services/GameServicesTypes.h"
#include "game/skins/GameSkinsTypes.h"
#include "game/ui/GameUiTypes.h"

void RegisterGameTypes() {
    Engine::RegisterEngineTypes();
    // The language runs a local static's initialiser once, even if threads race to the first call.
    // If a registration throws, the static stays unset and the next call starts the list again.
    [[maybe_unused]] static const bool registered = [] {
        Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
        RegisterGameCoreTypes(registry);
        RegisterGameLevelTypes(registry);
        RegisterGameServicesTypes(registry);
        RegisterGameUiTypes(registry);
        RegisterGameFeedbackTypes(registry);
        RegisterGameSkinsTypes(registry);
        RegisterGameGenerationTypes(registry);
        RegisterGameplayTypes(registry);
        RegisterGameExamplesTypes(registry);
        RegisterGamePlanningTypes(registry);
        return true;
    }();
}
