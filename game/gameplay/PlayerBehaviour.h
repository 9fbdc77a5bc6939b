#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/BindableEvent.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/gameplay/LaunchRecord.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {
class Camera;
class RagdollController;
class SceneObject;
class Transform;
}  // namespace Engine

class AimHint;
class ArrowBehaviour;
class MovePlayerBehaviour;
class TargetButtonBehaviour;

// The player's own component, beside its runner: the drag moves an aim target ahead of the
// character and redraws a ballistic preview from the bow's spawn point, cut at the first obstacle;
// the release shoots. It also reports the player's race progress, knocks the character down when
// a big ball strikes it inside a hit zone, and plays the end of the level.
class PlayerBehaviour : public Engine::Behaviour {
public:
    // A drag keeps the aim target further ahead of the spawn point than this along Z.
    static constexpr float MIN_TARGET_LEAD = 3.0f;
    // The apex rises one unit per this much distance from the spawn point to the target.
    static constexpr float DISTANCE_PER_APEX_UNIT = 12.0f;
    // Half a lane's width: buttons this close sideways are in the player's lane.
    static constexpr float LANE_HALF_WIDTH = 1.5f;

    using LaunchData = LaunchRecord;

    // Raised after each arrow is shot, and at each knock-down, for the scene's feedback (sounds, haptics).
    Engine::BindableEvent<> OnLaunch;
    Engine::BindableEvent<> OnDead;

    // Shows the preview and puts the target back where it started.
    virtual void OnInputStart(Engine::Vector2 inputPosition);
    // Shoots along the preview and hides it.
    virtual void OnInputEnd(Engine::Vector2 inputPosition);
    // Moves the target by the drag, in inches of screen travel, and redraws the preview.
    virtual void OnInputMove(Engine::Vector2 delta);

    // The knock-down: the ragdoll falls, gets up after 2 s of real time, and the running goes on
    // after 2.5 s unless the level has been won by then.
    void Dead();
    void Dance();
    void Disappointed();
    // Shoots a copy of the arrow template from the spawn point along the current trajectory. A
    // trajectory without a real solution (the target too high above the spawn point for the apex,
    // or no distance at all) launches nothing.
    void Launch();
    LaunchData CalculateLaunchData() const;
    // A trajectory without a real solution hides every preview point and the aim marker; once
    // solved again the marker comes back while the preview is shown.
    void DrawPath();
    // Places the aim marker where the line from startPoint to endPoint first strikes the mask.
    bool SetAim(Engine::Vector3 startPoint, Engine::Vector3 endPoint);
    // The button the preview ends on, highlighted while it is shown; none when it ends elsewhere.
    const Engine::Ref<TargetButtonBehaviour>& AimedButton() const { return aimedButton; }
    void ShowPath();
    void HidePath();
    // Takes the aim marker and the preview points, hidden, from the world's pool; OnDestroy puts them back.
    void InitPathPoints();
    // Has the pool make the copies the levels' previews take.
    void ReservePreview();
    void ReserveArrows();
    void SetProgress();

    // The drag, in inches from the press (which puts the aim target back at its start), whose
    // release strikes the point from where the player is now; none when no drag reaches it.
    std::optional<Engine::Vector2> DragToStrike(const Engine::Vector3& point) const;

    // The apex height of the current trajectory above the spawn point.
    float ApexHeight() const { return h; }
    const std::vector<Engine::Ref<Engine::Transform>>& PathPoints() const { return path; }
    const Engine::Ref<Engine::Transform>& AimMarker() const { return aim; }
    bool IsDead() const { return isDead; }
    bool IsInputActive() const { return isInputActive; }

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    // Puts the preview's points and marker back into the world's pool.
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    bool IsOnHitZoneLayer(const Engine::SceneObject& object) const;
    void GetUp();
    void RunAgainUnlessWon();
    Engine::Transform& SpawnPoint() const;
    Engine::Transform& Target() const;
    Engine::Transform& AimTransform() const;
    MovePlayerBehaviour& Runner() const;
    // Colours the marker for what the preview ends on and moves the highlight to that button.
    void MarkAim(const Engine::Ref<TargetButtonBehaviour>& button);
    // Widens the marker so that it stays at least minAimMarkerPixels across on the screen.
    void KeepMarkerVisible();
    // The nearest button ahead in the player's lane, for the aim hint's gesture.
    Engine::Ref<TargetButtonBehaviour> FirstButtonAhead() const;
    // Shows the hint the drag that presses the first row's button from here.
    void GuideHint();
    Engine::RagdollController& Pupet() const;

    // Cloned for each shot.
    Engine::Ref<ArrowBehaviour> arrowTemplate;
    Engine::Ref<Engine::SceneObject> aimTemplate;
    Engine::Ref<Engine::SceneObject> pathPoint;
    Engine::Ref<Engine::Transform> spawnPoint;
    Engine::Ref<Engine::Transform> target;
    float h = 15.0f;
    // Also written to the world at each shot, so the arrow flies the previewed curve.
    float gravity = -40.0f;
    // World units of target travel per inch of drag.
    float moveCoefficientX = 3.0f;
    float moveCoefficientZ = 6.0f;
    std::int32_t mask = 0;
    Engine::Ref<Engine::RagdollController> pupet;
    Engine::Ref<MovePlayerBehaviour> movePlayerBehaviour;
    Engine::Ref<Engine::Transform> finishPos;
    Engine::Vector3 startPos;
    float distance = 0.0f;
    int resolution = 30;
    std::vector<Engine::Ref<Engine::Transform>> path;
    Engine::Ref<Engine::Transform> aim;
    // The marker and the last `resolution` points of the list came from the pool.
    bool previewTaken = false;
    // The marker's colour where the shot will press a button, and where it will hit anything else.
    Engine::Color aimOnButtonColor{1.0f, 0.85f, 0.2f, 1.0f};
    Engine::Color aimElsewhereColor{0.55f, 0.55f, 0.58f, 1.0f};
    float minAimMarkerPixels = 28.0f;
    Engine::Vector3 markerScale{1.0f, 1.0f, 1.0f};
    Engine::Ref<TargetButtonBehaviour> aimedButton;
    // Set by SetAim: the button its cast struck, if any.
    Engine::Ref<TargetButtonBehaviour> struckByAim;
    Engine::Ref<Engine::Camera> viewingCamera;
    Engine::Ref<AimHint> aimHint;
    Engine::Ref<TargetButtonBehaviour> hintedButton;
    Engine::Vector3 InitPosTraget;
    bool isInputActive = true;
    bool isInHitZone = false;
    // Knocked down; cleared only on leaving the hit zone.
    bool isDead = false;
    // Between ShowPath and HidePath: an unsolved trajectory hides the marker meanwhile, and only
    // then may a solved one bring it back.
    bool isPathShown = false;
};
