#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace Engine {

class RectTransform;

// Where a UI element's own rectangle lies on the screen. Local coordinates start at the
// element's lower-left corner in the element's own (canvas) units; a screen point in
// pixels (origin bottom-left) is Origin + Scale * local.
struct UiSpace {
    Vector2 Origin;
    Vector2 Scale{1.0f, 1.0f};
    // The element's size in its own units.
    Vector2 Size;

    Vector2 ToScreen(Vector2 local) const { return Origin + Vector2::Scale(Scale, local); }
    // Also for negative scales: the rectangle between the two corners.
    Rect ScreenRect() const;
    // The space of a child placed by its rectangle and scaled about its pivot by the
    // x and y of its transform's local scale.
    UiSpace Child(const RectTransform& child, Vector2 localScale) const;
    // The anchored position that puts the pivot of a child rectangle on a screen point.
    Vector2 AnchoredPositionAt(Vector2 screenPoint, const RectTransform& child) const;
};

}  // namespace Engine
