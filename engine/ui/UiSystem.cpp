#include "engine/ui/UiSystem.h"

#include "engine/core/ProjectSettings.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <utility>

namespace Engine {

namespace {

// The outermost object of the chain that holds a canvas, or null.
const SceneObject* RootCanvasObject(const SceneObject& object) {
    const SceneObject* root = nullptr;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (t->GetSceneObject().GetComponent<Canvas>()) root = &t->GetSceneObject();
    return root;
}

// Scene position, then sibling indices from the root down: lexicographic order is
// hierarchy order, an ancestor before its descendants.
std::vector<std::size_t> HierarchyKey(const SceneObject& object, const std::vector<Scene*>& scenes) {
    std::vector<std::size_t> key;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) key.push_back(t->GetSiblingIndex());
    const auto scene = std::find(scenes.begin(), scenes.end(), &object.GetScene());
    key.push_back(static_cast<std::size_t>(scene - scenes.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

UiSystem& UiSystem::Install(World& world) {
    if (UiSystem* existing = world.GetSystem<UiSystem>()) return *existing;
    auto made = std::make_unique<UiSystem>(world, InputService::Install(world));
    UiSystem& ui = *made;
    world.AddSystem(std::move(made));
    return ui;
}

UiSystem& UiSystem::Of(World& world) {
    if (UiSystem* existing = world.GetSystem<UiSystem>()) return *existing;
    throw std::logic_error("This world has no UI; install one with UiSystem::Install");
}

Vector2 UiSystem::ScreenSize() const {
    if (screenSize) return *screenSize;
    const ProjectSettings& project = world.Project();
    return {static_cast<float>(project.WindowWidth), static_cast<float>(project.WindowHeight)};
}

void UiSystem::SetScreenSize(Vector2 pixels) {
    if (!(pixels.x > 0 && pixels.y > 0))
        throw std::invalid_argument("The screen size must be positive, got " + pixels.ToString());
    screenSize = pixels;
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    struct Entry {
        Canvas* Target;
        std::vector<std::size_t> Key;
    };
    const std::vector<Scene*> scenes = world.LoadedScenes();
    std::vector<Entry> roots;
    for (const Ref<Canvas>& canvas : canvases) {
        const SceneObject& object = canvas->GetSceneObject();
        if (RootCanvasObject(object) == &object) roots.push_back({canvas.Get(), HierarchyKey(object, scenes)});
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Entry& a, const Entry& b) {
        if (a.Target->SortingOrder != b.Target->SortingOrder) return a.Target->SortingOrder < b.Target->SortingOrder;
        return a.Key < b.Key;
    });
    std::vector<Canvas*> ordered;
    ordered.reserve(roots.size());
    for (const Entry& entry : roots) ordered.push_back(entry.Target);
    return ordered;
}

UiSpace UiSystem::ChildSpace(const UiSpace& parent, const SceneObject& child) {
    const Ref<RectTransform> rect = child.GetComponent<RectTransform>();
    if (!rect) return parent;
    const Vector3 scale = child.GetTransform().LocalScale();
    return parent.Child(*rect, {scale.x, scale.y});
}

std::optional<UiSpace> UiSystem::SpaceOf(const SceneObject& object) const {
    const SceneObject* root = RootCanvasObject(object);
    if (!root) return std::nullopt;
    std::vector<const SceneObject*> chain;  // below the canvas, the object last
    for (const SceneObject* o = &object; o != root; o = &o->GetTransform().Parent()->GetSceneObject())
        chain.push_back(o);
    UiSpace space = root->GetComponent<Canvas>()->RootSpace(ScreenSize());
    for (auto o = chain.rbegin(); o != chain.rend(); ++o) space = ChildSpace(space, **o);
    return space;
}

std::optional<Rect> UiSystem::ScreenRect(const Component& element) const {
    const std::optional<UiSpace> space = SpaceOf(element.GetSceneObject());
    if (!space) return std::nullopt;
    return space->ScreenRect();
}

void UiSystem::AddCanvas(Canvas& canvas) { canvases.emplace_back(&canvas); }

void UiSystem::RemoveCanvas(Canvas& canvas) {
    const Ref<Canvas> leaving(&canvas);
    std::erase_if(canvases, [&](const Ref<Canvas>& known) { return known == leaving; });
}

}  // namespace Engine
