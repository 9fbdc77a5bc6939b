#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace Engine {

// A UI rectangle placed relative to its parent's rectangle. The anchors are normalised
// points of the parent (origin bottom-left) the corners hang from; the pivot is the
// normalised point of the rectangle itself that the anchored position places.
//
// The anchored position and size delta are stored; the offsets (each corner's distance
// from its anchor) follow from them:
//   offsetMin = anchoredPosition - sizeDelta * pivot,  offsetMax = offsetMin + sizeDelta.
// Setting an offset moves only that corner. Changing anchors or pivot keeps the anchored
// position and size delta, as a layout engine's scripting interface does.
class RectTransform : public Component {
public:
    // Raised after a setter changed the anchors or the size delta, which set the
    // rectangle's dimensions within its parent. Layout components listen to it.
    Event<> OnDimensionsChanged;

    Vector2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vector2 value) { SetDimension(anchorMin, value); }
    Vector2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vector2 value) { SetDimension(anchorMax, value); }
    Vector2 Pivot() const { return pivot; }
    void SetPivot(Vector2 value) { pivot = value; }

    Vector2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vector2 value) { anchoredPosition = value; }
    Vector2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 value) { SetDimension(sizeDelta, value); }

    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 value);

    // The rectangle in its parent's space (origin at the parent's lower-left corner) for a
    // parent of that size.
    Engine::Rect Rect(Vector2 parentSize) const;

    void Reflect(FieldVisitor& visitor) override;

private:
    void SetDimension(Vector2& field, Vector2 value);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};
};

}  // namespace Engine
