#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace Engine {

class RectTransform;

// Sizes its own rectangle to the content of the graphic on the same object, per axis:
// Unconstrained leaves the axis alone, MinSize sets it to the content's minimum (images
// and texts ask none, so 0), PreferredSize to the size the content asks for. The width is
// fitted before the height, which may follow the width (a wrapped text).
//
// While enabled it fits when it is enabled, when its rectangle's anchors or size change
// (OnRectTransformDimensionsChange, also after its own resizing) and, once a frame before
// drawing, when the graphic's content changed.
class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return horizontalFit; }
    void SetHorizontalFit(FitMode value);
    FitMode VerticalFit() const { return verticalFit; }
    void SetVerticalFit(FitMode value);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Reflect(FieldVisitor& v) override;

protected:
    // After every change of the rectangle's dimensions while enabled: fits, unless the
    // change came from its own fitting.
    virtual void OnRectTransformDimensionsChange();
    // Fits both axes now.
    void Fit();

private:
    void DimensionsChanged() { OnRectTransformDimensionsChange(); }
    void FitAxis(RectTransform& rect, int axis, FitMode mode);

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    Ref<RectTransform> listened;
    std::uint64_t fittedRevision = 0;
    bool fitting = false;
};

}  // namespace Engine
