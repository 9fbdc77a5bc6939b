/*
 * Sets the rectangle's size delta so that the rectangle gets the size its graphic asks for.
 * Enabling, the setters, dimension changes and a new content revision lead to Fit, which handles
 * the width and then the height through FitAxis. The fitting flag keeps the fitter's own resizing
 * from starting another fit.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <optional>

namespace Engine {

void ContentSizeFitter::SetHorizontalFit(FitMode value) {
    horizontalFit = value;
    if (IsActiveAndEnabled()) Fit();
}

void ContentSizeFitter::SetVerticalFit(FitMode value) {
    verticalFit = value;
    if (IsActiveAndEnabled()) Fit();
}

void ContentSizeFitter::OnEnable() {
    // Kept so that OnDisable unsubscribes from the same rectangle.
    listened = GetComponent<RectTransform>();
    if (listened) listened->OnDimensionsChanged.Subscribe<&ContentSizeFitter::DimensionsChanged>(this);
    Fit();
}

void ContentSizeFitter::OnDisable() {
    if (listened) listened->OnDimensionsChanged.Unsubscribe<&ContentSizeFitter::DimensionsChanged>(this);
    listened = nullptr;
}

void ContentSizeFitter::LateUpdate() {
    const Graphic* graphic = GetComponent<Graphic>().TryGet();
    if (graphic && graphic->ContentRevision() != fittedRevision) Fit();
}

void ContentSizeFitter::OnRectTransformDimensionsChange() {
    if (!fitting) Fit();
}

void ContentSizeFitter::Fit() {
    RectTransform* rect = GetComponent<RectTransform>().TryGet();
    const Graphic* graphic = GetComponent<Graphic>().TryGet();
    // Noted before the early return, so that without a rectangle LateUpdate does not call Fit
    // again every frame for the same content.
    if (graphic) fittedRevision = graphic->ContentRevision();
    if (!rect || !graphic) return;
    fitting = true;
    // Without the reset a throw would leave the flag set, and later dimension changes would be
    // ignored.
    try {
        FitAxis(*rect, 0, horizontalFit);
        FitAxis(*rect, 1, verticalFit);
    } catch (...) {
        fitting = false;
        throw;
    }
    fitting = false;
}

void ContentSizeFitter::FitAxis(RectTransform& rect, int axis, FitMode mode) {
    if (mode == FitMode::Unconstrained) return;
    const Graphic& graphic = *GetComponent<Graphic>();
    const float size =
        mode == FitMode::MinSize ? 0.0f : (axis == 0 ? graphic.PreferredWidth() : graphic.PreferredHeight());
    // The size delta that gives this size under the current anchors.
    Vector2 parentSize;
    if (const Transform* parent = GetTransform().Parent())
        if (const std::optional<UiSpace> space = UiSystem::Of(GetWorld()).SpaceOf(parent->GetSceneObject()))
            parentSize = space->Size;
    Vector2 sizeDelta = rect.SizeDelta();
    // The anchors already stretch the rectangle over their share of the parent: with a parent of
    // 400, anchors at 0.25 and 0.75 and a wanted size of 260, the delta is 260 - 200 = 60. Equal
    // anchors make the delta the size itself.
    sizeDelta[axis] = size - parentSize[axis] * (rect.AnchorMax()[axis] - rect.AnchorMin()[axis]);
    rect.SetSizeDelta(sizeDelta);
}

void ContentSizeFitter::Reflect(FieldVisitor& v) {
    const std::initializer_list<EnumEntry> modes{{"Unconstrained", static_cast<int>(FitMode::Unconstrained)},
                                                 {"MinSize", static_cast<int>(FitMode::MinSize)},
                                                 {"PreferredSize", static_cast<int>(FitMode::PreferredSize)}};
    v.Enum("HorizontalFit", horizontalFit, modes);
    v.Enum("VerticalFit", verticalFit, modes);
}

}  // namespace Engine
