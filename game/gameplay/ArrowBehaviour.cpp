/*
 * Takes arrows from the world's pool, flies them by physics and returns them after they strike.
 * Shoot readies a pooled arrow, Update turns it along its velocity, and the first trigger makes it
 * stick. From then on isStuck turns Update into a countdown to retireAt, and Retire undoes what
 * Stick switched so that the next shot starts with a moving body and live colliders. An arrow may
 * serve many shots, so any state added here must be reset in Shoot or Retire.
 */
#include "game/gameplay/ArrowBehaviour.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/Require.h"
#include "game/gameplay/EnemyBehaviour.h"
#include "game/gameplay/LevelBehaviour.h"
#include "game/gameplay/PoolObjectExtensions.h"
#include "game/gameplay/TargetButtonBehaviour.h"

using Varidezeroz::Core::Require;

ArrowBehaviour& ArrowBehaviour::Shoot(const ArrowBehaviour& original, const Engine::Vector3& from,
                                      const Engine::Vector3& velocity) {
    Engine::ObjectPool& pool = Engine::ObjectPool::Install(original.GetWorld());
    const Engine::Ref<ArrowBehaviour> spawned =
        pool.Spawn(original.GetSceneObject(), from, original.GetTransform().Rotation())->GetComponent<ArrowBehaviour>();
    ArrowBehaviour& arrow = Require(spawned, original, "the arrow template's ArrowBehaviour");
    // A reused arrow may last have flown in another level, so the root found in Awake is not
    // enough.
    arrow.FindLevel();
    ++arrow.shot;
    Engine::RigidBody& body = Require(arrow.rigidbody, arrow, "rigidbody");
    body.SetUseGravity(true);
    body.SetVelocity(velocity);
    return arrow;
}

void ArrowBehaviour::Reserve(const ArrowBehaviour& original, std::size_t archers, Engine::Transform& level) {
    // Three archers need 12 arrows, and each holder gets room for all 12 because they could all
    // strike the same place.
    const std::size_t arrows = archers * ARROWS_PER_ARCHER;
    Engine::ObjectPool::Install(original.GetWorld()).Reserve(original.GetSceneObject(), arrows);
    level.ReserveChildren(arrows);
    // Where OnTriggerEnter puts a stuck arrow: under a button's or a door's parent.
    std::vector<Engine::Ref<Engine::Collider>> colliders;
    level.GetSceneObject().GetComponentsInChildren(colliders, true);
    for (const Engine::Ref<Engine::Collider>& collider : colliders) {
        Engine::SceneObject& struck = collider->GetSceneObject();
        // Must match the cases in OnTriggerEnter that hang the arrow under the struck object's
        // parent; a new case there needs its room reserved here.
        if (!struck.GetComponent<TargetButtonBehaviour>() && !struck.CompareTag("Door")) continue;
        if (Engine::Transform* holder = struck.GetTransform().Parent()) holder->ReserveChildren(arrows);
    }
}

void ArrowBehaviour::Awake() {
    rigidbody = GetComponent<Engine::RigidBody>();
    FindLevel();
}

void ArrowBehaviour::FindLevel() {
    const Engine::Ref<LevelBehaviour> level = GetWorld().FindObjectOfType<LevelBehaviour>();
    // With no level in the world the holder is emptied, so a reused arrow does not keep pointing
    // at an earlier root.
    levelHolder = level ? Engine::Ref<Engine::Transform>(&level->GetTransform()) : Engine::Ref<Engine::Transform>();
}

void ArrowBehaviour::Update() {
    if (isStuck) {
        // An arrow stuck at game time 10 goes in the first update at or after 12.
        if (GetWorld().Time().GameTime() >= retireAt) Retire();
        return;
    }
    // Skipped once stuck, so the arrow keeps the angle at which it struck.
    GetTransform().SetRotation(Engine::Quaternion::LookRotation(Require(rigidbody, *this, "rigidbody").Velocity()));
}

void ArrowBehaviour::Retire() {
    // Put away first, so switching the parts back on rebuilds nothing in the physics.
    PoolObjectExtensions::Despawn(GetSceneObject());
    // An arrow retired in flight still has its colliders on and its body moving freely, so there
    // is nothing to undo.
    if (!isStuck) return;
    isStuck = false;
    Require(rigidbody, *this, "rigidbody").SetIsKinematic(false);
    for (const Engine::Ref<Engine::Collider>& collider : colliders)
        Require(collider, *this, "colliders").SetEnabled(true);
}

void ArrowBehaviour::OnTriggerEnter(Engine::Collider& other) {
    // Sticking comes first, so the arrow's colliders are already off when the button or the bot
    // reacts.
    Stick();
    Engine::World& world = GetWorld();
    Engine::Transform& transform = GetTransform();
    Engine::SceneObject& struck = other.GetSceneObject();

    bool goesAtOnce = false;
    if (Engine::Ref<TargetButtonBehaviour> button = struck.GetComponent<TargetButtonBehaviour>()) {
        // The arrow hangs beside the button, not on it, so it does not follow the button's own
        // movement or scaling.
        transform.SetParent(button->GetTransform().Parent());
        button->Action();
        // An arrow that strikes glass or an empty button is not left hanging there; it still
        // presses the button first.
        goesAtOnce = struck.CompareTag("Glass") || button->isEmptyButton;
    }
    if (IsOnLayer(struck, "Bot")) {
        goesAtOnce = true;
        // The bot's collider sits on the object that carries it; other objects on the layer
        // only take the arrow.
        if (Engine::Ref<EnemyBehaviour> bot = struck.GetComponent<EnemyBehaviour>()) bot->Dead();
    }
    if (struck.CompareTag("Door")) transform.SetParent(struck.GetTransform().Parent());
    // A level cleared while the arrow flew leaves no root to join; the arrow goes soon anyway.
    if (!transform.Parent())
        if (Engine::Transform* holder = levelHolder.TryGet()) transform.SetParent(holder);
    // Comes last: a retired arrow is back with the pool and must not be given a new parent
    // afterwards.
    if (goesAtOnce)
        Retire();
    else
        retireAt = world.Time().GameTime() + STUCK_LIFETIME;
}

// Leaves retireAt as it was, so the caller must set it or retire the arrow before the next Update;
// a reused arrow would otherwise go by the time of its previous hit.
void ArrowBehaviour::Stick() {
    Require(rigidbody, *this, "rigidbody").SetIsKinematic(true);
    isStuck = true;
    for (const Engine::Ref<Engine::Collider>& collider : colliders)
        Require(collider, *this, "colliders").SetEnabled(false);
}

bool ArrowBehaviour::IsOnLayer(const Engine::SceneObject& object, const char* layer) const {
    // Compares the layer's name from the project settings, not its number, so renaming the layer
    // there stops the match.
    return GetWorld().Project().LayerName(object.Layer()) == layer;
}

void ArrowBehaviour::Reflect(Engine::FieldVisitor& v) {
    v.LayerMaskField("layers", layers);
    v.Field("colliders", colliders);
    v.Field("rigidbody", rigidbody);
    v.Field("isStuck", isStuck);
    v.Field("levelHolder", levelHolder);
}
