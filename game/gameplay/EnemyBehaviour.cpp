/*
 * Runs a rival archer frame by frame. Update adds up the time during which the aim target moves,
 * calls Launch once enough has gathered, and then reports race progress. Trigger callbacks switch
 * the aiming component between target groups and track the hit zone, where a big ball leads to
 * Dead; that in turn schedules GetUp and Recover. Launch is held back by three flags,
 * isLaunchEnable, isPushBack and isDead, which separate events set and clear. Awake supplies the
 * start position and track length that the progress report relies on.
 */
#include "game/gameplay/EnemyBehaviour.h"

#include "engine/animation/RagdollController.h"
#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/TweenService.h"
#include "game/core/Require.h"
#include "game/gameplay/AimingBehaviour.h"
#include "game/gameplay/ArrowBehaviour.h"
#include "game/gameplay/MovePlayerBehaviour.h"
#include "game/gameplay/RaceProgress.h"
#include "game/level/LevelManager.h"
#include "game/ui/LevelProgressPanel.h"

#include <algorithm>
#include <cmath>

using Varidezeroz::Core::Require;

void EnemyBehaviour::Awake() {
    // Taking the present aim as the baseline keeps the first Update from counting a move that did
    // not happen.
    cachingTarget = Target().LocalPosition();
    startPos = GetTransform().Position();
    distance = Engine::Vector3::Distance(startPos, FinishPos().Position());
}

void EnemyBehaviour::OnEnable() {
    // The level manager and the runner must exist by the time the bot is enabled. Each
    // subscription made here has its counterpart in OnDisable, so change them in pairs.
    LevelManager& levelManager = *LevelManager::Instance(GetWorld()).Get();
    levelManager.OnLevelWin.Subscribe<&EnemyBehaviour::Disappointed>(this);
    levelManager.OnLevelLose.Subscribe<&EnemyBehaviour::Dance>(this);
    MovePlayerBehaviour& runner = Runner();
    runner.OnPusBackStart.Subscribe<&EnemyBehaviour::PushBackEnable>(this);
    runner.OnPusBackEnd.Subscribe<&EnemyBehaviour::PushBackDisable>(this);
}

// At teardown the level manager or the runner may be gone already.
void EnemyBehaviour::OnDisable() {
    if (const Engine::Ref<LevelManager> levelManager = LevelManager::Instance(GetWorld())) {
        levelManager->OnLevelWin.Unsubscribe<&EnemyBehaviour::Disappointed>(this);
        levelManager->OnLevelLose.Unsubscribe<&EnemyBehaviour::Dance>(this);
    }
    if (MovePlayerBehaviour* runner = movePlayerBehaviour.TryGet()) {
        runner->OnPusBackStart.Unsubscribe<&EnemyBehaviour::PushBackEnable>(this);
        runner->OnPusBackEnd.Unsubscribe<&EnemyBehaviour::PushBackDisable>(this);
    }
}

void EnemyBehaviour::Start() {
    LevelProgressPanel::Instance(GetWorld())->RegisterRaceIndicator(RACE_INDICATOR, Engine::Color::Red(), 0.0f);
}

// Only frames in which the aim moved count towards the next shot.
void EnemyBehaviour::Update() {
    const Engine::Vector3 aimed = Target().LocalPosition();
    if (!(aimed == cachingTarget)) {
        cachingTarget = aimed;
        time += GetWorld().Time().DeltaTime();
        if (time > timeLauch) {
            // Reset before Launch, which may refuse to shoot, so a blocked shot still costs a full
            // interval. With timeLauch 0.8 and frames of 0.25 s, the fourth frame of aiming brings
            // time to 1.0 and fires.
            time = 0.0f;
            Launch();
        }
    }
    SetProgress();
}

void EnemyBehaviour::SetProgress() {
    // The finish position is read afresh, but distance is the length measured once in Awake.
    const float progress = RaceProgress::Of(GetTransform().Position(), startPos, FinishPos().Position(), distance);
    LevelProgressPanel::Instance(GetWorld())->UpdateRaceIndicatorProgress(RACE_INDICATOR, progress);
}

void EnemyBehaviour::Launch() {
    if (!isLaunchEnable || isPushBack || isDead) return;
    Engine::World& world = GetWorld();
    // Changes gravity for the whole physics system, not just this arrow. It has to be the same
    // value CalculateLaunchData solves with, or the arrow would leave its computed path.
    Engine::PhysicsSystem::Of(world).SetGravity({0.0f, gravity, 0.0f});
    ArrowBehaviour& arrow = ArrowBehaviour::Shoot(Require(arrowTemplate, *this, "arrowTemplate"),
                                                  SpawnPoint().Position(), CalculateLaunchData().initialVelocity);
    currentArrow = Engine::Ref<ArrowBehaviour>(&arrow);
    // Arrows are pooled, so the reference may later lead to the same object on another flight. The
    // shot count tells the two apart.
    currentShot = arrow.Shot();
    Runner().ShotAnimation();
}

ArrowBehaviour* EnemyBehaviour::CurrentArrow() const {
    ArrowBehaviour* arrow = currentArrow.TryGet();
    // A reference that is gone, a newer shot count or an inactive object each give null, so Dead
    // cannot retire an arrow that has since been shot again.
    return arrow && arrow->Shot() == currentShot && arrow->GetSceneObject().ActiveInHierarchy() ? arrow : nullptr;
}

EnemyBehaviour::LaunchData EnemyBehaviour::CalculateLaunchData() {
    const Engine::Vector3 origin = SpawnPoint().Position();
    const Engine::Vector3 destination = Target().Position();
    // Overwrites h at each launch. Heights 1 and 3 give 2.2 in either direction, and equal heights
    // still leave 0.2.
    h = std::fabs(destination.y - origin.y) + APEX_CLEARANCE;
    return LaunchRecord::Calculate(origin, destination, h, gravity);
}

void EnemyBehaviour::Dance() { Runner().Dance(); }

void EnemyBehaviour::Disappointed() { Runner().Disappointed(); }

// The recovery waits count real time and belong to the bot: a bot cleared with its level
// before they run is simply not recovered.
void EnemyBehaviour::Dead() {
    isLaunchEnable = false;
    // Needed beside isLaunchEnable, because OnTriggerStay can turn that flag on again while the
    // bot is down.
    isDead = true;
    Engine::World& world = GetWorld();
    if (ArrowBehaviour* arrow = CurrentArrow()) arrow->Retire();
    MovePlayerBehaviour& runner = Runner();
    runner.isStop = true;
    runner.Freeze();
    runner.StuffActivator(false);
    Pupet().SetState(Engine::RagdollController::DEAD);
    Engine::TweenService& tweens = Engine::TweenService::Of(world);
    // GetUp has to come before Recover, so GET_UP_SECONDS must stay below RECOVERY_SECONDS: the
    // body is alive again 0.5 s before the runner is released.
    tweens.DelayedCall(*this, GET_UP_SECONDS, Engine::TweenClock::Real, [this] { GetUp(); });
    tweens.DelayedCall(*this, RECOVERY_SECONDS, Engine::TweenClock::Real, [this] { Recover(); });
    // Raised last, so listeners find the bot already down and its recovery scheduled.
    OnDead.Raise();
}

void EnemyBehaviour::GetUp() { Pupet().SetState(Engine::RagdollController::ALIVE); }

// Only a win keeps the bot down; after a loss it runs on.
void EnemyBehaviour::Recover() {
    // Returning here leaves isDead set and the runner stopped, although GetUp has already set the
    // puppet to ALIVE.
    if (LevelManager::Instance(GetWorld())->LevelState() == LevelManager::LevelStateType::Won) return;
    MovePlayerBehaviour& runner = Runner();
    runner.Unfreeze();
    runner.StuffActivator(true);
    isLaunchEnable = true;
    isDead = false;
    runner.isStop = false;
}

// With timeLauch 0.8 and reactionDelay 0.5, entering an own-target zone sets time to -0.5, so the
// first shot needs more than 1.3 s of aiming. The minimum keeps a longer wait that is still
// running, and with no delay it drops leftover time to 0.
void EnemyBehaviour::OnTriggerEnter(Engine::Collider& other) {
    const Engine::SceneObject& zone = other.GetSceneObject();
    if (IsOnLayer(zone, "HitZone")) isInHitZone = true;
    // The aim counts towards the first shot only once the bot has taken in the zone.
    for (const char* layer : OWN_TARGET_LAYERS)
        if (IsOnLayer(zone, layer)) time = std::min(time, -reactionDelay);
}

// Repeats while contact lasts. If the bot leaves one of two overlapping zones, OnTriggerExit
// switches to the other targets, and the next stay in the remaining zone switches back.
void EnemyBehaviour::OnTriggerStay(Engine::Collider& other) {
    for (const char* layer : OWN_TARGET_LAYERS) {
        if (!IsOnLayer(other.GetSceneObject(), layer)) continue;
        Aiming().AimingOwnTargets();
        isLaunchEnable = true;
    }
}

void EnemyBehaviour::OnTriggerExit(Engine::Collider& other) {
    const Engine::SceneObject& zone = other.GetSceneObject();
    for (const char* layer : OWN_TARGET_LAYERS) {
        if (!IsOnLayer(zone, layer)) continue;
        Aiming().AimingOtherTargets();
        isLaunchEnable = true;
    }
    if (IsOnLayer(zone, "HitZone")) isInHitZone = false;
}

void EnemyBehaviour::OnCollisionEnter(const Engine::Collision& collision) {
    // Shooting and being knocked down share isLaunchEnable: while it is off, big balls have no
    // effect either.
    if (collision.GetSceneObject().CompareTag("BigBall") && isInHitZone && isLaunchEnable) Dead();
}

bool EnemyBehaviour::IsOnLayer(const Engine::SceneObject& object, const char* layer) const {
    // Compares by layer name, so renaming a layer in the project settings without changing the
    // strings here makes the bot ignore that zone.
    return GetWorld().Project().LayerName(object.Layer()) == layer;
}

MovePlayerBehaviour& EnemyBehaviour::Runner() const {
    return Require(movePlayerBehaviour, *this, "movePlayerBehaviour");
}

AimingBehaviour& EnemyBehaviour::Aiming() const { return Require(aimingBehaviour, *this, "aimingBehaviour"); }

Engine::RagdollController& EnemyBehaviour::Pupet() const { return Require(pupet, *this, "pupet"); }

Engine::Transform& EnemyBehaviour::Target() const { return Require(target, *this, "target"); }

Engine::Transform& EnemyBehaviour::SpawnPoint() const { return Require(spawnPoint, *this, "spawnPoint"); }

Engine::Transform& EnemyBehaviour::FinishPos() const { return Require(finishPos, *this, "finishPos"); }

void EnemyBehaviour::Reflect(Engine::FieldVisitor& v) {
    v.Field("arrowTemplate", arrowTemplate);
    v.Field("spawnPoint", spawnPoint);
    v.Field("target", target);
    v.Field("h", h);
    v.Field("gravity", gravity);
    v.Field("movePlayerBehaviour", movePlayerBehaviour);
    v.Field("pupet", pupet);
    v.Field("aimingBehaviour", aimingBehaviour);
    v.Field("finishPos", finishPos);
    v.Field("startPos", startPos);
    v.Field("distance", distance);
    v.Field("isLaunchEnable", isLaunchEnable);
    v.Field("isPushBack", isPushBack);
    v.Field("isDead", isDead);
    v.Field("cachingTarget", cachingTarget);
    v.Field("timeLauch", timeLauch);
    v.Field("reactionDelay", reactionDelay);
    v.Field("time", time);
    v.Field("isInHitZone", isInHitZone);
    v.Field("currentArrow", currentArrow);
    v.Field("OnDead", OnDead);
}
