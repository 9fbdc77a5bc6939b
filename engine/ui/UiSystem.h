#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/WorldSystem.h"
#include "engine/ui/PanelRegistry.h"
#include "engine/ui/PointerInputBridge.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSpace.h"

#include <memory>
#include <optional>
#include <vector>

namespace Engine {

class Canvas;
class Component;
class Font;
class IOverlaySource;
class InputService;
class SceneObject;
class World;

// The UI of one world: the screen it covers, its live canvases, the panel registry and
// the pointer event system, which the world's input service feeds at every input step.
//
//   Engine::UiSystem& ui = Engine::UiSystem::Of(world);
//   ui.Panels().Open<StartPanel>();
//   ui.Events().PointerDown({120, 300});
//   renderSystem.AddOverlaySource(ui.Overlay());   // draws the UI each rendered frame
class UiSystem final : public WorldSystem {
public:
    UiSystem(World& world, InputService& input);
    ~UiSystem() override;

    // Adds the UI to the world unless it has one, with the input service it listens to
    // (InputService::Install); returns the world's UI. Not while systems dispatch, so a world
    // installs it before it loads anything with a canvas or a panel.
    static UiSystem& Install(World& world);
    // The world's UI; throws std::logic_error when none is installed.
    static UiSystem& Of(World& world);

    // In pixels; the project's window size until the platform sets it.
    Vector2 ScreenSize() const;
    // Throws std::invalid_argument for a size without area.
    void SetScreenSize(Vector2 pixels);

    PanelRegistry& Panels() { return panels; }
    UiEventSystem& Events() { return events; }
    // What draws the UI over the scene, for the render backend.
    IOverlaySource& Overlay() { return renderer; }
    // The font of every text, Font::DEFAULT_FONT_FILE, loaded on first use; throws
    // std::runtime_error naming the file when it cannot be loaded.
    Font& DefaultFont();
    // The font once loaded, or null.
    const Font* LoadedFont() const { return font.get(); }

    // Live canvases at the top of their UI trees, in drawing order: the last is on top.
    std::vector<Canvas*> RootCanvases() const;
    // The same into a list the caller keeps, allocating only to grow it.
    void RootCanvases(std::vector<Canvas*>& ordered) const;
    // The screen space of an object inside a canvas's tree (the canvas object itself
    // covers the screen); none outside any canvas. Objects without a rectangle share
    // their parent's space.
    std::optional<UiSpace> SpaceOf(const SceneObject& object) const;
    // The element's rectangle on the screen, in pixels.
    std::optional<Rect> ScreenRect(const Component& element) const;
    // The space of one child object inside its parent's space.
    static UiSpace ChildSpace(const UiSpace& parent, const SceneObject& child);

    // Called by canvases as they go live and stop being live.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

private:
    // The space of an object in the tree of the canvas object `root`.
    UiSpace SpaceBelow(const SceneObject& root, const SceneObject& object) const;

    World& world;
    std::optional<Vector2> screenSize;
    std::vector<Ref<Canvas>> canvases;
    PanelRegistry panels;
    UiEventSystem events;
    PointerInputBridge pointerInput;
    UiRenderer renderer;
    std::unique_ptr<Font> font;
};

}  // namespace Engine
