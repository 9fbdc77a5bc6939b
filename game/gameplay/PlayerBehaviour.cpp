/*
 * Turns a drag into an aim and its end into an arrow, and reports the race progress every frame.
 * Input moves the target; DrawPath solves the same launch that Launch fires and lays pooled points
 * along it up to the first thing struck. The preview is taken from the pool in Start and given
 * back in OnDestroy. A ball that hits the player inside a hit zone starts a separate course: Dead
 * stops the runner, and two timed calls stand it up and set it running. Winning or losing switches
 * the input off.
 */
#include "game/gameplay/PlayerBehaviour.h"

#include "engine/animation/RagdollController.h"
#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Require.h"
#include "game/gameplay/ArcAim.h"
#include "game/gameplay/ArrowBehaviour.h"
#include "game/gameplay/EnemyBehaviour.h"
#include "game/gameplay/MovePlayerBehaviour.h"
#include "game/gameplay/PoolObjectExtensions.h"
#include "game/gameplay/RaceProgress.h"
#include "game/gameplay/TargetButtonBehaviour.h"
#include "game/level/LevelManager.h"
#include "game/ui/AimHint.h"
#include "game/ui/InputManager.h"
#include "game/ui/LevelProgressPanel.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

using Varidezeroz::Core::Require;

namespace {

// The level that ends and the next one, whose players overlap for a frame.
constexpr std::size_t LEVELS_AT_A_CHANGE = 2;
constexpr int RACE_INDICATOR = 1;
constexpr float GET_UP_SECONDS = 2.0f;
// Counted from the hit, like GET_UP_SECONDS, so the player has half a second on its feet before
// the drive returns.
constexpr float RUN_AGAIN_SECONDS = 2.5f;

// Whether the launch has a real solution: a target out of the apex's reach, or at the spawn
// point itself, gives NaN or infinities, which must reach neither the preview nor the physics.
bool IsSolved(const PlayerBehaviour::LaunchData& launch) {
    const Engine::Vector3& v = launch.initialVelocity;
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(launch.timeToTarget);
}

}  // namespace

void PlayerBehaviour::Awake() {
    startPos = GetTransform().Position();
    // The straight-line length of the race, taken once here and handed to RaceProgress with each
    // update.
    distance = Engine::Vector3::Distance(startPos, Require(finishPos, *this, "finishPos").Position());
    ReservePreview();
}

// As the level is made, and again at the start for templates set since (a no-op when nothing is
// missing): the next level's player starts before this level goes (at the end of that frame), so
// the world's pool holds two sets of the preview, which the levels take in turn.
void PlayerBehaviour::ReservePreview() {
    Engine::ObjectPool& pool = Engine::ObjectPool::Install(GetWorld());
    // A template that is not set yet is passed over here; InitPathPoints is the one that insists
    // on it.
    if (const Engine::SceneObject* marker = aimTemplate.TryGet()) pool.Reserve(*marker, LEVELS_AT_A_CHANGE);
    // The sign is tested before the cast, since a negative resolution would become a huge unsigned
    // count. A resolution of 30 reserves 60 points.
    if (const Engine::SceneObject* point = pathPoint.TryGet(); point && resolution > 0)
        pool.Reserve(*point, LEVELS_AT_A_CHANGE * static_cast<std::size_t>(resolution));
}

void PlayerBehaviour::OnEnable() {
    // Both managers must exist by the time the player is enabled.
    InputManager& input = *InputManager::Instance(GetWorld()).Get();
    input.OnInputStart.Subscribe<&PlayerBehaviour::OnInputStart>(this);
    input.OnInputEnd.Subscribe<&PlayerBehaviour::OnInputEnd>(this);
    input.OnInputMove.Subscribe<&PlayerBehaviour::OnInputMove>(this);
    LevelManager& levelManager = *LevelManager::Instance(GetWorld()).Get();
    levelManager.OnLevelLose.Subscribe<&PlayerBehaviour::Disappointed>(this);
    levelManager.OnLevelWin.Subscribe<&PlayerBehaviour::Dance>(this);
}

// At teardown the managers may be gone already.
void PlayerBehaviour::OnDisable() {
    if (const Engine::Ref<InputManager> input = InputManager::Instance(GetWorld())) {
        input->OnInputStart.Unsubscribe<&PlayerBehaviour::OnInputStart>(this);
        input->OnInputEnd.Unsubscribe<&PlayerBehaviour::OnInputEnd>(this);
        input->OnInputMove.Unsubscribe<&PlayerBehaviour::OnInputMove>(this);
    }
    if (const Engine::Ref<LevelManager> levelManager = LevelManager::Instance(GetWorld())) {
        levelManager->OnLevelLose.Unsubscribe<&PlayerBehaviour::Disappointed>(this);
        levelManager->OnLevelWin.Unsubscribe<&PlayerBehaviour::Dance>(this);
    }
}

void PlayerBehaviour::Start() {
    LevelProgressPanel::Instance(GetWorld())->RegisterRaceIndicator(RACE_INDICATOR, Engine::Color::Blue(), 0.0f);
    InitPathPoints();
    ReserveArrows();
    // The target's place of rest, local to its parent. Each drag starts from it, and DragToStrike
    // measures from it.
    InitPosTraget = Target().LocalPosition();
    aimHint = GetWorld().FindObjectOfType<AimHint>();
    if (aimHint) hintedButton = FirstButtonAhead();
}

// The level's archers (this one and its bots) share the arrow template; their shots then take
// arrows made here, at the level's start.
void PlayerBehaviour::ReserveArrows() {
    std::vector<Engine::Ref<EnemyBehaviour>> bots;
    GetTransform().Root().GetSceneObject().GetComponentsInChildren(bots);
    // The 1 is this player: with three bots under the root the count is 4.
    ArrowBehaviour::Reserve(Require(arrowTemplate, *this, "arrowTemplate"), 1 + bots.size(), GetTransform().Root());
}

// Searches the objects under the player's parent, or under the player itself if it has none, for
// the nearest button ahead in its own lane. Gives an empty reference when there is none, and
// GuideHint then does nothing.
Engine::Ref<TargetButtonBehaviour> PlayerBehaviour::FirstButtonAhead() const {
    std::vector<Engine::Ref<TargetButtonBehaviour>> buttons;
    const Engine::Transform* level = GetTransform().Parent();
    (level ? level->GetSceneObject() : GetSceneObject()).GetComponentsInChildren(buttons);
    const Engine::Vector3 self = GetTransform().Position();
    Engine::Ref<TargetButtonBehaviour> nearest;
    for (const Engine::Ref<TargetButtonBehaviour>& button : buttons) {
        const Engine::Vector3 at = button->GetTransform().Position();
        // Ahead means a greater z. For a player at z = 0 with buttons in its lane at 12 and 8, the
        // one at 8 wins; one at -3 is passed over.
        if (std::abs(at.x - self.x) < LANE_HALF_WIDTH && at.z > self.z &&
            (!nearest || at.z < nearest->GetTransform().Position().z))
            nearest = button;
    }
    return nearest;
}

// The reverse of OnInputMove: that adds drag times coefficient to the target's position, so the
// drag needed is the offset from the place of rest divided by the coefficient. An offset of 3 at a
// coefficient of 0.01 takes a drag of 300. Empty when no drag would do.
std::optional<Engine::Vector2> PlayerBehaviour::DragToStrike(const Engine::Vector3& point) const {
    const Engine::Transform& aimTarget = Target();
    const Engine::Vector3 spawn = SpawnPoint().Position();
    const Engine::Vector3 aimPoint = ArcAim::AimPointFor(spawn, aimTarget.Position().y, point, gravity);
    // The first test matches the one in OnInputMove, which would refuse to move the target there.
    // Written as !(x > 0), the others also turn away NaN, and they keep zero out of the divisions
    // below.
    if (aimPoint.z <= spawn.z + MIN_TARGET_LEAD || !(moveCoefficientX > 0) || !(moveCoefficientZ > 0)) return {};
    const Engine::Transform* parent = aimTarget.Parent();
    // Converted to world space on each call, because the parent may have moved since Start.
    const Engine::Vector3 start = parent ? parent->TransformPoint(InitPosTraget) : InitPosTraget;
    return Engine::Vector2{(aimPoint.x - start.x) / moveCoefficientX, (aimPoint.z - start.z) / moveCoefficientZ};
}

void PlayerBehaviour::GuideHint() {
    AimHint* hint = aimHint.TryGet();
    const TargetButtonBehaviour* button = hintedButton.TryGet();
    if (!hint || !button) return;
    const Engine::Vector3 at = button->GetTransform().Position();
    // The button's place is passed on even when no drag can strike it; the gesture is then empty.
    hint->SetGesture(at, DragToStrike(at));
}

void PlayerBehaviour::Update() {
    GuideHint();
    SetProgress();
}

void PlayerBehaviour::SetProgress() {
    const float progress = RaceProgress::Of(GetTransform().Position(), startPos,
                                            Require(finishPos, *this, "finishPos").Position(), distance);
    LevelProgressPanel::Instance(GetWorld())->UpdateRaceIndicatorProgress(RACE_INDICATOR, progress);
    // The level's progress is the player's race while it is run, so a loss shows how far it came.
    const Engine::Ref<LevelManager> levelManager = LevelManager::Instance(GetWorld());
    if (levelManager && levelManager->LevelState() == LevelManager::LevelStateType::Playing)
        levelManager->UpdateProgress(progress);
}

void PlayerBehaviour::InitPathPoints() {
    // Thrown before anything is taken from the pool, so previewTaken stays false and OnDestroy has
    // nothing to put back.
    if (resolution < 1)
        throw std::invalid_argument("'" + Describe() + "': resolution is " + std::to_string(resolution) +
                                    "; the preview needs at least 1 point");
    // From the world's pool (see ReservePreview), as roots that stand still and outlive the level:
    // the player puts them back when it goes.
    Engine::ObjectPool& pool = Engine::ObjectPool::Install(GetWorld());
    // Spawns a copy in the original's own pose and hides it at once; ShowPath and DrawPath switch
    // it on later.
    const auto take = [&pool](const Engine::SceneObject& original) -> Engine::SceneObject& {
        const Engine::Transform& placed = original.GetTransform();
        Engine::SceneObject& copy = *pool.Spawn(original, placed.Position(), placed.Rotation()).Get();
        copy.SetActive(false);
        return copy;
    };
    // Both templates are resolved before the first copy is taken, so a missing one is noticed
    // while the pool is still untouched.
    const Engine::SceneObject& markerTemplate = Require(aimTemplate, *this, "aimTemplate");
    const Engine::SceneObject& pointTemplate = Require(pathPoint, *this, "pathPoint");
    ReservePreview();
    Engine::SceneObject& marker = take(markerTemplate);
    aim = Engine::Ref<Engine::Transform>(marker.GetTransform());
    // The scale that KeepMarkerVisible works from, so it has to be read before that method first
    // resizes the marker.
    markerScale = marker.GetTransform().LocalScale();
    // Its own material is made now, not at the first aim of the level.
    if (const Engine::Ref<Engine::Renderer> renderer = marker.GetComponent<Engine::Renderer>())
        renderer->Material().SetColor("_BaseColor", aimElsewhereColor);
    // The pool's points go behind whatever content put in the list. With 2 entries from content
    // and a resolution of 30, they take indices 2 to 31, and OnDestroy finds them by counting back
    // from the end.
    path.reserve(path.size() + static_cast<std::size_t>(resolution));
    for (int i = 0; i < resolution; ++i) path.emplace_back(take(pointTemplate).GetTransform());
    // Set last: it tells OnDestroy that the final entries of the list, as many as resolution says,
    // belong to the pool.
    previewTaken = true;
}

void PlayerBehaviour::OnDestroy() {
    if (!previewTaken) return;  // never started: the list and the marker are content's
    // What is not being destroyed already (with the world); the entries content put in the list
    // before the pool's are content's.
    const auto putBack = [](const Engine::Ref<Engine::Transform>& part) {
        if (const Engine::Transform* kept = part.TryGet(); kept && !kept->IsBeingDestroyed())
            PoolObjectExtensions::Despawn(kept->GetSceneObject());
    };
    // Relies on resolution being the same as when InitPathPoints ran.
    const std::size_t taken = static_cast<std::size_t>(resolution);
    for (std::size_t i = path.size() - taken; i < path.size(); ++i) putBack(path[i]);
    path.resize(path.size() - taken);
    putBack(aim);
    aim = {};
    previewTaken = false;
}

void PlayerBehaviour::OnInputStart(Engine::Vector2) {
    if (!isInputActive || isDead) return;
    if (AimHint* hint = aimHint.TryGet()) hint->OnAimStart();
    ShowPath();
    // Undoes the previous drag, so equal drags move the target by equal amounts from its place of
    // rest.
    Target().SetLocalPosition(InitPosTraget);
}

void PlayerBehaviour::OnInputMove(Engine::Vector2 delta) {
    if (!isInputActive) return;
    Engine::Transform& aimTarget = Target();
    const Engine::Vector3 spawn = SpawnPoint().Position();
    const Engine::Vector3 now = aimTarget.Position();
    const float z = now.z + delta.y * moveCoefficientZ;
    // Too close ahead of the bow the whole step is dropped, its sideways part too.
    if (z > spawn.z + MIN_TARGET_LEAD) aimTarget.SetPosition({now.x + delta.x * moveCoefficientX, now.y, z});
    // The apex rises with the distance, so longer shots arch higher. It is worked out even when
    // the step was dropped, because the spawn point may have moved since the last call. The
    // preview and the shot both use this value.
    h = Engine::Vector3::Distance(spawn, aimTarget.Position()) / DISTANCE_PER_APEX_UNIT;
    DrawPath();
}

void PlayerBehaviour::OnInputEnd(Engine::Vector2) {
    if (!isInputActive || isDead) return;
    Launch();
    // Has to come before HidePath, which clears aimedButton; the flag tells the hint whether the
    // shot was aimed at a button.
    if (AimHint* hint = aimHint.TryGet()) hint->OnShot(static_cast<bool>(aimedButton));
    HidePath();
}

// Used by both DrawPath and Launch, so the arrow starts with the velocity that the preview was
// drawn from if nothing moved in between.
PlayerBehaviour::LaunchData PlayerBehaviour::CalculateLaunchData() const {
    return LaunchRecord::Calculate(SpawnPoint().Position(), Target().Position(), h, gravity);
}

void PlayerBehaviour::Launch() {
    const LaunchData launch = CalculateLaunchData();
    // Without a solution the shot is dropped quietly: no arrow, no animation and no OnLaunch.
    if (!IsSolved(launch)) return;
    Engine::World& world = GetWorld();
    // The launch was solved for this gravity, so the physics must use the same value or the arrow
    // would leave the drawn arc. It applies to the whole world and stays set after the shot.
    Engine::PhysicsSystem::Of(world).SetGravity({0.0f, gravity, 0.0f});
    ArrowBehaviour::Shoot(Require(arrowTemplate, *this, "arrowTemplate"), SpawnPoint().Position(),
                          launch.initialVelocity);
    Runner().ShotAnimation();
    OnLaunch.Raise();
}

void PlayerBehaviour::DrawPath() {
    // Before the first frame the preview points are not made yet.
    if (resolution < 1 || path.size() < static_cast<std::size_t>(resolution)) return;
    const std::size_t count = static_cast<std::size_t>(resolution);
    Engine::SceneObject& marker = AimTransform().GetSceneObject();
    const LaunchData launch = CalculateLaunchData();
    if (!IsSolved(launch)) {
        for (std::size_t i = 0; i < count; ++i) path[i]->GetSceneObject().SetActive(false);
        marker.SetActive(false);
        return;
    }
    marker.SetActive(isPathShown);
    const Engine::Vector3 origin = SpawnPoint().Position();
    const Engine::Vector3 fall(0.0f, gravity, 0.0f);
    // Spaced by resolution, not by the list: entries the content put in the list do not stretch it.
    const auto pointAt = [&](std::size_t i) {
        // Both sides are cast to float, since integer division would give 0 for every point. With
        // a resolution of 4 the points lie at 0, 1/4, 1/2 and 3/4 of the flight, so the last one
        // stops short of the target.
        const float t = launch.timeToTarget * (static_cast<float>(i) / static_cast<float>(resolution));
        // Motion under constant acceleration, with gravity carrying its own sign: at -10, an
        // upward speed of 10 puts the point after one second at 10 - 5 = 5 above the origin.
        return origin + launch.initialVelocity * t + fall * t * t / 2.0f;
    };
    // Every cast comes before any point moves: a moved point would make each cast bring the whole
    // physics scene up to date first.
    std::size_t visible = count;
    Engine::Vector3 previous = origin;
    // Cleared for each drawing, because SetAim writes it only on a strike and an old button would
    // otherwise stay marked.
    struckByAim = {};
    // The first segment has no length, as point 0 is the origin itself.
    for (std::size_t i = 0; i < count; ++i) {
        const Engine::Vector3 position = pointAt(i);
        // The segment that strikes hides its own point and every later one.
        if (SetAim(previous, position)) {
            // Serves as the index of the first hidden point and as the number of shown ones: a
            // strike between points 4 and 5 gives 5 and shows points 0 to 4.
            visible = i;
            break;
        }
        previous = position;
    }
    for (std::size_t i = 0; i < count; ++i) {
        Engine::Transform& point = *path[i].Get();
        point.SetPosition(pointAt(i));
        point.GetSceneObject().SetActive(i < visible);
    }
    // Nothing was struck, so the marker goes to the last point. On a strike SetAim has already put
    // it at the hit.
    if (visible == count) AimTransform().SetPosition(path[count - 1]->Position());
    MarkAim(struckByAim);
    // Comes after the marker has its final place, since its size depends on its distance from the
    // camera.
    KeepMarkerVisible();
}

// Touches the highlights only when the struck button changes, putting out the old one before
// lighting the new one. The marker's colour is set on every call. An empty reference means that no
// button is aimed at.
void PlayerBehaviour::MarkAim(const Engine::Ref<TargetButtonBehaviour>& button) {
    if (aimedButton.TryGet() != button.TryGet()) {
        if (TargetButtonBehaviour* previous = aimedButton.TryGet()) previous->SetHighlighted(false);
        aimedButton = button;
        if (TargetButtonBehaviour* next = aimedButton.TryGet()) next->SetHighlighted(true);
    }
    if (const Engine::Ref<Engine::Renderer> renderer = AimTransform().GetSceneObject().GetComponent<Engine::Renderer>())
        renderer->Material().SetColor("_BaseColor", button ? aimOnButtonColor : aimElsewhereColor);
}

void PlayerBehaviour::KeepMarkerVisible() {
    // Searched for once and kept, then again if that camera is gone. Without a camera the marker
    // keeps its scale.
    if (!viewingCamera) viewingCamera = GetWorld().FindObjectOfType<Engine::Camera>();
    const Engine::Camera* camera = viewingCamera.TryGet();
    if (!camera) return;
    Engine::Transform& marker = AimTransform();
    const float screenHeight = Engine::UiSystem::Of(GetWorld()).ScreenSize().y;
    const float markerDistance = Engine::Vector3::Distance(camera->GetTransform().Position(), marker.Position());
    // At distance d the view is 2 * d * tan(half the field of view) high, shared among the
    // screen's pixels. The field of view is in degrees, so PI / 360 both halves it and turns it
    // into radians. At 10 metres, 90 degrees and 1000 pixels, one pixel covers 0.02 metres.
    const float metresPerPixel =
        2.0f * markerDistance * std::tan(camera->FieldOfView * Engine::Mathf::PI / 360.0f) / screenHeight;
    // At 0.02 metres per pixel a minimum of 40 pixels asks for 0.8, so a marker of scale 0.5 grows
    // to 0.8. Starting from markerScale and not from the current scale lets it shrink again as it
    // comes closer.
    const float across = std::max(markerScale.x, minAimMarkerPixels * metresPerPixel);
    // x and z grow by the same factor, which keeps the outline's proportions, while y stays as it
    // was. The recorded x scale is a divisor, so it must not be zero.
    marker.SetLocalScale({across, markerScale.y, across * markerScale.z / markerScale.x});
}

// Tests one segment of the arc against the layers in mask. A miss leaves both the marker and
// struckByAim as they were.
bool PlayerBehaviour::SetAim(Engine::Vector3 startPoint, Engine::Vector3 endPoint) {
    Engine::RaycastHit hit;
    if (!Engine::PhysicsSystem::Of(GetWorld()).Linecast(startPoint, endPoint, hit, mask)) return false;
    AimTransform().SetPosition(hit.Point);
    // Something struck that is not a button gives an empty reference, and MarkAim then uses the
    // colour for elsewhere.
    struckByAim = hit.Hit ? hit.Hit->GetSceneObject().GetComponent<TargetButtonBehaviour>()
                          : Engine::Ref<TargetButtonBehaviour>();
    return true;
}

void PlayerBehaviour::ShowPath() {
    // DrawPath reads this flag to decide whether the marker may show.
    isPathShown = true;
    AimTransform().GetSceneObject().SetActive(true);
    for (const Engine::Ref<Engine::Transform>& point : path) point->GetSceneObject().SetActive(true);
}

void PlayerBehaviour::HidePath() {
    isPathShown = false;
    // The highlight is put out here because no further drawing may follow to take it off the
    // button.
    if (TargetButtonBehaviour* highlighted = aimedButton.TryGet()) highlighted->SetHighlighted(false);
    aimedButton = {};
    AimTransform().GetSceneObject().SetActive(false);
    for (const Engine::Ref<Engine::Transform>& point : path) point->GetSceneObject().SetActive(false);
}

void PlayerBehaviour::OnTriggerEnter(Engine::Collider& other) {
    if (IsOnHitZoneLayer(other.GetSceneObject())) isInHitZone = true;
}

void PlayerBehaviour::OnTriggerExit(Engine::Collider& other) {
    if (!IsOnHitZoneLayer(other.GetSceneObject())) return;
    isInHitZone = false;
    // Only leaving the zone ends the dead state: neither timed call clears it, so until then the
    // player can neither start an aim nor shoot, and further ball hits are ignored.
    isDead = false;
}

void PlayerBehaviour::OnCollisionEnter(const Engine::Collision& collision) {
    // The isDead test keeps repeated contacts with the ball from starting the timed calls again.
    if (collision.GetSceneObject().CompareTag("BigBall") && isInHitZone && !isDead) Dead();
}

bool PlayerBehaviour::IsOnHitZoneLayer(const Engine::SceneObject& object) const {
    return GetWorld().Project().LayerName(object.Layer()) == "HitZone";
}

void PlayerBehaviour::Dead() {
    isDead = true;
    MovePlayerBehaviour& runner = Runner();
    // Keeps the runner from writing its velocity, which leaves the body to the physics. A zero
    // localSpeed alone would pin it in place.
    runner.isStop = true;
    runner.localSpeed = 0.0f;
    runner.StuffActivator(false);
    Pupet().SetState(Engine::RagdollController::DEAD);
    // Real time, and not cancelled by the end of the level or by disabling; killed only with this.
    Engine::TweenService& tweens = Engine::TweenService::Of(GetWorld());
    tweens.DelayedCall(*this, GET_UP_SECONDS, Engine::TweenClock::Real, [this] { GetUp(); });
    tweens.DelayedCall(*this, RUN_AGAIN_SECONDS, Engine::TweenClock::Real, [this] { RunAgainUnlessWon(); });
    OnDead.Raise();
}

void PlayerBehaviour::GetUp() { Pupet().SetState(Engine::RagdollController::ALIVE); }

void PlayerBehaviour::RunAgainUnlessWon() {
    // After a win the runner is left as Dance put it, without its equipment and not driven again.
    if (LevelManager::Instance(GetWorld())->LevelState() == LevelManager::LevelStateType::Won) return;
    MovePlayerBehaviour& runner = Runner();
    runner.localSpeed = runner.speed;
    runner.StuffActivator(true);
    runner.isStop = false;
}

void PlayerBehaviour::Dance() {
    // The input handlers all test this flag, so a drag still under way when the level ends fires
    // no arrow.
    isInputActive = false;
    Runner().Dance();
    HidePath();
}

void PlayerBehaviour::Disappointed() {
    isInputActive = false;
    Runner().Disappointed();
    HidePath();
}

Engine::Transform& PlayerBehaviour::SpawnPoint() const { return Require(spawnPoint, *this, "spawnPoint"); }

Engine::Transform& PlayerBehaviour::Target() const { return Require(target, *this, "target"); }

// Created before the first frame.
Engine::Transform& PlayerBehaviour::AimTransform() const { return Require(aim, *this, "aim"); }

MovePlayerBehaviour& PlayerBehaviour::Runner() const {
    return Require(movePlayerBehaviour, *this, "movePlayerBehaviour");
}

Engine::RagdollController& PlayerBehaviour::Pupet() const { return Require(pupet, *this, "pupet"); }

void PlayerBehaviour::Reflect(Engine::FieldVisitor& v) {
    v.Field("arrowTemplate", arrowTemplate);
    v.Field("aimTemplate", aimTemplate);
    v.Field("pathPoint", pathPoint);
    v.Field("spawnPoint", spawnPoint);
    v.Field("target", target);
    v.Field("h", h);
    v.Field("gravity", gravity);
    v.Field("moveCoefficientX", moveCoefficientX);
    v.Field("moveCoefficientZ", moveCoefficientZ);
    v.LayerMaskField("mask", mask);
    v.Field("pupet", pupet);
    v.Field("movePlayerBehaviour", movePlayerBehaviour);
    v.Field("finishPos", finishPos);
    v.Field("startPos", startPos);
    v.Field("distance", distance);
    v.Field("resolution", resolution);
    // Content may bring entries of its own in this list, so its length can exceed resolution.
    v.Field("path", path);
    v.Field("aim", aim);
    v.Field("aimOnButtonColor", aimOnButtonColor);
    v.Field("aimElsewhereColor", aimElsewhereColor);
    v.Field("minAimMarkerPixels", minAimMarkerPixels);
    v.Field("InitPosTraget", InitPosTraget);
    v.Field("isInputActive", isInputActive);
    v.Field("isInHitZone", isInHitZone);
    v.Field("isDead", isDead);
    v.Field("OnLaunch", OnLaunch);
    v.Field("OnDead", OnDead);
}
