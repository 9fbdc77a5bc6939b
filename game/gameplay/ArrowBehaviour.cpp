#include "game/gameplay/ArrowBehaviour.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/Require.h"
#include "game/gameplay/EnemyBehaviour.h"
#include "game/gameplay/LevelBehaviour.h"
#include "game/gameplay/TargetButtonBehaviour.h"

using Varidezeroz::Core::Require;

void ArrowBehaviour::Awake() {
    rigidbody = GetComponent<Engine::RigidBody>();
    if (Engine::Ref<LevelBehaviour> level = GetWorld().FindObjectOfType<LevelBehaviour>())
        levelHolder = Engine::Ref<Engine::Transform>(&level->GetTransform());
}

void ArrowBehaviour::Update() {
    if (isStuck) return;
    GetTransform().SetRotation(Engine::Quaternion::LookRotation(Require(rigidbody, *this, "rigidbody").Velocity()));
}

void ArrowBehaviour::OnTriggerEnter(Engine::Collider& other) {
    Stick();
    Engine::World& world = GetWorld();
    Engine::SceneObject& arrow = GetSceneObject();
    Engine::Transform& transform = GetTransform();
    Engine::SceneObject& struck = other.GetSceneObject();

    if (Engine::Ref<TargetButtonBehaviour> button = struck.GetComponent<TargetButtonBehaviour>()) {
        transform.SetParent(button->GetTransform().Parent());
        button->Action();
        if (struck.CompareTag("Glass")) world.Destroy(arrow);
        if (button->isEmptyButton) world.Destroy(arrow);
    }
    if (IsOnLayer(struck, "Bot")) {
        world.Destroy(arrow);
        // The bot's collider sits on the object that carries it; other objects on the layer
        // only take the arrow.
        if (Engine::Ref<EnemyBehaviour> bot = struck.GetComponent<EnemyBehaviour>()) bot->Dead();
    }
    if (struck.CompareTag("Door")) transform.SetParent(struck.GetTransform().Parent());
    // A level cleared while the arrow flew leaves no root to join; the arrow goes soon anyway.
    if (!transform.Parent())
        if (Engine::Transform* holder = levelHolder.TryGet()) transform.SetParent(holder);
    // A removal asked for above ends the arrow with this frame; this one then finds it gone.
    world.Destroy(arrow, STUCK_LIFETIME);
}

void ArrowBehaviour::Stick() {
    Require(rigidbody, *this, "rigidbody").SetIsKinematic(true);
    isStuck = true;
    for (const Engine::Ref<Engine::Collider>& collider : colliders)
        Require(collider, *this, "colliders").SetEnabled(false);
}

bool ArrowBehaviour::IsOnLayer(const Engine::SceneObject& object, const char* layer) const {
    return GetWorld().Project().LayerName(object.Layer()) == layer;
}

void ArrowBehaviour::Reflect(Engine::FieldVisitor& v) {
    v.LayerMaskField("layers", layers);
    v.Field("colliders", colliders);
    v.Field("rigidbody", rigidbody);
    v.Field("isStuck", isStuck);
    v.Field("levelHolder", levelHolder);
}
