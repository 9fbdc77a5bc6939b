/*
 * Turns each applied input step into down, move and up calls on the UI event system. Deliver does
 * this whenever the service raises its event, and the state of the press is kept in the fields
 * between runs. One run can end an old press, begin another and end that one too.
 */
#include "engine/ui/PointerInputBridge.h"

#include "engine/input/InputService.h"
#include "engine/input/Touch.h"
#include "engine/ui/UiEventSystem.h"

namespace Engine {

PointerInputBridge::PointerInputBridge(InputService& input, UiEventSystem& events) : input(input), events(events) {
    input.OnInputApplied.Subscribe<&PointerInputBridge::Deliver>(this);
}

void PointerInputBridge::Deliver() {
    // Comes before the press check, so a finger swapped for another within one frame yields an up
    // and then a down, not a move.
    if (pressed && !HeldSinceEarlierFrame()) Release();
    if (!pressed && input.PointerWentDown()) {
        pressed = true;
        finger = FingerThatBegan();
        lastPosition = ContactPosition();
        events.PointerDown(lastPosition);
    } else if (pressed) {
        const Vector2 position = ContactPosition();
        if (position != lastPosition) {
            lastPosition = position;
            events.PointerMove(position);
        }
    }
    if (pressed && !input.PointerHeld()) Release();
}

int PointerInputBridge::FingerThatBegan() const {
    for (int i = 0; i < input.TouchCount(); ++i)
        if (input.GetTouch(i).Phase == TouchPhase::Began) return input.GetTouch(i).FingerId;
    return -1;
}

Vector2 PointerInputBridge::ContactPosition() const {
    if (input.TouchCount() == 0) return input.MousePosition();
    for (int i = 0; i < input.TouchCount(); ++i)
        if (input.GetTouch(i).FingerId == finger) return input.GetTouch(i).Position;
    return input.GetTouch(0).Position;
}

bool PointerInputBridge::HeldSinceEarlierFrame() const {
    for (int i = 0; i < input.TouchCount(); ++i) {
        const TouchPhase phase = input.GetTouch(i).Phase;
        if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) return true;
    }
    return input.GetMouseButton(0) && !input.GetMouseButtonDown(0);
}

void PointerInputBridge::Release() {
    // Read before finger is cleared, since the lookup matches on it; pressed is cleared before the
    // call, so handlers already see IsPressed as false.
    const Vector2 position = ContactPosition();
    pressed = false;
    finger = -1;
    events.PointerUp(position);
}

}  // namespace Engine
