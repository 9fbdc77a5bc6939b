#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Panel.h"

namespace Engine {
class StatsMonitor;
}

// A hidden panel that shows or hides the statistics overlay when pressed and held for
// activationHoldTimeSeconds of real time.
class StatsMonitorActivationPanel : public Engine::Panel {
public:
    float activationHoldTimeSeconds = 4.0f;
    Engine::Ref<Engine::StatsMonitor> statsMonitor;

    void OnPointerDown(const Engine::PointerEventData& data) override;
    void OnPointerUp(const Engine::PointerEventData& data) override;
    void ToggleActive();
    const Engine::RoutineHandle& ActivationHoldProcess() const { return activationHoldProcess; }

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    Engine::RoutineHandle activationHoldProcess;
};
