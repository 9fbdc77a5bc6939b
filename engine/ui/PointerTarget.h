#pragma once

#include "engine/core/Behaviour.h"

namespace Engine {

class PointerEventData;

// A UI element that takes part in pointer routing (panels and buttons): the event
// system gives each press to the topmost live target whose rectangle holds the point.
class PointerTarget : public Behaviour {
public:
    // Whether the element takes presses now; a target that does not is passed through.
    virtual bool ReceivesPointer() const { return true; }
    virtual void OnPointerDown(const PointerEventData&) {}
    // Sent to the target the pointer pressed, wherever the pointer is released.
    virtual void OnPointerUp(const PointerEventData&) {}
    // After OnPointerUp, when the release is over the same target, still topmost.
    virtual void OnPointerClick(const PointerEventData&) {}
    // A move of a pointer that pressed this target.
    virtual void OnPointerDrag(const PointerEventData&) {}

protected:
    PointerTarget() = default;
};

}  // namespace Engine
