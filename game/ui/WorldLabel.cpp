/*
 * Keeps a UI element over a followed object by projecting the object's position plus an offset to
 * the screen each late update, then converting that point into the parent's space.
 */
#include "game/ui/WorldLabel.h"

#include "engine/core/ConfigurationCheck.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <optional>

void WorldLabel::LateUpdate() {
    const Engine::Transform* followed = target.TryGet();
    const Engine::Ref<Engine::RectTransform> rect = GetComponent<Engine::RectTransform>();
    if (!followed || !rect) return;
    // The camera is searched for only while none is held, and a failed search is repeated on the
    // next update.
    if (!camera) camera = GetWorld().FindObjectOfType<Engine::Camera>();
    const Engine::Camera* view = camera.TryGet();
    if (!view) return;
    Engine::UiSystem& ui = Engine::UiSystem::Of(GetWorld());
    const Engine::Vector2 screen = ui.ScreenSize();
    const Engine::Vector3 point = view->WorldToScreenPoint(followed->Position() + worldOffset, screen.x, screen.y);
    // A point behind the camera has no usable screen place. Only the graphic is disabled, so this
    // update keeps running and can show the label again.
    const bool inFront = point.z > 0.0f;
    if (const Engine::Ref<Engine::Graphic> graphic = GetComponent<Engine::Graphic>()) graphic->SetEnabled(inFront);
    const Engine::Transform* parent = GetTransform().Parent();
    if (!inFront || !parent) return;
    // The parent's space is used because an anchored position is relative to the parent's
    // rectangle.
    if (const std::optional<Engine::UiSpace> space = ui.SpaceOf(parent->GetSceneObject()))
        rect->SetAnchoredPosition(space->AnchoredPositionAt({point.x, point.y}, *rect));
}

void WorldLabel::Reflect(Engine::FieldVisitor& v) {
    v.Field("target", target);
    v.Field("worldOffset", worldOffset);
}

void WorldLabel::CheckConfiguration(Engine::ConfigurationCheck& check) const { check.Require(target, "target"); }
