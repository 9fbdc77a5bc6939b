#pragma once

#include "engine/core/Vector2.h"

namespace Engine {

class InputService;
class UiEventSystem;

// Feeds the UI event system from the input service as one pointer. It presses when a touch or the
// left button goes down while nothing is pressed, drags while the position changes and releases
// once nothing is held. The pointer is the finger that pressed while it is listed (a finger that
// replaces a lifted one in the same frame presses where it touched), else the first touch, else
// the mouse. It runs inside the service's input step, right after the frame's pointer events are
// applied, so the UI never reads a stale frame whatever order the two were installed in.
class PointerInputBridge {
public:
    // Listens to the service for the rest of the world's life: both are systems of one world,
    // freed together, so it never unsubscribes.
    PointerInputBridge(InputService& input, UiEventSystem& events);
    PointerInputBridge(const PointerInputBridge&) = delete;
    PointerInputBridge& operator=(const PointerInputBridge&) = delete;

    bool IsPressed() const { return pressed; }

private:
    void Deliver();
    // Whether something that holds the pointer now was already down before this frame; when
    // not, a press of an earlier frame has ended, even if a new one began in this frame.
    bool HeldSinceEarlierFrame() const;
    void Release();
    // The touch that went down in this frame; -1 when none did (a mouse press).
    int FingerThatBegan() const;
    Vector2 ContactPosition() const;

    InputService& input;
    UiEventSystem& events;
    bool pressed = false;
    int finger = -1;  // the finger that pressed, or -1 for the mouse
    Vector2 lastPosition;
};

}  // namespace Engine
