#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UiSpace.h"

namespace Engine {

// The root of a screen-overlay UI: it covers the screen, and its elements are laid out
// in canvas units that scale with the screen against a reference resolution.
//
// Canvases at the top of a UI tree are drawn (and hit) in SortingOrder, higher on top;
// canvases of equal order follow the hierarchy: scenes in load order, then sibling order,
// later on top. A canvas under another canvas is an ordinary element of that canvas's
// tree and its own SortingOrder is not used.
class Canvas : public Behaviour {
public:
    // Zero on either axis: the project's UI reference resolution.
    Vector2 ReferenceResolution;
    enum class ScaleMode {
        // By MatchWidthOrHeight.
        MatchWidthOrHeight = 0,
        // By the smaller of the width's and the height's ratio, so the whole reference
        // resolution fits on any screen shape and the canvas grows along the other axis.
        Expand = 1,
    };
    ScaleMode ScreenMatchMode = ScaleMode::MatchWidthOrHeight;
    // 0 scales with the screen's width, 1 with its height, values between blend the
    // two in log space.
    float MatchWidthOrHeight = 0.0f;
    int SortingOrder = 0;

    Vector2 EffectiveReferenceResolution() const;
    // Screen pixels per canvas unit. Throws std::invalid_argument for a screen or
    // reference resolution without area.
    float ScaleFactor(Vector2 screenSize) const;
    // The screen in canvas units.
    Vector2 CanvasSize(Vector2 screenSize) const;
    // The canvas's own space: the whole screen.
    UiSpace RootSpace(Vector2 screenSize) const;

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;
};

}  // namespace Engine
