#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/IOverlaySource.h"
#include "engine/render/UiVertex.h"
#include "engine/ui/UiSpace.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Canvas;
class Graphic;
class SceneObject;
class UiSystem;

// Draws a world's UI over the scene: root canvases in their drawing order (see Canvas),
// and in each the graphics in hierarchy order (parents before children, siblings in
// order, a object's graphics in component order). Inactive objects and their children,
// disabled graphics and closed panels with everything below them are not drawn.
//
// A live button multiplies the colour of its target graphic, on its own object or below
// it, by its CurrentTint(). A panel draws its whole subtree faded by its eased visibility
// and scaled about its rectangle's centre from PANEL_CLOSED_SCALE (hidden) to 1 (shown).
//
// Graphics keep their triangles (see Graphic); a steady frame only maps them to the
// screen, and allocates nothing once the buffers have grown.
class UiRenderer final : public IOverlaySource {
public:
    static constexpr float PANEL_CLOSED_SCALE = 0.9f;

    explicit UiRenderer(UiSystem& uiSystem) : ui(uiSystem) {}

    // Lays the UI out on a screen of `screenPixels` (the render target's size).
    void FillOverlay(OverlayDrawList& list, Vector2 screenPixels) override;

    // The panel's visibility eased out, as the fade and the scale follow it.
    static float PanelEase(float visibility);

private:
    // Screen point p is drawn at p * Scale + Offset, colours multiplied by Tint.
    struct Look {
        float Scale = 1.0f;
        Vector2 Offset;
        Color Tint = Color::White();
    };
    struct ButtonTint {
        const Graphic* Target;
        Color Tint;
    };
    struct Item {
        Graphic* Drawn;
        UiSpace Space;
        Look How;
    };

    void Collect(const SceneObject& object, const UiSpace& space, Look look);
    Color TintOf(const Graphic& graphic) const;
    std::uint64_t AtlasGeneration() const;
    void Emit(OverlayDrawList& list, Item& item);

    UiSystem& ui;
    std::vector<Canvas*> canvases;
    std::vector<ButtonTint> tints;
    std::vector<Item> items;
    std::vector<UiVertex> scratch;
};

}  // namespace Engine
