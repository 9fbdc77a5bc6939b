/*
 * Applies named anchor and pivot layouts to a rectangle by looking them up in constant tables.
 * Each anchor entry also names the pivot that goes with it, which Reset uses to set both in step.
 * Reset works in a fixed order: anchors, then the pivot, then offsets and position. A preset
 * outside its table raises std::invalid_argument.
 */
#include "game/core/RectLayoutExtensions.h"

#include "engine/core/Vector2.h"
#include "engine/ui/RectTransform.h"

#include <array>
#include <stdexcept>
#include <string>

namespace Varidezeroz::Assistance {

namespace {

using Engine::Vector2;

// Min and Max are fractions of the parent, with y growing upwards. They are equal for an anchor
// point and differ along a stretched axis.
struct AnchorEntry {
    Vector2 Min;
    Vector2 Max;
    PivotPreset Pivot;
};

// Indexed by the preset's value.
constexpr std::array<AnchorEntry, 16> ANCHORS{{
    {{0.0f, 1.0f}, {0.0f, 1.0f}, PivotPreset::TopLeft},
    {{0.5f, 1.0f}, {0.5f, 1.0f}, PivotPreset::TopCenter},
    {{1.0f, 1.0f}, {1.0f, 1.0f}, PivotPreset::TopRight},
    {{0.0f, 0.5f}, {0.0f, 0.5f}, PivotPreset::MiddleLeft},
    {{0.5f, 0.5f}, {0.5f, 0.5f}, PivotPreset::MiddleCenter},
    {{1.0f, 0.5f}, {1.0f, 0.5f}, PivotPreset::MiddleRight},
    {{0.0f, 0.0f}, {0.0f, 0.0f}, PivotPreset::BottomLeft},
    {{0.5f, 0.0f}, {0.5f, 0.0f}, PivotPreset::BottomCenter},
    {{1.0f, 0.0f}, {1.0f, 0.0f}, PivotPreset::BottomRight},
    {{0.0f, 1.0f}, {1.0f, 1.0f}, PivotPreset::TopCenter},
    {{0.0f, 0.5f}, {1.0f, 0.5f}, PivotPreset::MiddleCenter},
    {{0.0f, 0.0f}, {1.0f, 0.0f}, PivotPreset::BottomCenter},
    {{0.0f, 0.0f}, {0.0f, 1.0f}, PivotPreset::MiddleLeft},
    {{0.5f, 0.0f}, {0.5f, 1.0f}, PivotPreset::MiddleCenter},
    {{1.0f, 0.0f}, {1.0f, 1.0f}, PivotPreset::MiddleRight},
    {{0.0f, 0.0f}, {1.0f, 1.0f}, PivotPreset::MiddleCenter},
}};

// Must stay in PivotPreset's numeric order: BottomLeft is 6, and the entry at index 6 is (0, 0).
constexpr std::array<Vector2, 9> PIVOTS{{
    {0.0f, 1.0f},
    {0.5f, 1.0f},
    {1.0f, 1.0f},
    {0.0f, 0.5f},
    {0.5f, 0.5f},
    {1.0f, 0.5f},
    {0.0f, 0.0f},
    {0.5f, 0.0f},
    {1.0f, 0.0f},
}};

// Shared by both tables. The returned reference points into the table passed in, which here is a
// constant that outlives the call.
template <class Table, class Preset>
const auto& Lookup(const Table& table, Preset preset, const char* presetName) {
    const int index = static_cast<int>(preset);
    // The negative test comes first, since a cast of -1 to size_t would become a huge number. An
    // AnchorPreset of 16 throws "16 is not a defined AnchorPreset".
    if (index < 0 || static_cast<std::size_t>(index) >= table.size())
        throw std::invalid_argument(std::to_string(index) + " is not a defined " + presetName);
    return table[static_cast<std::size_t>(index)];
}

const AnchorEntry& Anchor(AnchorPreset preset) { return Lookup(ANCHORS, preset, "AnchorPreset"); }

// FullRectStretch counts as neither horizontal nor vertical; Reset gives it a branch of its own.
bool IsHorizontalStretch(AnchorPreset preset) {
    return preset == AnchorPreset::HorizontalStretchTop || preset == AnchorPreset::HorizontalStretchMiddle ||
           preset == AnchorPreset::HorizontalStretchBottom;
}

bool IsVerticalStretch(AnchorPreset preset) {
    return preset == AnchorPreset::VerticalStretchLeft || preset == AnchorPreset::VerticalStretchCenter ||
           preset == AnchorPreset::VerticalStretchRight;
}

}  // namespace

void RectLayoutExtensions::SetAnchor(Engine::RectTransform& rect, AnchorPreset preset) {
    // The lookup precedes both writes, so an undefined preset throws with the rectangle untouched.
    const AnchorEntry& anchor = Anchor(preset);
    rect.SetAnchorMin(anchor.Min);
    rect.SetAnchorMax(anchor.Max);
}

void RectLayoutExtensions::SetPivot(Engine::RectTransform& rect, PivotPreset preset) {
    rect.SetPivot(Lookup(PIVOTS, preset, "PivotPreset"));
}

// Stretched presets pair with the pivot at the middle of their stretched axis: anchors (0, 1) to
// (1, 1) give TopCenter.
PivotPreset RectLayoutExtensions::GetPairedPivot(AnchorPreset preset) { return Anchor(preset).Pivot; }

void RectLayoutExtensions::Reset(Engine::RectTransform& rect, AnchorPreset preset, bool setPivot, bool setPosition) {
    SetAnchor(rect, preset);
    if (setPivot) SetPivot(rect, GetPairedPivot(preset));
    // Without setPosition the offsets and the anchored position are not written here.
    if (!setPosition) return;
    // Both offsets are read after the anchors and pivot are set, and before either is written, so
    // the branches keep values that belong to the new layout.
    const Vector2 offsetMin = rect.OffsetMin();
    const Vector2 offsetMax = rect.OffsetMax();
    if (IsHorizontalStretch(preset)) {
        // Only the stretched axis is cleared: offsets (12, -30) and (-8, 0) become (0, -30) and
        // (0, 0), which fits the width and passes the vertical values back.
        rect.SetOffsetMin({0.0f, offsetMin.y});
        rect.SetOffsetMax({0.0f, offsetMax.y});
    } else if (IsVerticalStretch(preset)) {
        // The mirror case: the x values are kept and the y values cleared, so the rectangle meets
        // the parent's bottom and top.
        rect.SetOffsetMin({offsetMin.x, 0.0f});
        rect.SetOffsetMax({offsetMax.x, 0.0f});
    } else if (preset == AnchorPreset::FullRectStretch) {
        // Stretched on both axes, so nothing is kept and the rectangle fills its parent.
        rect.SetOffsetMin(Vector2::Zero());
        rect.SetOffsetMax(Vector2::Zero());
    }
    // Reached by point presets too, which skip the branches above and have only their position
    // zeroed.
    rect.SetAnchoredPosition(Vector2::Zero());
}

}  // namespace Varidezeroz::Assistance
