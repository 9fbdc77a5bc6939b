#pragma once

#include "RunnerTrack.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <map>
#include <string>
#include <vector>

class TargetButtonBehaviour;

namespace Engine {
class Material;
class SceneObject;
class Transform;
}  // namespace Engine

namespace RunnerTesting {

// Obstacles on the runner track as level content builds them, each a root object at (0, 0, z)
// named by the test, with these children (paths from the root's name):
//   Button  - its target button, a trigger 3 above the track that plays no effect by itself;
//   Zone    - its stop zone: a trigger across the track on layer "StopZone", 1 deep, 1 up;
//   Bare    - an object with nothing on it, for tests that point a field at it;
//   Body    - a renderer painted with materials/Paint.json, the one the obstacle fades;
// and the parts of each kind (see the builders). Fields of the obstacle component may be
// replaced: `fields` maps a field name to its JSON text, an empty text leaves the field out.
// The player the obstacles fade for stands at the given z with its aiming switched off (only its
// place matters to them); materials/Glassy.json is the transparent material.
class ObstacleCourse : public RunnerTrack {
public:
    using Fields = std::map<std::string, std::string>;
    using Builder = std::string (*)(const std::string& name, float z, const Fields& fields);

    // Lifting gate: "Door" (renderer) stands 2 up.
    static std::string Gate(const std::string& name, float z, const Fields& fields = {});
    // Double doors: "DoorA" and "DoorB" (renderers), the second turned to 180.
    static std::string SideDoors(const std::string& name, float z, const Fields& fields = {});
    // Lane door: "Door" (renderer), zones "ZoneLeft" at x = -5 and "ZoneRight" at x = 5.
    static std::string LaneDoor(const std::string& name, float z, const Fields& fields = {});
    // Hanging weights: "Ball0" and "Ball1", kinematic spheres 2 aside and 2 below the anchors
    // "Anchor0" and "Anchor1" 6 up, each held by a rope on its anchor, so a released weight swings.
    static std::string Logs(const std::string& name, float z, const Fields& fields = {});
    // Flask: "Body" is the flask, with a box collider; shards "Shard0" and "Shard1" (kinematic,
    // inactive) and stones "Stone0" and "Stone1" (kinematic), small boxes 2 up.
    static std::string Flask(const std::string& name, float z, const Fields& fields = {});
    // Glass pane: "Body" is the pane; shards "Shard0" (kinematic) and "Shard1" (dynamic without
    // gravity), both inactive.
    static std::string Glass(const std::string& name, float z, const Fields& fields = {});
    // Treadmill: speed zones "Fast" (layer "PushBack", tag "FastZone") 1 up and "Slow" (tag
    // "SlowZone") 20 to the side, each 20 deep, and indicators "One" and "Two". No "Zone".
    static std::string Treadmill(const std::string& name, float z, const Fields& fields = {});

protected:
    ObstacleCourse();

    // Loads the objects with the player at z, then runs the first frame.
    void LoadCourse(const std::string& objects, float playerZ = 0.0f);

    // An arrow of the game (a trigger sphere on a body without gravity) flying from the position.
    Engine::Ref<Engine::SceneObject> Arrow(const Engine::Vector3& position, const Engine::Vector3& velocity);

    TargetButtonBehaviour& ButtonOf(const std::string& obstacle);
    Engine::Transform& Part(const std::string& path);
    Engine::Material& Paint();
    Engine::Material& Glassy();
    // The asset the renderer at the path draws with.
    const Engine::Material* MaterialOf(const std::string& path);
    // Steps frames for this many seconds.
    void Seconds(float seconds);

    struct Swing {
        Engine::Transform* Part;
        Engine::Quaternion From;
        Engine::Quaternion To;
    };
    // Runs the frames of a swing just started and checks that each part turns, in its local
    // rotation, the shortest way from From to To and ends on To after MOTION_DURATION.
    void ExpectSwings(const std::vector<Swing>& swings);
};

}  // namespace RunnerTesting
