/*
 * Takes a copy of a template from the object pool, puts it under the container, places it and then
 * shows the text. Both kinds of position end up as an anchored position in the container; a world
 * point first goes through the active camera and the screen. The manager keeps no list of its
 * pop-ups: ClearPopUps finds them among the container's children.
 */
#include "game/ui/PopUpManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Require.h"
#include "game/ui/CameraManager.h"
#include "game/ui/TextPopUp.h"

using Varidezeroz::Core::Require;

Engine::Ref<TextPopUp> PopUpManager::CreatePopUp(const TextPopUp& popUpTemplate, Engine::RectTransform& container) {
    Engine::Transform& under = container.GetTransform();
    const Engine::Ref<Engine::SceneObject> copy =
        Engine::ObjectPool::Install(container.GetWorld())
            .Spawn(popUpTemplate.GetSceneObject(), under.Position(), under.Rotation(), &under);
    const Engine::Ref<TextPopUp> popUp = copy->GetComponent<TextPopUp>();
    // A pooled copy may have served another template before, so its looks are set at each spawn.
    popUp->LookLike(popUpTemplate);
    return popUp;
}

void PopUpManager::PopUp(PopUpSpace space, const std::string& text, Engine::Vector3 position,
                         const TextPopUp& popUpTemplate, std::optional<Engine::Color> color) {
    Engine::RectTransform& parent = Require(container, *this, "container");
    const Engine::Ref<TextPopUp> popUp = CreatePopUp(popUpTemplate, parent);
    Engine::RectTransform& rect = Require(popUp->GetComponent<Engine::RectTransform>(), *popUp, "RectTransform");
    if (space == PopUpSpace::Screen) {
        // The point is already in the container's terms; z is dropped.
        rect.SetAnchoredPosition({position.x, position.y});
    } else {
        // The camera's screen point: pixels in x and y; its depth has no say on a screen overlay.
        Engine::UiSystem& ui = Engine::UiSystem::Of(GetWorld());
        const Engine::Ref<CameraManager> cameras = CameraManager::Instance(GetWorld());
        const Engine::Camera& camera =
            Require(Require(cameras, *this, "CameraManager").ActiveCamera, *cameras, "ActiveCamera");
        const Engine::Vector2 screen = ui.ScreenSize();
        const Engine::Vector3 point = camera.WorldToScreenPoint(position, screen.x, screen.y);
        // Without a UI space there is nothing to convert with: the pop-up stays where CreatePopUp
        // spawned it, at the container's position, and is still shown.
        const std::optional<Engine::UiSpace> containerSpace = ui.SpaceOf(parent.GetSceneObject());
        if (containerSpace) rect.SetAnchoredPosition(containerSpace->AnchoredPositionAt({point.x, point.y}, rect));
    }
    // Shown last, once its place is settled. Without a colour, the overload that takes only the
    // text is used.
    if (color)
        popUp->Show(text, *color);
    else
        popUp->Show(text);
}

void PopUpManager::ClearPopUps() {
    const Engine::RectTransform* parent = container.TryGet();
    if (!parent) return;
    // Putting away takes a child out of the container: walk from the back.
    const Engine::Transform& children = parent->GetTransform();
    // The test comes before the decrement, so the unsigned index never wraps inside the body:
    // three children give 2, 1, 0, and none gives no pass. Children without a TextPopUp stay.
    for (std::size_t i = children.ChildCount(); i-- > 0;)
        if (TextPopUp* popUp = children.GetChild(i).GetSceneObject().GetComponent<TextPopUp>().TryGet())
            popUp->PutAway();
}

// The fade curve is a function and is not listed; it has to be set from code through
// SetFadeOutCurve.
void PopUpManager::Reflect(Engine::FieldVisitor& v) { v.Field("container", container); }
