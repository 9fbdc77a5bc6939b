/*
 * A press starts a timed routine through DebugToolToggle, a release passes back the same handle,
 * activationHoldProcess, and ToggleActive runs once the hold time has passed.
 */
#include "game/ui/LogConsoleActivationPanel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/debug/LogConsole.h"
#include "game/core/DelayedCalls.h"
#include "game/ui/DebugToolToggle.h"

void LogConsoleActivationPanel::OnPointerDown(const Engine::PointerEventData& data) {
    Panel::OnPointerDown(data);
    // The lambda holds a bare this, so the routine must not fire after the panel is gone.
    DebugToolToggle::Press(*this, activationHoldProcess,
                           InvokeAfter(activationHoldTimeSeconds, [this] { ToggleActive(); }));
}

void LogConsoleActivationPanel::OnPointerUp(const Engine::PointerEventData& data) {
    Panel::OnPointerUp(data);
    DebugToolToggle::Release(*this, activationHoldProcess);
}

// The console may be unset: a null pointer is passed on together with the panel and the field's
// name.
void LogConsoleActivationPanel::ToggleActive() { DebugToolToggle::Toggle(logConsole.TryGet(), *this, "logConsole"); }

Engine::Routine LogConsoleActivationPanel::InvokeAfter(float seconds, std::function<void()> action) {
    return Varidezeroz::Core::DelayedCalls::InvokeAfterRealtime(seconds, std::move(action));
}

void LogConsoleActivationPanel::Reflect(Engine::FieldVisitor& v) {
    Panel::Reflect(v);
    v.Field("activationHoldTimeSeconds", activationHoldTimeSeconds);
    v.Field("logConsole", logConsole);
}
