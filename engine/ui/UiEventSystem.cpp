/*
 * Finds the UI element under a pointer and keeps one record for each press until its release. A
 * press stores the target its raycast found, and moves and the release go to that stored target
 * instead of whatever lies under the pointer by then. Only the click needs a second raycast, at
 * the release point. Records are stored before, or copied and removed before, a handler is called,
 * because handlers may call back into this class.
 */
#include "engine/ui/UiEventSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IPointerBlocker.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace Engine {

namespace {

// Visits the tree topmost first: later children (with their own children) before
// earlier ones, every child before its parent. A panel that is not shown hides its
// contents too, so the buttons of a closed screen let presses through.
PointerTarget* Topmost(const SceneObject& object, const UiSpace& space, Vector2 point) {
    // Tested before the children, so one closed panel cuts off its whole subtree.
    if (const Ref<Panel> panel = object.GetComponent<Panel>(); panel && !panel->IsOpenOrOpening()) return nullptr;
    const std::vector<Transform*>& children = object.GetTransform().Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        const SceneObject& childObject = (*child)->GetSceneObject();
        if (!childObject.ActiveSelf()) continue;
        if (PointerTarget* hit = Topmost(childObject, UiSystem::ChildSpace(space, childObject), point)) return hit;
    }
    // Comes after the children, so a child that sticks out of its parent's rectangle can still be
    // hit there.
    if (!space.ScreenRect().Contains(point)) return nullptr;
    const auto& components = object.Components();
    for (auto component = components.rbegin(); component != components.rend(); ++component) {
        auto* target = dynamic_cast<PointerTarget*>(component->get());
        if (target && target->IsActiveAndEnabled() && target->ReceivesPointer()) return target;
    }
    return nullptr;
}

PointerEventData EventData(int pointerId, Vector2 position, Vector2 pressPosition, Vector2 lastPosition) {
    PointerEventData data;
    data.PointerId = pointerId;
    data.Position = position;
    data.PressPosition = pressPosition;
    // Pressing at (10, 10) and moving to (14, 10) gives (4, 0); moving on to (15, 12) gives (1,
    // 2).
    data.Delta = position - lastPosition;
    return data;
}

}  // namespace

Ref<PointerTarget> UiEventSystem::Raycast(Vector2 pixels) const {
    // A covered point yields no target, so a press there reaches nothing and a release there makes
    // no click.
    if (blocker && blocker->CoversPoint(pixels)) return {};
    ui.RootCanvases(rootCanvases);
    const Vector2 screen = ui.ScreenSize();
    for (auto canvas = rootCanvases.rbegin(); canvas != rootCanvases.rend(); ++canvas)
        if (PointerTarget* hit = Topmost((*canvas)->GetSceneObject(), (*canvas)->RootSpace(screen), pixels))
            return Ref<PointerTarget>(hit);
    return {};
}

void UiEventSystem::PointerDown(Vector2 pixels, int pointerId) {
    Press stale;
    if (TakePress(pointerId, stale)) Release(stale, pixels, false);
    const Ref<PointerTarget> target = Raycast(pixels);
    // A press that hit nothing is stored too: its pointer counts as down, and its moves and
    // release find an empty target.
    presses.push_back({pointerId, target, pixels, pixels});
    if (target) target->OnPointerDown(EventData(pointerId, pixels, pixels, pixels));
}

void UiEventSystem::PointerMove(Vector2 pixels, int pointerId) {
    auto press = std::find_if(presses.begin(), presses.end(), [&](const Press& p) { return p.PointerId == pointerId; });
    if (press == presses.end()) return;
    // Built before LastPosition is overwritten, as the delta needs the earlier position.
    const PointerEventData data = EventData(pointerId, pixels, press->PressPosition, press->LastPosition);
    press->LastPosition = pixels;
    const Ref<PointerTarget> target = press->Target;  // the handler may press or release
    if (target && target->IsActiveAndEnabled()) target->OnPointerDrag(data);
}

void UiEventSystem::PointerUp(Vector2 pixels, int pointerId) {
    Press ended;
    if (TakePress(pointerId, ended)) Release(ended, pixels, true);
}

bool UiEventSystem::TakePress(int pointerId, Press& taken) {
    auto press = std::find_if(presses.begin(), presses.end(), [&](const Press& p) { return p.PointerId == pointerId; });
    if (press == presses.end()) return false;
    // Copied out before the erase, so the caller's press stays valid however the list changes
    // during the handlers.
    taken = *press;
    presses.erase(press);
    return true;
}

void UiEventSystem::Release(const Press& press, Vector2 pixels, bool mayClick) const {
    if (!press.Target || !press.Target->IsActiveAndEnabled()) return;
    const PointerEventData data = EventData(press.PointerId, pixels, press.PressPosition, press.LastPosition);
    press.Target->OnPointerUp(data);
    // The target is tested again because OnPointerUp has run in between. The raycast must return
    // the very same target: a release over another target, even a child of the pressed one, is no
    // click.
    if (mayClick && press.Target && Raycast(pixels) == press.Target) press.Target->OnPointerClick(data);
}

}  // namespace Engine
