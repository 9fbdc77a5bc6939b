/*
 * Holds the UI state of one world and answers where elements lie on the screen and in which order
 * canvases are drawn. Positions are computed on request: a lookup climbs to the outermost canvas,
 * takes that canvas's space for the current screen size and narrows it level by level down to the
 * object. The canvas list is filtered and sorted anew for each request, so changes to sorting
 * order or hierarchy show at the next call. Raycasts rely on that order too.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/ProjectSettings.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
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
    // Overwritten at each canvas on the way up, so the outermost one remains.
    const SceneObject* root = nullptr;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (t->GetSceneObject().GetComponent<Canvas>()) root = &t->GetSceneObject();
    return root;
}

std::size_t Depth(const Transform& t) {
    std::size_t depth = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent()) ++depth;
    return depth;
}

// Hierarchy order: scenes in load order, then sibling indices from the root down, an
// ancestor before its descendants. Allocates only to compare objects of two scenes.
bool HierarchyBefore(const SceneObject& a, const SceneObject& b, const World& world) {
    const Transform* x = &a.GetTransform();
    const Transform* y = &b.GetTransform();
    std::size_t depthX = Depth(*x), depthY = Depth(*y);
    // Lifts the deeper object to the level of the other, so that both can then climb in step.
    for (; depthX > depthY; --depthX) x = x->Parent();
    for (; depthY > depthX; --depthY) y = y->Parent();
    // Meeting here means one object is an ancestor of the other, or both are the same. Depths 1
    // and 3 put the first one ahead; the same object gives false, as a strict order requires.
    if (x == y) return Depth(a.GetTransform()) < Depth(b.GetTransform());
    // Stops at two siblings, or at two root objects, whose parents are both null.
    while (x->Parent() != y->Parent()) {
        x = x->Parent();
        y = y->Parent();
    }
    if (x->Parent() || &x->GetSceneObject().GetScene() == &y->GetSceneObject().GetScene())
        return x->GetSiblingIndex() < y->GetSiblingIndex();
    const std::vector<Scene*> scenes = world.LoadedScenes();
    // A scene that is not in the list gets the position past its end, so its objects sort last.
    const auto position = [&](const Transform* t) {
        return std::find(scenes.begin(), scenes.end(), &t->GetSceneObject().GetScene()) - scenes.begin();
    };
    return position(x) < position(y);
}

}  // namespace

// Members are built in the order the header declares them, so events must stay declared before
// pointerInput, which is handed a reference to it.
UiSystem::UiSystem(World& ownerWorld, InputService& input)
    : world(ownerWorld), events(*this), pointerInput(input, events), renderer(*this) {}

// Defined here because deleting the font needs the complete Font type, which the header only
// forward declares.
UiSystem::~UiSystem() = default;

Font& UiSystem::DefaultFont() {
    // If loading throws, the pointer stays null and the next call tries again.
    if (!font) font = std::make_unique<Font>(Font::DEFAULT_FONT_FILE);
    return *font;
}

UiSystem& UiSystem::Install(World& world) {
    if (UiSystem* existing = world.GetSystem<UiSystem>()) return *existing;
    auto made = std::make_unique<UiSystem>(world, InputService::Install(world));
    // Taken before the move, which leaves made empty; the object itself keeps its address.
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
    // Written as a negation so that NaN, which fails every comparison, is rejected as well.
    if (!(pixels.x > 0 && pixels.y > 0))
        throw std::invalid_argument("The screen size must be positive, got " + pixels.ToString());
    screenSize = pixels;
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> ordered;
    RootCanvases(ordered);
    return ordered;
}

void UiSystem::RootCanvases(std::vector<Canvas*>& ordered) const {
    ordered.clear();
    for (const Ref<Canvas>& canvas : canvases) {
        const SceneObject& object = canvas->GetSceneObject();
        // A canvas nested below another one is left out, as it belongs to the outer canvas's tree.
        if (RootCanvasObject(object) == &object) ordered.push_back(canvas.Get());
    }
    const auto before = [this](const Canvas* a, const Canvas* b) {
        if (a->SortingOrder != b->SortingOrder) return a->SortingOrder < b->SortingOrder;
        return HierarchyBefore(a->GetSceneObject(), b->GetSceneObject(), world);
    };
    // An insertion sort: stable, in place, and quick for the few canvases of a screen.
    for (std::size_t i = 1; i < ordered.size(); ++i)
        for (std::size_t j = i; j > 0 && before(ordered[j], ordered[j - 1]); --j) std::swap(ordered[j], ordered[j - 1]);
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
    return SpaceBelow(*root, object);
}

// Down from the canvas to the object, by recursion rather than a list of the objects between, so
// the layout's many lookups (fitters, texts measuring their room) allocate nothing.
UiSpace UiSystem::SpaceBelow(const SceneObject& root, const SceneObject& object) const {
    // The recursion ends here, so root must be the object itself or one of its ancestors;
    // otherwise the climb would run past the top. SpaceOf ensures this by finding root on the
    // object's own parent chain.
    if (&object == &root) return root.GetComponent<Canvas>()->RootSpace(ScreenSize());
    return ChildSpace(SpaceBelow(root, object.GetTransform().Parent()->GetSceneObject()), object);
}

std::optional<Rect> UiSystem::ScreenRect(const Component& element) const {
    const std::optional<UiSpace> space = SpaceOf(element.GetSceneObject());
    if (!space) return std::nullopt;
    return space->ScreenRect();
}

void UiSystem::AddCanvas(Canvas& canvas) { canvases.emplace_back(&canvas); }

void UiSystem::RemoveCanvas(Canvas& canvas) {
    const Ref<Canvas> leaving(&canvas);
    // Removes every entry for this canvas and does nothing when there is none.
    std::erase_if(canvases, [&](const Ref<Canvas>& known) { return known == leaving; });
}

}  // namespace Engine
