#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/PointerTarget.h"

#include <functional>

namespace Engine {
class LogConsole;
}

// An invisible area that shows or hides the log console when pressed and held for
// activationHoldTimeSeconds of real time.
class DebugConsoleActivation : public Engine::PointerTarget {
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
