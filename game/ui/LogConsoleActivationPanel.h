#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Panel.h"

#include <functional>

namespace Engine {
class LogConsole;
}

// A hidden panel that shows or hides the log console when pressed and held for
// activationHoldTimeSeconds of real time.
class LogConsoleActivationPanel : public Engine::Panel {
public:
    float activationHoldTimeSeconds = 4.0f;
    Engine::Ref<Engine::LogConsole> logConsole;

    void OnPointerDown(const Engine::PointerEventData& data) override;
    void OnPointerUp(const Engine::PointerEventData& data) override;
    void ToggleActive();
    // Waits the seconds of real time, then runs the action.
    Engine::Routine InvokeAfter(float seconds, std::function<void()> action);
    const Engine::RoutineHandle& ActivationHoldProcess() const { return activationHoldProcess; }

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    Engine::RoutineHandle activationHoldProcess;
};
