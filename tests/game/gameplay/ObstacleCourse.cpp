/*
 * Builds obstacle levels as JSON text and offers the helpers that tests use to load, press and
 * inspect them. Small text functions nest into each other: Component, Child, Painted and Trigger
 * make the pieces, Obstacle wraps them in a root object, and each public builder adds its own
 * fields and parts. The text goes through LoadCourse, which appends a player; only then can Part,
 * ButtonOf and MaterialOf find objects by path. The constructor writes the materials and the arrow
 * template first, because the level texts refer to them by file name.
 */
#include "ObstacleCourse.h"

#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/ObstacleBehaviour.h"
#include "game/gameplay/TargetButtonBehaviour.h"

#include <cmath>
#include <stdexcept>

namespace RunnerTesting {

namespace {

// std::to_string writes six decimals, so 20 becomes 20.000000, which is still a valid JSON number.
std::string Number(float value) { return std::to_string(value); }

// Writes one component, with the changes laid over the defaults. Values are JSON text, so a string
// must bring its own quotes. An empty value drops the field: {"door", "null"} yields "door": null,
// while {"door", ""} writes no door at all. The defaults come in by value because they are
// modified here.
std::string Component(const std::string& type, ObstacleCourse::Fields defaults, const ObstacleCourse::Fields& changes) {
    for (const auto& [field, value] : changes) defaults[field] = value;
    std::string text = R"({"type": ")" + type + "\"";
    for (const auto& [field, value] : defaults)
        if (!value.empty()) text += ", \"" + field + "\": " + value;
    return text + "}";
}

// The rest is placed directly after the name, so it must be empty or begin with a comma; an empty
// one gives just {"name": "Bare"}.
std::string Child(const std::string& name, const std::string& rest) {
    return R"({"name": ")" + name + "\"" + rest + "}";
}

// `moreComponents` come first, each followed by a comma.
std::string Painted(const std::string& name, const std::string& placement = "",
                    const std::string& moreComponents = "") {
    // The renderer is written last, so a list of extra components that ends in a comma still makes
    // valid JSON.
    return Child(name, placement + R"(, "components": [)" + moreComponents +
                           R"({"type": "MeshRenderer", "materials": ["materials/Paint.json"]}])");
}

std::string Trigger(const std::string& name, const std::string& layer, const std::string& tag,
                    const std::string& position, const std::string& size) {
    // Layer and tag get their quotes here, whereas position and size must arrive as finished JSON
    // arrays such as [0, 1, 0.5].
    return Child(name, R"(, "layer": ")" + layer + R"(", "tag": ")" + tag + R"(", "transform": {"position": )" +
                           position + R"(}, "components": [{"type": "BoxCollider", "isTrigger": true, "size": )" +
                           size + "}]");
}

// The pieces every obstacle has; the stop zone unless the obstacle has zones of its own.
std::string CommonChildren(bool withZone, const std::string& moreBodyComponents = "") {
    // Bare has no components, which gives the refusal tests an existing object to name where a
    // collider is required. Extra body components go before the body's renderer.
    std::string children = Child("Button", R"(, "transform": {"position": [0, 3, 0]}, "components": [
            {"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 0.2]},
            {"type": "ParticleSystem", "PlayOnAwake": false, "Looping": false, "Duration": 0.2, "StartLifetime": 0.2},
            {"type": "TargetButtonBehaviour", "effect": ".", "Red": [1, 0, 0, 1], "Green": [0, 1, 0, 1]}])") +
                           ", " + Child("Bare", "") + ", " +
                           Painted("Body", R"(, "transform": {"position": [0, 4, 0]})", moreBodyComponents);
    // Tests count on this position: an obstacle at z 20 has its zone at (0, 1, 20.5).
    if (withZone) children += ", " + Trigger("Zone", "StopZone", "Untagged", "[0, 1, 0.5]", "[20, 2, 1]");
    return children;
}

// The component sits on the root and only the root carries z, so the children's positions are
// relative to the obstacle and the same text works anywhere on the track.
std::string Obstacle(const std::string& name, float z, const std::string& component, const std::string& children) {
    return R"({"name": ")" + name + R"(", "transform": {"position": [0, 0, )" + Number(z) + R"(]}, "components": [)" +
           component + R"(], "children": [)" + children + "]}";
}

// Fields every fading obstacle shares: its button, the body as the faded renderer, the material.
ObstacleCourse::Fields Fading(const std::string& name) {
    // The key "transperent" has to keep this spelling, since the error messages the refusal tests
    // expect name the field that way.
    return {{"targetButton", "\"" + name + "/Button\""},
            {"renderers", "[\"" + name + "/Body\"]"},
            {"transperent", "\"materials/Glassy.json\""}};
}

// Returns the path with quotes around it, ready to use as a JSON value or as an array entry.
std::string Path(const std::string& name, const std::string& child) { return "\"" + name + "/" + child + "\""; }

}  // namespace

ObstacleCourse::ObstacleCourse() {
    folder.Write("materials/Paint.json", R"({"type": "Material", "Shader": "Standard"})");
    folder.Write("materials/Glassy.json", R"({"type": "Material", "Shader": "Standard", "Transparent": true})");
    // Without gravity the arrow keeps its height, so a test can aim it with a start position and a
    // velocity alone.
    folder.Write("templates/Arrow.json", R"({"name": "Arrow", "components": [
        {"type": "RigidBody", "useGravity": false},
        {"type": "SphereCollider", "isTrigger": true, "radius": 0.1},
        {"type": "ArrowBehaviour", "colliders": [".:SphereCollider"]}]})");
}

Engine::Ref<Engine::SceneObject> ObstacleCourse::Arrow(const Engine::Vector3& position,
                                                       const Engine::Vector3& velocity) {
    Engine::Ref<Engine::SceneObject> arrow = test.World().Instantiate(
        *library.LoadTemplate("templates/Arrow.json").Get(), position, Engine::Quaternion::Identity());
    // The template holds no velocity, so it is set on each instance after it has been created.
    arrow->GetComponent<Engine::RigidBody>()->SetVelocity(velocity);
    return arrow;
}

void ObstacleCourse::LoadCourse(const std::string& objects, float playerZ) {
    // The objects must be non-empty and have no trailing comma, because the player is appended
    // after a comma. Its behaviour is disabled.
    Load(objects + R"(, {"name": "Player", "transform": {"position": [0, 1, )" + Number(playerZ) + R"(]},
          "components": [{"type": "PlayerBehaviour", "enabled": false, "finishPos": "."}]})");
}

std::string ObstacleCourse::Gate(const std::string& name, float z, const Fields& fields) {
    // The shared fields come first, then the gate's own; the caller's changes are applied last,
    // inside Component, and so win over both.
    Fields defaults = Fading(name);
    defaults["stopZone"] = Path(name, "Zone");
    defaults["door"] = Path(name, "Door");
    return Obstacle(name, z, Component("DoorTargetFromAboveBehaviour", defaults, fields),
                    CommonChildren(true) + ", " + Painted("Door", R"(, "transform": {"position": [0, 2, 0]})"));
}

std::string ObstacleCourse::SideDoors(const std::string& name, float z, const Fields& fields) {
    Fields defaults = Fading(name);
    defaults["stopZone"] = Path(name, "Zone");
    defaults["doors"] = "[" + Path(name, "DoorA") + ", " + Path(name, "DoorB") + "]";
    // The doors stand at x -2 and 2, the second turned by 180 degrees, so the two start from
    // different rotations.
    return Obstacle(name, z, Component("DoorTargetFromSideBehaviour", defaults, fields),
                    CommonChildren(true) + ", " + Painted("DoorA", R"(, "transform": {"position": [-2, 1, 0]})") +
                        ", " + Painted("DoorB", R"(, "transform": {"position": [2, 1, 0], "rotation": [0, 180, 0]})"));
}

std::string ObstacleCourse::LaneDoor(const std::string& name, float z, const Fields& fields) {
    Fields defaults = Fading(name);
    defaults["stopZoneLeft"] = Path(name, "ZoneLeft");
    defaults["stopZoneRight"] = Path(name, "ZoneRight");
    defaults["door"] = Path(name, "Door");
    // The common zone is left out in favour of two that lie side by side: 10 wide and centred at
    // -5 and 5, they meet at x 0.
    return Obstacle(name, z, Component("ObstaclesDoor180Behaviour", defaults, fields),
                    CommonChildren(false) + ", " + Painted("Door", R"(, "transform": {"position": [0, 1, 0]})") + ", " +
                        Trigger("ZoneLeft", "StopZone", "Untagged", "[-5, 1, 0.5]", "[10, 2, 1]") + ", " +
                        Trigger("ZoneRight", "StopZone", "Untagged", "[5, 1, 0.5]", "[10, 2, 1]"));
}

std::string ObstacleCourse::Logs(const std::string& name, float z, const Fields& fields) {
    Fields defaults = Fading(name);
    defaults["stopZone"] = Path(name, "Zone");
    defaults["ball0"] = Path(name, "Ball0");
    defaults["ball1"] = Path(name, "Ball1");
    std::string weights;
    for (int side = 0; side < 2; ++side) {
        const std::string index = std::to_string(side);
        // The ropes hang from x -3 and 3 at height 6. Each weight starts 2 to the side and 2 below
        // its anchor, a distance of sqrt(8) = 2.8284, which is exactly the rope's length. The rope
        // is therefore taut from the start, and the sideways offset makes the weight swing when it
        // is released.
        const float x = side == 0 ? -3.0f : 3.0f;
        weights +=
            ", " + Child("Anchor" + index, R"(, "transform": {"position": [)" + Number(x) + R"(, 6, 0]},
            "components": [{"type": "Rope", "body": )" +
                                               Path(name, "Ball" + index) + R"(, "length": 2.8284, "segments": 6}])");
        weights += ", " + Child("Ball" + index, R"(, "transform": {"position": [)" + Number(x + 2.0f) + R"(, 4, 0]},
            "components": [{"type": "RigidBody", "isKinematic": true}, {"type": "SphereCollider", "radius": 0.5}])");
    }
    return Obstacle(name, z, Component("LogsOnRopesBehaviour", defaults, fields), CommonChildren(true) + weights);
}

std::string ObstacleCourse::Flask(const std::string& name, float z, const Fields& fields) {
    Fields defaults = Fading(name);
    defaults["renderer"] = Path(name, "Body");
    // The part after the colon picks a component by type, because this field refers to the body's
    // collider and not to the object.
    defaults["collider"] = "\"" + name + "/Body:BoxCollider\"";
    defaults["stopZone"] = Path(name, "Zone");
    defaults["parts"] = "[" + Path(name, "Shard0") + ", " + Path(name, "Shard1") + "]";
    defaults["balls"] = "[" + Path(name, "Stone0") + ", " + Path(name, "Stone1") + "]";
    std::string pieces;
    // The shards start inactive and the stones active, and both kinds are kinematic until
    // something changes that. Shards sit at local z -1, in front of the flask as a runner sees it,
    // and stones at z 2.
    for (int i = 0; i < 2; ++i) {
        const std::string index = std::to_string(i);
        const std::string x = i == 0 ? "-1" : "1";
        const std::string body =
            R"(, "components": [{"type": "RigidBody", "isKinematic": true}, {"type": "BoxCollider"}])";
        pieces += ", " + Child("Shard" + index, R"(, "active": false, "transform": {"position": [)" + x +
                                                    R"(, 2, -1], "scale": [0.5, 0.5, 0.5]})" + body);
        pieces += ", " + Child("Stone" + index,
                               R"(, "transform": {"position": [)" + x + R"(, 2, 2], "scale": [0.5, 0.5, 0.5]})" + body);
    }
    // The extra BoxCollider gives the flask a solid body; the comma at its end is needed because
    // the renderer follows.
    return Obstacle(name, z, Component("FlaskWithStonesBehaviour", defaults, fields),
                    CommonChildren(true, R"({"type": "BoxCollider"}, )") + pieces);
}

std::string ObstacleCourse::Glass(const std::string& name, float z, const Fields& fields) {
    // Does not start from Fading: the pane has a single renderer to switch off, and no list of
    // renderers or transparent material.
    Fields defaults{{"targetButton", Path(name, "Button")},
                    {"renderer", Path(name, "Body")},
                    {"stopZone", Path(name, "Zone")},
                    {"parts", "[" + Path(name, "Shard0") + ", " + Path(name, "Shard1") + "]"}};
    // The two shards differ on purpose in their body settings, one kinematic and one dynamic
    // without gravity, so that a test can see whether breaking keeps them.
    const std::string shards = ", " + Child("Shard0", R"(, "active": false, "transform": {"position": [-1, 4, 0]},
            "components": [{"type": "RigidBody", "isKinematic": true}])") +
                               ", " + Child("Shard1", R"(, "active": false, "transform": {"position": [1, 4, 0]},
            "components": [{"type": "RigidBody", "useGravity": false}])");
    return Obstacle(name, z, Component("GlassBehaviour", defaults, fields), CommonChildren(true) + shards);
}

std::string ObstacleCourse::Treadmill(const std::string& name, float z, const Fields& fields) {
    Fields defaults = Fading(name);
    defaults["directionOne"] = Path(name, "One");
    defaults["directionTwo"] = Path(name, "Two");
    defaults["fastZone"] = Path(name, "Fast");
    defaults["slowZone"] = Path(name, "Slow");
    // Both zones are on the PushBack layer and are told apart by tag. The slow one lies 40 to the
    // side; with widths of 20 they stay clear of each other, so only the fast one is in the middle
    // of the track.
    return Obstacle(name, z, Component("TreadmillBehaviour", defaults, fields),
                    CommonChildren(false) + ", " +
                        Trigger("Fast", "PushBack", "FastZone", "[0, 1, 10]", "[20, 2, 20]") + ", " +
                        Trigger("Slow", "PushBack", "SlowZone", "[40, 1, 10]", "[20, 2, 20]") + ", " +
                        Child("One", "") + ", " + Child("Two", ""));
}

TargetButtonBehaviour& ObstacleCourse::ButtonOf(const std::string& obstacle) {
    // The obstacle needs a child named Button with this behaviour, as every builder here provides
    // through CommonChildren.
    return *Part(obstacle + "/Button").GetSceneObject().GetComponent<TargetButtonBehaviour>().Get();
}

Engine::Transform& ObstacleCourse::Part(const std::string& path) {
    // Splits at the first slash: "Gate/Zone" looks up the root Gate and then Zone below it.
    // Without a slash find returns npos, so substr yields the whole path and the root itself is
    // returned.
    const std::size_t slash = path.find('/');
    Engine::Transform& root = Root(path.substr(0, slash)).GetTransform();
    if (slash == std::string::npos) return root;
    Engine::Transform* found = root.Find(path.substr(slash + 1));
    // Throwing with the path makes a misspelled name in a test readable, where dereferencing the
    // null result would not.
    if (!found) throw std::invalid_argument("no object " + path);
    return *found;
}

// Tests compare this address with a renderer's shared material, which relies on the library
// handing out the same object for the same file.
Engine::Material& ObstacleCourse::Paint() { return *library.LoadAsset<Engine::Material>("materials/Paint.json").Get(); }

Engine::Material& ObstacleCourse::Glassy() {
    return *library.LoadAsset<Engine::Material>("materials/Glassy.json").Get();
}

const Engine::Material* ObstacleCourse::MaterialOf(const std::string& path) {
    return Part(path).GetSceneObject().GetComponent<Engine::Renderer>()->SharedMaterial().TryGet();
}

// Advances the world itself, so all swings that run at the same time must be passed in one call.
// For a turn from 0 to 90 degrees, a part at 30 gives 30 + 60 = 90 and passes, while one that went
// the other way to -30 gives 30 + 120 = 150 and fails.
void ObstacleCourse::ExpectSwings(const std::vector<Swing>& swings) {
    const int frames = static_cast<int>(std::lround(ObstacleBehaviour::MOTION_DURATION / FRAME));
    // One frame more than the motion lasts, so the last pass sees the part at its end position.
    for (int frame = 1; frame <= frames + 1; ++frame) {
        Frames(1);
        for (const Swing& swing : swings) {
            const Engine::Quaternion now = swing.Part->LocalRotation();
            // On the shorter arc the angles to either end add up to the whole turn.
            EXPECT_NEAR(Engine::Quaternion::Angle(swing.From, now) + Engine::Quaternion::Angle(now, swing.To),
                        Engine::Quaternion::Angle(swing.From, swing.To), 0.5f)
                << swing.Part->Describe() << " at frame " << frame;
        }
    }
    // The sum above also holds for a part that never moved, 0 plus the whole angle, so arrival has
    // to be checked separately.
    for (const Swing& swing : swings)
        EXPECT_LT(Engine::Quaternion::Angle(swing.Part->LocalRotation(), swing.To), 0.01f) << swing.Part->Describe();
}

// Rounds to the nearest frame, because a quotient just below a whole number would lose a frame if
// it were cut off.
void ObstacleCourse::Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / FRAME))); }

}  // namespace RunnerTesting
