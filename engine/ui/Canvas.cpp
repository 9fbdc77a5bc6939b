/*
 * Derives from the screen size the scale between pixels and canvas units, and from that the canvas
 * size and root space, and keeps the canvas registered with the world's UI system while it is
 * enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Mathf.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

Vector2 Canvas::EffectiveReferenceResolution() const {
    // One zero axis is enough to drop both, so a reference of 800 by 0 does not keep its 800.
    if (ReferenceResolution.x == 0.0f || ReferenceResolution.y == 0.0f)
        return GetWorld().Project().UiReferenceResolution;
    return ReferenceResolution;
}

float Canvas::ScaleFactor(Vector2 screenSize) const {
    const Vector2 reference = EffectiveReferenceResolution();
    // Written as a negated test so that NaN fails it too.
    if (!(screenSize.x > 0 && screenSize.y > 0))
        throw std::invalid_argument("Canvas " + Describe() + ": the screen size must be positive, got " +
                                    screenSize.ToString());
    if (!(reference.x > 0 && reference.y > 0))
        throw std::invalid_argument("Canvas " + Describe() + ": the reference resolution must be positive, got " +
                                    reference.ToString());
    if (ScreenMatchMode == ScaleMode::Expand) return std::min(screenSize.x / reference.x, screenSize.y / reference.y);
    // Blending logarithms treats doubling and halving as opposites: ratios of 2 and 0.5 become 1
    // and -1, and a match of 0.5 gives 0, so a factor of 1 where a plain average would give 1.25.
    const float widthScale = std::log2(screenSize.x / reference.x);
    const float heightScale = std::log2(screenSize.y / reference.y);
    return std::exp2(Mathf::Lerp(widthScale, heightScale, MatchWidthOrHeight));
}

Vector2 Canvas::CanvasSize(Vector2 screenSize) const { return screenSize / ScaleFactor(screenSize); }

UiSpace Canvas::RootSpace(Vector2 screenSize) const {
    const float factor = ScaleFactor(screenSize);
    return {Vector2::Zero(), {factor, factor}, screenSize / factor};
}

void Canvas::OnEnable() { UiSystem::Of(GetWorld()).AddCanvas(*this); }

void Canvas::OnDisable() { UiSystem::Of(GetWorld()).RemoveCanvas(*this); }

void Canvas::Reflect(FieldVisitor& v) {
    v.Field("ReferenceResolution", ReferenceResolution);
    v.Enum("ScreenMatchMode", ScreenMatchMode, {{"MatchWidthOrHeight", 0}, {"Expand", 1}});
    v.Field("MatchWidthOrHeight", MatchWidthOrHeight);
    v.Field("SortingOrder", SortingOrder);
}

}  // namespace Engine
