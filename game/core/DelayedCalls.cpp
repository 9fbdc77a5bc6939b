#include "game/core/DelayedCalls.h"

#include <stdexcept>
#include <utility>

namespace Varidezeroz::Core {

namespace {
Engine::Routine WaitThenInvoke(Engine::Wait wait, std::function<void()> action) {
    co_await std::move(wait);
    action();
}
}  // namespace

// Checked here, at the call, so the fault shows where it was made rather than
// seconds later inside the scheduler.
Engine::Routine DelayedCalls::InvokeAfterInline(Engine::Wait yieldInstruction, std::function<void()> action) {
    if (!action) throw std::invalid_argument("DelayedCalls: the action to invoke is empty");
    return WaitThenInvoke(std::move(yieldInstruction), std::move(action));
}

Engine::Routine DelayedCalls::InvokeAfter(Engine::Wait yieldInstruction, std::function<void()> action) {
    return InvokeAfterInline(std::move(yieldInstruction), std::move(action));
}

// The wait is made here, when the call is made, not when the routine first runs.
Engine::Routine DelayedCalls::InvokeAfter(float seconds, std::function<void()> action) {
    return InvokeAfterInline(Engine::Wait::GameSeconds(seconds), std::move(action));
}

Engine::Routine DelayedCalls::InvokeAfterRealtime(float seconds, std::function<void()> action) {
    return InvokeAfterInline(Engine::Wait::RealSeconds(seconds), std::move(action));
}

}  // namespace Varidezeroz::Core
