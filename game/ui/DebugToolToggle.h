#pragma once

#include "engine/core/Routine.h"

namespace Engine {
class Behaviour;
class Component;
}  // namespace Engine

// The hold gesture the debug tool activations share: a press starts a wait whose handle is kept,
// a release stops the kept wait, and the toggle flips the tool's object.
class DebugToolToggle {
public:
    // Starts the wait on the owner and keeps its handle, replacing an earlier one.
    static void Press(Engine::Behaviour& owner, Engine::RoutineHandle& process, Engine::Routine wait);
    // Stops the kept wait; one that already ran is not affected.
    static void Release(Engine::Behaviour& owner, const Engine::RoutineHandle& process);
    // Activates the tool's object when inactive, deactivates it when active, and logs which. Throws
    // MissingReferenceError naming the owner and field when the tool is not set.
    static void Toggle(const Engine::Component* tool, const Engine::Component& owner, const char* field);
};
