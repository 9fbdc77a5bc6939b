/*
 * Turns the input state of each frame into down, move and up calls, in an order that keeps presses
 * paired with releases.
 */
#include "engine/ui/PointerInputBridge.h"

#include "engine/input/InputService.h"
#include "engine/ui/UiEventSystem.h"

namespace Engine {

PointerInputBridge::PointerInputBridge(InputService& input, UiEventSystem& events) : input(input), events(events) {
    input.OnInputApplied.Subscribe<&PointerInputBridge::Deliver>(this);
}

void PointerInputBridge::Deliver() {
    const Vector2 position = input.PointerPosition();
    // Comes before the press check, so when one press ends and another begins in the same frame,
    // the old one is released first and the new one gets its own down.
    if (pressed && !HeldSinceEarlierFrame()) Release(position);
    if (!pressed && input.PointerWentDown()) {
        pressed = true;
        lastPosition = position;
        events.PointerDown(position);
    } else if (pressed && position != lastPosition) {
        lastPosition = position;
        events.PointerMove(position);
    }
    // A tap that starts and ends within one frame still gets its up here.
    if (pressed && !input.PointerHeld()) Release(position);
}

bool PointerInputBridge::HeldSinceEarlierFrame() const {
    for (int i = 0; i < input.TouchCount(); ++i) {
        const TouchPhase phase = input.GetTouch(i).Phase;
        if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) return true;
    }
    return input.GetMouseButton(0) && !input.GetMouseButtonDown(0);
}

void PointerInputBridge::Release(Vector2 position) {
    pressed = false;
    events.PointerUp(position);
}

}  // namespace Engine
