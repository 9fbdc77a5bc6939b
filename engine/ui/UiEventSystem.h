#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

#include <vector>

namespace Engine {

class Canvas;
class IPointerBlocker;
class PointerTarget;
class UiSystem;

// Routes pointer presses (screen pixels, origin bottom-left) to the UI. A press goes to
// the topmost live pointer target whose rectangle holds the point: canvases in their
// drawing order (see Canvas), and within a canvas later siblings over earlier ones and
// children over their parent. Targets that do not receive the pointer (a closed panel)
// are passed through. The pressed target hears the pointer's moves and its release,
// wherever it happens; it is clicked when the release lands on it again.
class UiEventSystem {
public:
    explicit UiEventSystem(const UiSystem& uiSystem) : ui(uiSystem) {}

    // A second press of a pointer that is still down first releases the earlier press
    // without a click.
    void PointerDown(Vector2 pixels, int pointerId = 0);
    void PointerMove(Vector2 pixels, int pointerId = 0);
    void PointerUp(Vector2 pixels, int pointerId = 0);

    // The topmost target at a screen point, or none; none where the blocker covers the point.
    Ref<PointerTarget> Raycast(Vector2 pixels) const;
    // None: nothing is drawn over the UI. The blocker must be unset before it is destroyed.
    void SetBlocker(const IPointerBlocker* value) { blocker = value; }

private:
    struct Press {
        int PointerId;
        Ref<PointerTarget> Target;  // none for a press that hit nothing
        Vector2 PressPosition;
        Vector2 LastPosition;
    };
    // Takes the pointer's press out of the list; false when the pointer is not down.
    bool TakePress(int pointerId, Press& taken);
    void Release(const Press& press, Vector2 pixels, bool mayClick) const;

    const UiSystem& ui;
    const IPointerBlocker* blocker = nullptr;
    std::vector<Press> presses;
    mutable std::vector<Canvas*> rootCanvases;  // reused by every raycast
};

}  // namespace Engine
