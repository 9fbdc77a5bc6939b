#pragma once

#include "engine/core/Vector2.h"

namespace Engine {

class InputService;
class UiEventSystem;

// Feeds the UI event system from the input service as one pointer: the first touch, else the
// mouse, where InputService::PointerPosition reads it. It presses when a touch or the left button
// goes down while nothing is pressed, drags while the position changes and releases once nothing
// is held. It runs inside the service's input step, right after the frame's pointer events are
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
    void Release(Vector2 position);

    InputService& input;
    UiEventSystem& events;
    bool pressed = false;
    Vector2 lastPosition;
};

}  // namespace Engine
