#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/BindableEvent.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/gameplay/LaunchRecord.h"

#include <cstdint>

namespace Engine {
class RagdollController;
class SceneObject;
class Transform;
}  // namespace Engine

class AimingBehaviour;
class ArrowBehaviour;
class MovePlayerBehaviour;

// A rival archer on its own lane. It runs with a runner like the player's, shoots whenever its
// aim target has kept moving for a while (its aiming component moves it only onto buttons the
// bot should shoot), is knocked down by big balls in hit zones and by arrows, and reports its
// race progress on indicator 0. How quickly it shoots is the level's to say: timeLauch seconds
// of aiming between shots, and reactionDelay seconds more before the first shot in each zone
// where it aims at its own buttons, so early levels can give a new player room.
class EnemyBehaviour : public Engine::Behaviour {
public:
    using LaunchData = LaunchRecord;

    static constexpr int RACE_INDICATOR = 0;
    // Added to the height between the spawn point and the target: the apex then always lies
    // above both, so every launch has a solution.
    static constexpr float APEX_CLEARANCE = 0.2f;
    static constexpr float GET_UP_SECONDS = 2.0f;
    static constexpr float RECOVERY_SECONDS = 2.5f;

    // Raised at each knock-down, for the scene's feedback.
    Engine::BindableEvent<> OnDead;

    void Dance();
    void Disappointed();
    // Knocks the bot down: its arrow in flight vanishes, it stops and falls, gets up after
    // 2 s of real time and runs again 0.5 s later unless the level has been won by then.
    void Dead();
    void Launch();
    LaunchData CalculateLaunchData();
    void SetProgress();
    void PushBackEnable() { isPushBack = true; }
    void PushBackDisable() { isPushBack = false; }
    void ShootEnable() { isLaunchEnable = true; }
    void ShootDisable() { isLaunchEnable = false; }

    bool IsLaunchEnable() const { return isLaunchEnable; }
    bool IsPushBack() const { return isPushBack; }
    bool IsDead() const { return isDead; }
    bool IsInHitZone() const { return isInHitZone; }
    // The arrow of the last shot while it flies or sticks; null once it went back to the pool.
    ArrowBehaviour* CurrentArrow() const;

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    // The zones where a bot aims at its own buttons: halted, on a treadmill, in a shot zone.
    static constexpr const char* OWN_TARGET_LAYERS[] = {"StopZone", "ShotZone", "PushBack"};

    void GetUp();
    void Recover();
    bool IsOnLayer(const Engine::SceneObject& object, const char* layer) const;
    MovePlayerBehaviour& Runner() const;
    AimingBehaviour& Aiming() const;
    Engine::RagdollController& Pupet() const;
    Engine::Transform& Target() const;
    Engine::Transform& SpawnPoint() const;
    Engine::Transform& FinishPos() const;

    Engine::Ref<ArrowBehaviour> arrowTemplate;
    Engine::Ref<Engine::Transform> spawnPoint;
    Engine::Ref<Engine::Transform> target;
    float h = 15.0f;
    float gravity = -40.0f;
    Engine::Ref<MovePlayerBehaviour> movePlayerBehaviour;
    Engine::Ref<Engine::RagdollController> pupet;
    Engine::Ref<AimingBehaviour> aimingBehaviour;
    Engine::Ref<Engine::Transform> finishPos;
    Engine::Vector3 startPos{0, 0, 0};
    float distance = 0.0f;
    bool isLaunchEnable = true;
    bool isPushBack = false;
    bool isDead = false;
    Engine::Vector3 cachingTarget{0, 0, 0};
    float timeLauch = 0.8f;
    float reactionDelay = 0.0f;
    float time = 0.0f;
    bool isInHitZone = false;
    Engine::Ref<ArrowBehaviour> currentArrow;
    std::uint32_t currentShot = 0;  // the arrow's shot count when this bot shot it
};
