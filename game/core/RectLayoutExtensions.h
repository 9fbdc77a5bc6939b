#pragma once

#include "game/core/AnchorPreset.h"
#include "game/core/PivotPreset.h"

namespace Engine {
class RectTransform;
}

namespace Varidezeroz::Assistance {

// Anchor and pivot presets for UI rectangles. Only defined preset values are accepted:
// any other throws std::invalid_argument and leaves the rectangle as it was.
class RectLayoutExtensions {
public:
    static void SetAnchor(Engine::RectTransform& rect, AnchorPreset preset);
    static void SetPivot(Engine::RectTransform& rect, PivotPreset preset);
    // Applies the anchors, optionally the matching pivot, and optionally puts the rectangle
    // on its anchors: stretched axes lose their offsets and the anchored position becomes 0.
    static void Reset(Engine::RectTransform& rect, AnchorPreset preset, bool setPivot, bool setPosition);

    static PivotPreset GetPairedPivot(AnchorPreset preset);
};

}  // namespace Varidezeroz::Assistance
