#pragma once

#include "ArcheryRange.h"

#include <string>

namespace Engine {
class RagdollController;
class SceneObject;
class Transform;
}  // namespace Engine

class AimingBehaviour;
class EnemyBehaviour;
class LevelManager;
class MovePlayerBehaviour;
class RaceProgressSlider;

namespace GameplayTesting {

// A bot on its lane, loaded from content on the range: the level manager, a race progress
// strip, a solid track whose top is at y = 0, the finish point at z = 100, and the bot:
//   Bot        - at (0, 1, 0) on layer "Bot": a capsule body, its runner, its aiming rig and its
//                EnemyBehaviour; the model "Model" has the animator, the IK and the ragdoll
//                controller; "Bow" is the equipment; arrows appear at "Spawn", (0, 3, 1).
//   OwnZone    - the bot's own aiming zone around (-6, 3, 10), inactive at the start.
//   OtherZone  - the other aiming zone around (0, 3, 10), active at the start.
//   Aim        - the aim target, a root object resting at (0, 3, 12).
// Both zones are 4 x 4 x 4 triggers on layer "Aim", carried by kinematic bodies. The
// bot's arrows are templates/BotArrow.json: the range's arrow on layer "Arrow", which the
// game's project keeps apart from "Aim", or an arrow would stick in the zone it aims through.
class BotLane : public ArcheryRange {
public:
    static constexpr Engine::Vector3 OWN_ZONE{-6, 3, 10};
    static constexpr Engine::Vector3 OTHER_ZONE{0, 3, 10};
    static constexpr Engine::Vector3 AIM_AT_REST{0, 3, 12};
    static constexpr float FINISH_Z = 100.0f;

    BotLane();

    // Loads the lane with these extra root objects (JSON objects, each text starting with a
    // comma) and runs one frame, after which everything has started and the level waits.
    void Load(const std::string& moreObjects = "");

    Engine::SceneObject& Root(const std::string& name);
    Engine::SceneObject& BotPart(const std::string& path);
    EnemyBehaviour& Bot();
    MovePlayerBehaviour& Runner();
    AimingBehaviour& Aiming();
    Engine::RagdollController& Pupet();
    Engine::Transform& Aim();
    RaceProgressSlider& Race();
    LevelManager& Levels();
};

}  // namespace GameplayTesting
