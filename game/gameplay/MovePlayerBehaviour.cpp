/*
 * Drives a runner by rewriting its body's velocity in each late frame from localSpeed, which the
 * level start, the zones, a push-back and other components write. The trigger handlers turn layers
 * and tags into a speed, a push-back or the end of the level. A push-back hands the body to a
 * tween that finishes in EndPushBack, and isUpdatePosition holds off the recentring meanwhile.
 * While isStop is set, LateUpdate returns at once, so velocity, animation triggers and recentring
 * cease together.
 */
#include "game/gameplay/MovePlayerBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/animation/FullBodyIK.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/TweenService.h"
#include "game/core/Require.h"
#include "game/level/LevelManager.h"

using Varidezeroz::Core::Require;

namespace {

constexpr float PUSH_BACK_DISTANCE = 2.5f;
constexpr float PUSH_BACK_SECONDS = 1.0f;
constexpr float RECENTRE_SECONDS = 0.5f;
constexpr float TURN_SECONDS = 0.5f;
constexpr float DANCE_HEADING_DEGREES = 180.0f;

}  // namespace

// Unlike Stop, this leaves the drive on: LateUpdate keeps writing a zero velocity, which holds the
// body still.
void MovePlayerBehaviour::Freeze() { localSpeed = 0.0f; }

void MovePlayerBehaviour::Unfreeze() { localSpeed = speed; }

// Does not zero the velocity: the body keeps its last one and the physics takes it from there.
void MovePlayerBehaviour::Stop() { isStop = true; }

// Holds only until the next writer: a fast or slow zone sets localSpeed again on every stay call,
// and leaving a zone resets it to speed.
void MovePlayerBehaviour::SetSpeed(float value) { localSpeed = value; }

void MovePlayerBehaviour::StuffActivator(bool value) {
    Require(fullBodyBipet, *this, "fullBodyBipet").SetEnabled(value);
    Require(stuff, *this, "stuff").GetSceneObject().SetActive(value);
}

void MovePlayerBehaviour::OnLevelStart() { localSpeed = speed; }

void MovePlayerBehaviour::OnEnable() {
    // A level manager must exist by the time the runner is enabled.
    LevelManager& levelManager = *LevelManager::Instance(GetWorld()).Get();
    levelManager.OnLevelStart.Subscribe<&MovePlayerBehaviour::OnLevelStart>(this);
    levelManager.OnLevelWin.Subscribe<&MovePlayerBehaviour::Stop>(this);
    levelManager.OnLevelLose.Subscribe<&MovePlayerBehaviour::Stop>(this);
}

// At teardown the level manager may be gone already.
void MovePlayerBehaviour::OnDisable() {
    if (const Engine::Ref<LevelManager> levelManager = LevelManager::Instance(GetWorld())) {
        levelManager->OnLevelStart.Unsubscribe<&MovePlayerBehaviour::OnLevelStart>(this);
        levelManager->OnLevelWin.Unsubscribe<&MovePlayerBehaviour::Stop>(this);
        levelManager->OnLevelLose.Unsubscribe<&MovePlayerBehaviour::Stop>(this);
    }
}

void MovePlayerBehaviour::Start() {
    rigidbody = GetComponent<Engine::RigidBody>();
    localSpeed = 0.0f;
}

void MovePlayerBehaviour::LateUpdate() {
    if (isStop) return;
    // Overrides the vertical velocity too: the runner is held to the track by the drive alone.
    Body().SetVelocity(GetTransform().Forward() * localSpeed);
    // Set every frame, not only on a change. The exact comparison works because a stop assigns 0
    // outright instead of slowing down towards it.
    Animation().SetTrigger(localSpeed == 0.0f ? "Stop" : "Run");
    Engine::Transform& model = Model();
    model.SetRotation(Engine::Quaternion::Identity());
    if (isUpdatePosition)
        Engine::TweenService::Of(GetWorld()).LocalMove(model, Engine::Vector3::Zero(), RECENTRE_SECONDS);
}

void MovePlayerBehaviour::OnTriggerEnter(Engine::Collider& other) {
    const Engine::SceneObject& zone = other.GetSceneObject();
    // Fast and slow zones share this layer with the zones that knock the runner back; the tags
    // tell them apart, and OnTriggerStay handles the tagged ones.
    if (IsOnLayer(zone, "PushBack")) {
        if (!zone.CompareTag("FastZone") && !zone.CompareTag("SlowZone")) PushBack();
    } else if (IsOnLayer(zone, "StopZone")) {
        localSpeed = 0.0f;
    }
    // The layer of the trigger alone decides the outcome; nothing here asks which runner touched
    // it.
    if (IsOnLayer(zone, "Finish")) LevelManager::Instance(GetWorld())->WinLevel();
    if (IsOnLayer(zone, "FinishBot")) LevelManager::Instance(GetWorld())->LoseLevel();
}

void MovePlayerBehaviour::OnTriggerStay(Engine::Collider& other) {
    const Engine::SceneObject& zone = other.GetSceneObject();
    if (!IsOnLayer(zone, "PushBack")) return;
    // Computed from speed, not added to localSpeed, so repeated calls do not pile up: by default a
    // fast zone gives 10 + 5 = 15 each time and a slow one 10 - 5 = 5.
    if (zone.CompareTag("FastZone"))
        localSpeed = speed + acceleration;
    else if (zone.CompareTag("SlowZone"))
        localSpeed = speed - acceleration;
}

void MovePlayerBehaviour::OnTriggerExit(Engine::Collider& other) {
    const Engine::SceneObject& zone = other.GetSceneObject();
    // This is what sets a runner going again after a stop zone or a push-back, since EndPushBack
    // does not touch localSpeed.
    if (IsOnLayer(zone, "PushBack") || IsOnLayer(zone, "StopZone")) localSpeed = speed;
}

void MovePlayerBehaviour::PushBack() {
    OnPusBackStart.Raise();
    isUpdatePosition = false;
    localSpeed = 0.0f;
    StuffActivator(false);
    Animation().SetTrigger("PushBack");
    Engine::RigidBody& body = Body();
    // Fixed once at the start: a body at z = 40 is taken to 37.5.
    const float endZ = body.Position().z - PUSH_BACK_DISTANCE;
    // Killed with the body; the end step checks that the runner itself is still there.
    Engine::TweenService::Of(GetWorld())
        .To(
            body, [&body] { return body.Position().z; },
            [&body](float z) {
                // Read afresh on each step, so the tween overrides z alone and keeps the current x
                // and y.
                Engine::Vector3 position = body.Position();
                position.z = z;
                body.SetPosition(position);
            },
            endZ, PUSH_BACK_SECONDS)
        .OnComplete([runner = Engine::Ref<MovePlayerBehaviour>(this)] {
            if (MovePlayerBehaviour* alive = runner.TryGet()) alive->EndPushBack();
        });
}

void MovePlayerBehaviour::EndPushBack() {
    // Recentres even a runner that was stopped in the meantime, for which LateUpdate no longer
    // does it.
    Engine::TweenService::Of(GetWorld()).LocalMove(Model(), Engine::Vector3::Zero(), RECENTRE_SECONDS);
    Animation().SetTrigger("StandUp");
    StuffActivator(true);
    isUpdatePosition = true;
    OnPusBackEnd.Raise();
}

// The turn lasts only while isStop is set, because LateUpdate otherwise puts the model back to the
// identity rotation every frame. On a win, Stop sets it.
void MovePlayerBehaviour::Dance() {
    localSpeed = 0.0f;
    StuffActivator(false);
    Animation().SetTrigger("Dance");
    Engine::TweenService::Of(GetWorld())
        .Rotate(Model(), Engine::Quaternion::Euler(0.0f, DANCE_HEADING_DEGREES, 0.0f), TURN_SECONDS);
}

void MovePlayerBehaviour::ShotAnimation() { Animation().SetTrigger("Shoot"); }

void MovePlayerBehaviour::Disappointed() {
    localSpeed = 0.0f;
    StuffActivator(false);
    Animation().SetTrigger("Disappointed");
}

bool MovePlayerBehaviour::IsOnLayer(const Engine::SceneObject& zone, std::string_view layerName) const {
    // Layers are matched by their name in the project settings, so a renamed layer just stops
    // matching, with no error here.
    return GetWorld().Project().LayerName(zone.Layer()) == layerName;
}

Engine::Animator& MovePlayerBehaviour::Animation() const { return Require(animator, *this, "animator"); }

Engine::Transform& MovePlayerBehaviour::Model() const { return Animation().GetTransform(); }

Engine::RigidBody& MovePlayerBehaviour::Body() const { return Require(rigidbody, *this, "rigidbody"); }

void MovePlayerBehaviour::Reflect(Engine::FieldVisitor& v) {
    v.Field("speed", speed);
    v.Field("animator", animator);
    v.Field("fullBodyBipet", fullBodyBipet);
    v.Field("stuff", stuff);
    v.Field("rigidbody", rigidbody);
    v.Field("localSpeed", localSpeed);
    v.Field("acceleration", acceleration);
    v.Field("isUpdatePosition", isUpdatePosition);
    v.Field("isStop", isStop);
}
