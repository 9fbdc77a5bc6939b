/*
 * Turns the canvases into screen triangles in three passes. Collect walks each hierarchy and lists
 * the graphics to draw with their space, scale, offset and tint; FillOverlay then has them build
 * their meshes until the font atlas holds still; Emit maps each mesh to the screen and adds it to
 * the draw list. The item list keeps hierarchy order, which is the drawing order. The button tints
 * work as a stack during the walk.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace Engine {

namespace {

// Graphics build their triangles at the size of their space and its pixels per unit.
Vector2 PixelsPerUnit(const UiSpace& space) { return {std::fabs(space.Scale.x), std::fabs(space.Scale.y)}; }

// An empty rectangle or a zero scale covers no pixels. A negative scale is a mirror image and is
// still drawn.
bool Drawable(const UiSpace& space) {
    return space.Size.x > 0.0f && space.Size.y > 0.0f && space.Scale.x != 0.0f && space.Scale.y != 0.0f;
}

}  // namespace

float UiRenderer::PanelEase(float visibility) {
    // A cubic ease-out, fast at first: a visibility of 0.5 gives 1 - 0.125 = 0.875.
    const float t = 1.0f - Mathf::Clamp01(visibility);
    return 1.0f - t * t * t;
}

void UiRenderer::FillOverlay(OverlayDrawList& list, Vector2 screenPixels) {
    items.clear();
    ui.RootCanvases(canvases);
    for (Canvas* canvas : canvases) Collect(canvas->GetSceneObject(), canvas->RootSpace(screenPixels), Look{});
    // Building a text may move the font's atlas under texts built before it in this frame:
    // those rebuild before anything is drawn.
    for (std::uint64_t before = AtlasGeneration();;) {
        // Graphics already up to date keep their mesh, so a repeated pass costs little. The loop
        // ends after the first pass that leaves the atlas unchanged.
        for (Item& item : items) item.Drawn->Mesh(item.Space.Size, PixelsPerUnit(item.Space));
        const std::uint64_t after = AtlasGeneration();
        if (after == before) break;
        before = after;
    }
    for (Item& item : items) Emit(list, item);
}

std::uint64_t UiRenderer::AtlasGeneration() const {
    const Font* font = ui.LoadedFont();
    return font ? font->AtlasGeneration() : 0;
}

// The look is passed by value, so a panel's changes reach its own subtree and not its siblings.
void UiRenderer::Collect(const SceneObject& object, const UiSpace& space, Look look) {
    if (const Ref<Panel> panel = object.GetComponent<Panel>()) {
        const float shown = PanelEase(panel->Visibility());
        if (shown <= 0.0f) return;
        const float scale = Mathf::Lerp(PANEL_CLOSED_SCALE, 1.0f, shown);
        const Vector2 centre = space.ScreenRect().Center();
        // The look after scaling about the centre: p -> look(centre + scale * (p - centre)).
        look.Offset = look.Offset + centre * (look.Scale * (1.0f - scale));
        look.Scale *= scale;
        look.Tint.a *= shown;
    }
    const std::size_t tintsBefore = tints.size();
    const auto& components = object.Components();
    // Buttons go before graphics, so that a button also tints a graphic that precedes it on the
    // same object.
    for (const auto& component : components)
        if (const auto* button = dynamic_cast<const Button*>(component.get());
            button && button->IsActiveAndEnabled() && button->TargetGraphic)
            tints.push_back({button->TargetGraphic.Get(), button->CurrentTint()});
    for (const auto& component : components)
        if (auto* graphic = dynamic_cast<Graphic*>(component.get());
            graphic && graphic->IsActiveAndEnabled() && Drawable(space))
            items.push_back({graphic, space, {look.Scale, look.Offset, look.Tint * TintOf(*graphic)}});
    for (const Transform* child : object.GetTransform().Children()) {
        const SceneObject& childObject = child->GetSceneObject();
        if (childObject.ActiveSelf()) Collect(childObject, UiSystem::ChildSpace(space, childObject), look);
    }
    // Drops this object's buttons, so they affect nothing outside its subtree.
    tints.resize(tintsBefore);
}

Color UiRenderer::TintOf(const Graphic& graphic) const {
    // Searched from the innermost button outwards; if several target the same graphic, the nearest
    // one wins and the tints are not multiplied together.
    for (auto tint = tints.rbegin(); tint != tints.rend(); ++tint)
        if (tint->Target == &graphic) return tint->Tint;
    return Color::White();
}

void UiRenderer::Emit(OverlayDrawList& list, Item& item) {
    const std::vector<UiVertex>& mesh = item.Drawn->Mesh(item.Space.Size, PixelsPerUnit(item.Space));
    if (mesh.empty() || item.How.Tint.a <= 0.0f) return;
    const Color tint = item.How.Tint;
    const bool tinted = tint != Color::White();
    Vector2 offset = item.How.Offset;
    // Only at full scale: a panel that is still growing moves smoothly instead of jumping from
    // pixel to pixel.
    if (item.Drawn->SnapsToPixels() && item.How.Scale == 1.0f) {
        const Vector2 corner = item.Space.ToScreen(Vector2::Zero()) + offset;
        // A corner at (10.4, 20.7) shifts the whole mesh by (-0.4, 0.3), which puts glyphs placed
        // on whole pixels onto the screen's pixels.
        offset += Vector2(std::round(corner.x), std::round(corner.y)) - corner;
    }
    scratch.resize(mesh.size());
    for (std::size_t i = 0; i < mesh.size(); ++i) {
        UiVertex vertex = mesh[i];
        const Vector2 screen = item.Space.ToScreen({vertex.Position.x, vertex.Position.y}) * item.How.Scale + offset;
        vertex.Position = {screen.x, screen.y, vertex.Position.z};
        // Skipped for white, which would change nothing and cost a colour conversion per vertex.
        if (tinted) vertex.Color = Color(vertex.Color) * tint;
        scratch[i] = vertex;
    }
    list.AddTriangles(scratch, item.Drawn->MainTexture(), item.Drawn->MainTextureIsAlphaOnly());
}

}  // namespace Engine
