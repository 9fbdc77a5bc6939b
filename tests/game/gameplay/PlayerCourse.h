#pragma once

#include "RunnerTrack.h"

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <string>
#include <vector>

namespace Engine {
class Transform;
}  // namespace Engine

class ArrowBehaviour;
class InputPanel;
class PlayerBehaviour;
class RaceIndicatorBehaviour;
class RaceProgressSlider;

namespace RunnerTesting {

// The player on the runner track, as the game's scene wires it: a runner at z = 0 with a
// PlayerBehaviour whose bow spawn point is 1.5 above the body's centre (at (0, 2.5, 0)) and whose
// aim target starts 12 ahead at the same height, a finish point at z = 100, an input manager with
// a full-screen input panel, and a progress strip in the race style with two placed marks. The
// preview points and the aim marker are copies of empty templates and arrows of a template with a
// trigger box and a body without gravity, turned 10 degrees about X; the preview is cut by
// colliders on the "Default" layer. World gravity starts at the engine's (0, -9.81, 0).
class PlayerCourse : public RunnerTrack {
public:
    static constexpr float FINISH_Z = 100.0f;

protected:
    PlayerCourse();

    // Loads the player (more PlayerBehaviour fields may follow, starting with a comma) and the
    // other root objects, then runs the first frame.
    void LoadCourse(const std::string& objects = "", const std::string& playerFields = "");

    PlayerBehaviour& Player();
    Runner PlayerRunner() { return RunnerNamed("Player"); }
    Engine::Transform& Target();
    Engine::Vector3 SpawnPosition();
    InputPanel& Input();
    RaceProgressSlider& Race();
    RaceIndicatorBehaviour& PlayerMark();

    // Input as the input panel raises it, in inches.
    void Press();
    void Drag(Engine::Vector2 delta);
    void Release();
    // The arrows in flight or stuck, in the order they were shot.
    std::vector<ArrowBehaviour*> Arrows();
    // A solid box tagged "BigBall" on the track at z, 1 across.
    static std::string BallObject(const std::string& name, float z);
};

}  // namespace RunnerTesting
