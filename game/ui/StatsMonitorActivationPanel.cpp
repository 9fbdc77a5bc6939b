/*
 * Turns a long press into a switch of the statistics overlay. Pressing prepares a delayed call to
 * ToggleActive and hands it to DebugToolToggle with activationHoldProcess; releasing passes the
 * same handle, so both ends of the press work on one routine.
 */
#include "game/ui/StatsMonitorActivationPanel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/debug/StatsMonitor.h"
#include "game/core/DelayedCalls.h"
#include "game/ui/DebugToolToggle.h"

void StatsMonitorActivationPanel::OnPointerDown(const Engine::PointerEventData& data) {
    Panel::OnPointerDown(data);
    DebugToolToggle::Press(
        *this, activationHoldProcess,
        Varidezeroz::Core::DelayedCalls::InvokeAfterRealtime(activationHoldTimeSeconds, [this] { ToggleActive(); }));
}

void StatsMonitorActivationPanel::OnPointerUp(const Engine::PointerEventData& data) {
    Panel::OnPointerUp(data);
    DebugToolToggle::Release(*this, activationHoldProcess);
}

void StatsMonitorActivationPanel::ToggleActive() {
    // The field's name goes along with the possibly null pointer.
    DebugToolToggle::Toggle(statsMonitor.TryGet(), *this, "statsMonitor");
}

void StatsMonitorActivationPanel::Reflect(Engine::FieldVisitor& v) {
    Panel::Reflect(v);
    v.Field("activationHoldTimeSeconds", activationHoldTimeSeconds);
    v.Field("statsMonitor", statsMonitor);
}
