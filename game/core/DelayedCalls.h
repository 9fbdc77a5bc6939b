#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Wait.h"

#include <functional>

namespace Varidezeroz::Core {

// Routines that wait, then invoke a callback once. The caller starts them on one of
// its behaviours (StartRoutine); stopped earlier, the callback never runs.
class DelayedCalls {
public:
    // Any wait of the engine; Wait::Until / Wait::While stand for custom conditions
    // that are polled every frame.
    static Engine::Routine InvokeAfterInline(Engine::Wait yieldInstruction, std::function<void()> action);
    static Engine::Routine InvokeAfter(Engine::Wait yieldInstruction, std::function<void()> action);
    // Seconds of game time: slowed, sped up and stopped by the time scale.
    static Engine::Routine InvokeAfter(float seconds, std::function<void()> action);
    // Seconds of real time, whatever the time scale.
    static Engine::Routine InvokeAfterRealtime(float seconds, std::function<void()> action);
};

}  // namespace Varidezeroz::Core
