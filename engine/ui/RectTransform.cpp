/*
 * Computes the rectangle from the stored anchors, position and size, and turns offset edits back
 * into position and size. Both offset setters write the position first and the size last. The size
 * goes through SetDimension, so listeners to its event find both updated.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/FieldVisitor.h"

namespace Engine {

Vector2 RectTransform::OffsetMin() const { return anchoredPosition - Vector2::Scale(sizeDelta, pivot); }

void RectTransform::SetDimension(Vector2& field, Vector2 value) {
    if (field == value) return;
    field = value;
    OnDimensionsChanged.Raise();
}

void RectTransform::SetOffsetMin(Vector2 value) {
    // With pivot 0.5, size 100 and position 0, raising the minimum from -50 to -30 gives position
    // 10 and size 80; the maximum stays at 50.
    const Vector2 change = value - OffsetMin();
    anchoredPosition += Vector2::Scale(change, Vector2::One() - pivot);
    SetSizeDelta(sizeDelta - change);
}

Vector2 RectTransform::OffsetMax() const {
    return anchoredPosition + Vector2::Scale(sizeDelta, Vector2::One() - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 change = value - OffsetMax();
    anchoredPosition += Vector2::Scale(change, pivot);
    SetSizeDelta(sizeDelta + change);
}

Engine::Rect RectTransform::Rect(Vector2 parentSize) const {
    const Vector2 min = Vector2::Scale(anchorMin, parentSize) + OffsetMin();
    const Vector2 max = Vector2::Scale(anchorMax, parentSize) + OffsetMax();
    return Engine::Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

void RectTransform::Reflect(FieldVisitor& visitor) {
    visitor.Field("anchorMin", anchorMin);
    visitor.Field("anchorMax", anchorMax);
    visitor.Field("pivot", pivot);
    visitor.Field("anchoredPosition", anchoredPosition);
    visitor.Field("sizeDelta", sizeDelta);
}

}  // namespace Engine
