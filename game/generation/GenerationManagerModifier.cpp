/*
 * Looks up the manager once in Awake and hands it to derived modifiers through Manager(), which
 * checks it on each call because it can be destroyed after the lookup. A derived class that
 * overrides Awake must call this one.
 */
#include "game/generation/GenerationManagerModifier.h"

#include "engine/core/MissingReferenceError.h"
#include "engine/core/SceneObject.h"

namespace Varidezeroz::Core {

void GenerationManagerModifier::Awake() { generationManager = GetComponent<IGenerationManager>(); }

IGenerationManager& GenerationManagerModifier::Manager() const {
    if (IGenerationManager* manager = generationManager.TryGet()) return *manager;
    throw Engine::MissingReferenceError("'" + Describe() + "': " +
                                        (generationManager.IsSet() ? "its generation manager has been destroyed"
                                                                   : "no generation manager on its scene object"));
}

}  // namespace Varidezeroz::Core
