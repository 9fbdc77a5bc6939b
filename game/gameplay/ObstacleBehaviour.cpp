/*
 * Shared base of the level pieces that a button operates: enabling subscribes Action to the
 * button's hits and disabling undoes it. Derived classes supply Action and their own fields, and
 * use the helpers here to place zones, break into shards and check their setup. Zone places are
 * computed from a recorded position, not from the current one, so opening a zone twice does not
 * sink it further.
 */
#include "game/gameplay/ObstacleBehaviour.h"

#include "engine/core/ConfigurationCheck.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenService.h"
#include "game/core/Require.h"
#include "game/gameplay/TargetButtonBehaviour.h"

#include <vector>

using Varidezeroz::Core::Require;

namespace {

// One trigger is enough, and solid colliders may sit beside it. An object without colliders ends
// in the failure too.
void RequireTrigger(Engine::ConfigurationCheck& check, const Engine::SceneObject& zone, const char* field) {
    std::vector<Engine::Ref<Engine::Collider>> colliders;
    zone.GetComponents(colliders);
    for (const Engine::Ref<Engine::Collider>& collider : colliders)
        if (collider->IsTrigger()) return;
    check.Fail(field, "the object \"" + zone.Path() + "\" has no trigger collider, so no runner would meet it");
}

}  // namespace

// Requires the reference, so the button has to be set before the obstacle is enabled.
void ObstacleBehaviour::OnEnable() { Button().OnHited.Subscribe<&ObstacleBehaviour::Action>(this); }

// The button may be gone first while the level is torn down.
void ObstacleBehaviour::OnDisable() {
    if (TargetButtonBehaviour* button = targetButton.TryGet())
        button->OnHited.Unsubscribe<&ObstacleBehaviour::Action>(this);
}

TargetButtonBehaviour& ObstacleBehaviour::Button() const { return Require(targetButton, *this, "targetButton"); }

void ObstacleBehaviour::Shatter(Engine::Renderer& whole, const std::vector<Engine::Ref<Engine::RigidBody>>& parts,
                                bool freeParts, const char* partsField) {
    whole.SetEnabled(false);
    Button().GetSceneObject().SetActive(false);
    Engine::TweenService& tweens = Engine::TweenService::Of(GetWorld());
    for (const Engine::Ref<Engine::RigidBody>& reference : parts) {
        Engine::RigidBody& part = Require(reference, *this, partsField);
        // Done before the shard is activated, so it is already dynamic when it appears. Without
        // freeParts the flag stays as content set it.
        if (freeParts) part.SetIsKinematic(false);
        part.GetSceneObject().SetActive(true);
        tweens.Scale(part.GetTransform(), Engine::Vector3::One() * SHARD_END_SCALE, SHARD_SHRINK_DURATION);
    }
}

Engine::Vector3 ObstacleBehaviour::StopZonePosition(const Engine::Vector3& recorded, bool open) {
    // A recorded y of 1.5 gives -8.5 when open; x and z stay the same.
    return open ? recorded + Engine::Vector3(0, -STOP_ZONE_DROP, 0) : recorded;
}

void ObstacleBehaviour::Reflect(Engine::FieldVisitor& v) {
    v.Field("targetButton", targetButton);
    ReflectObstacle(v);
}

void ObstacleBehaviour::CheckConfiguration(Engine::ConfigurationCheck& check) const {
    check.Require(targetButton, "targetButton");
}

void ObstacleBehaviour::RequireZone(Engine::ConfigurationCheck& check, const Engine::Ref<Engine::SceneObject>& zone,
                                    const char* field) {
    // Has to come first and must not return for an unset zone, as the next line dereferences it.
    check.Require(zone, field);
    RequireTrigger(check, *zone, field);
}

void ObstacleBehaviour::RequireZone(Engine::ConfigurationCheck& check, const Engine::Ref<Engine::Transform>& zone,
                                    const char* field) {
    check.Require(zone, field);
    RequireTrigger(check, zone->GetSceneObject(), field);
}
