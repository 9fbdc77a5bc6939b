/*
 * Turns a long press into a switch of the log console. Pointer down starts a wait and keeps its
 * handle in activationHoldProcess, pointer up stops that wait, and a wait that runs to its end
 * calls ToggleActive.
 */
#include "game/ui/DebugConsoleActivation.h"

#include "engine/core/FieldVisitor.h"
#include "engine/debug/LogConsole.h"
#include "game/core/DelayedCalls.h"
#include "game/ui/DebugToolToggle.h"

void DebugConsoleActivation::OnPointerDown(const Engine::PointerEventData&) {
    // The callback captures this component, the same one the wait is started on.
    DebugToolToggle::Press(*this, activationHoldProcess,
                           InvokeAfter(activationHoldTimeSeconds, [this] { ToggleActive(); }));
}

void DebugConsoleActivation::OnPointerUp(const Engine::PointerEventData&) {
    DebugToolToggle::Release(*this, activationHoldProcess);
}

void DebugConsoleActivation::ToggleActive() { DebugToolToggle::Toggle(logConsole.TryGet(), *this, "logConsole"); }

Engine::Routine DebugConsoleActivation::InvokeAfter(float seconds, std::function<void()> action) {
    return Varidezeroz::Core::DelayedCalls::InvokeAfterRealtime(seconds, std::move(action));
}

void DebugConsoleActivation::Reflect(Engine::FieldVisitor& v) {
    v.Field("activationHoldTimeSeconds", activationHoldTimeSeconds);
    v.Field("logConsole", logConsole);
}
