/*
 * Maps between nested UI rectangles and screen pixels, both ways: Child derives a child's space
 * from its parent's, and AnchoredPositionAt turns a screen point back into a position for a child.
 */
#include "engine/ui/UiSpace.h"

#include "engine/ui/RectTransform.h"

namespace Engine {

Rect UiSpace::ScreenRect() const {
    const Vector2 a = ToScreen(Vector2::Zero());
    const Vector2 b = ToScreen(Size);
    // A negative scale swaps the corners: x at 200 and 100 must still give 100 to 200.
    const Vector2 min = Vector2::Min(a, b);
    const Vector2 max = Vector2::Max(a, b);
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

UiSpace UiSpace::Child(const RectTransform& child, Vector2 localScale) const {
    const Rect placed = child.Rect(Size);
    const Vector2 pivotOffset = Vector2::Scale(child.Pivot(), placed.Size());
    const Vector2 pivotPoint = placed.Position() + pivotOffset;
    // A child point q lands at pivotPoint + localScale * (q - pivotOffset) in this space.
    return {ToScreen(pivotPoint - Vector2::Scale(localScale, pivotOffset)), Vector2::Scale(Scale, localScale),
            placed.Size()};
}

Vector2 UiSpace::AnchoredPositionAt(Vector2 screenPoint, const RectTransform& child) const {
    const Vector2 anchorMin = child.AnchorMin();
    const Vector2 anchor = anchorMin + Vector2::Scale(child.AnchorMax() - anchorMin, child.Pivot());
    const Vector2 fromAnchor = screenPoint - ToScreen(Vector2::Scale(anchor, Size));
    // Called on the parent's space, whose scale must not be zero on either axis.
    return {fromAnchor.x / Scale.x, fromAnchor.y / Scale.y};
}

}  // namespace Engine
