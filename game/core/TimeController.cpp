/*
 * Sets the time scale, waits out frames or real seconds, then sets 1 on whichever world is current
 * by then.
 */
#include "game/core/TimeController.h"

#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"

namespace Varidezeroz::Core {

Engine::Routine TimeController::TimeFreezeProcess(float timeScale, int frames) {
    Engine::World::Current().Time().SetTimeScale(timeScale);
    // With zero or negative frames there is no wait, so the scale goes straight to 1.
    for (int counter = 0; counter < frames; ++counter) co_await Engine::Wait::NextFrame();
    Engine::World::Current().Time().SetTimeScale(1.0f);
}

Engine::Routine TimeController::TimeFreezeProcess(float timeScale, float durationInSeconds) {
    Engine::World::Current().Time().SetTimeScale(timeScale);
    co_await Engine::Wait::RealSeconds(durationInSeconds);
    Engine::World::Current().Time().SetTimeScale(1.0f);
}

}  // namespace Varidezeroz::Core
