/*
 * Starts, stops and completes a hold gesture for a component that owns the routine and its handle.
 * The class keeps no state, so the same owner and handle must go to both Press and Release.
 */
#include "game/ui/DebugToolToggle.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/MissingReferenceError.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <string>

void DebugToolToggle::Press(Engine::Behaviour& owner, Engine::RoutineHandle& process, Engine::Routine wait) {
    process = owner.StartRoutine(std::move(wait));
}

void DebugToolToggle::Release(Engine::Behaviour& owner, const Engine::RoutineHandle& process) {
    if (process) owner.StopRoutine(process);
}

void DebugToolToggle::Toggle(const Engine::Component* tool, const Engine::Component& owner, const char* field) {
    if (!tool) throw Engine::MissingReferenceError("'" + owner.Describe() + "': " + field + " is not set");
    Engine::SceneObject& object = tool->GetSceneObject();
    // ActiveSelf is the object's own flag. The log line below reads it again after this change, so
    // it reports the new state.
    object.SetActive(!object.ActiveSelf());
    // Whoever reads the device's log later sees when a tester switched a tool.
    Engine::World& world = owner.GetWorld();
    world.Log().Info("Debug tool '" + object.GetName() + "' " + (object.ActiveSelf() ? "shown" : "hidden") + " by '" +
                     owner.GetSceneObject().GetName() + "'");
}
