/*
 * Covers what the obstacles have in common: hearing their button, offering operations to content
 * by name, reacting once when they are one-way, and refusing to load with a broken setup. The
 * valid levels and the faulty ones come from the same ObstacleCourse builders; a faulty one
 * differs by a single changed field or layer. Two groups are parameterized, one over builder
 * functions pressed by flying arrows and one over complete level texts with the error each must
 * produce.
 */
#include "ObstacleCourse.h"

#include "engine/content/ContentError.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/gameplay/DoorTargetFromAboveBehaviour.h"
#include "game/gameplay/ObstacleBehaviour.h"
#include "game/gameplay/TargetButtonBehaviour.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <typeindex>
#include <vector>

namespace RunnerTesting {

namespace {

using Engine::Vector3;

class ObstacleBehaviourTest : public ObstacleCourse {};

TEST_F(ObstacleBehaviourTest, ReactsToItsButtonOnlyWhileEnabledAndOncePerHit) {
    LoadCourse(Gate("Gate", 20.0f));
    auto& gate = *Root("Gate").GetComponent<DoorTargetFromAboveBehaviour>().Get();
    const Vector3 closed = Part("Gate/Zone").Position();

    // Disabling and enabling again also tests the subscription: if enabling added a second one,
    // the hit below would toggle the gate twice.
    gate.SetEnabled(false);
    ButtonOf("Gate").Action();
    EXPECT_EQ(Part("Gate/Zone").Position(), closed) << "a disabled gate does not hear its button";

    gate.SetEnabled(true);
    ButtonOf("Gate").Action();
    // A toggle moves the zone by 10, so a second toggle from the same hit would leave it somewhere
    // other than exactly 10 below.
    EXPECT_EQ(Part("Gate/Zone").Position(), closed + Vector3(0, -10, 0)) << "one toggle per hit, not two";
}

TEST_F(ObstacleBehaviourTest, ContentCanCallTheOperationsByName) {
    LoadCourse(Gate("Gate", 20.0f));
    const Engine::TypeRegistry& types = Engine::TypeRegistry::Instance();
    const Engine::Object& gate = *Root("Gate").GetComponent<DoorTargetFromAboveBehaviour>().Get();
    // Methods are looked up by name and parameter types; an empty list asks for the form without
    // arguments.
    EXPECT_TRUE(types.FindMethod(gate, "Action", {}));
    EXPECT_TRUE(types.FindMethod(gate, "ActivationStopZone", {std::type_index(typeid(bool))}));
    EXPECT_TRUE(types.FindMethod(gate, "SetTransparent", {}));
}

// One-way obstacles, pressed by real arrows.
struct OneWayCase {
    const char* Name;
    ObstacleCourse::Builder Build;
};

void PrintTo(const OneWayCase& oneWay, std::ostream* out) { *out << oneWay.Name; }

class OneWayObstacleTest : public ObstacleCourse, public ::testing::WithParamInterface<OneWayCase> {};

TEST_P(OneWayObstacleTest, ReactsToTheFirstArrowOnlyAndItsButtonVanishesWithIt) {
    // The empty braces mean no changed fields, so the obstacle gets its complete default setup.
    LoadCourse(GetParam().Build("Obstacle", 20.0f, {}));
    int hits = 0;
    ButtonOf("Obstacle").OnHited.SubscribeLambda([&hits] { ++hits; });
    const Vector3 closed = Part("Obstacle/Zone").Position();

    // The arrow starts 3 units in front of the button, at the button's height, and flies at 30 per
    // second. It arrives after about 0.1 seconds, well within the half second run below.
    Arrow({0, 3, 17}, {0, 0, 30});
    Seconds(0.5f);
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(Part("Obstacle/Button").GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(Part("Obstacle/Zone").Position(), closed + Vector3(0, -10, 0));

    Engine::Ref<Engine::SceneObject> second = Arrow({0, 3, 17}, {0, 0, 30});
    Seconds(0.5f);
    EXPECT_EQ(hits, 1) << "nothing is left to press";
    // Unhindered, the second arrow covers 30 * 0.5 = 15 units and reaches about z 32, so passing
    // 25 means that neither the button nor the obstacle at 20 held it.
    EXPECT_GT(second->GetTransform().Position().z, 25.0f) << "the second arrow flies on through";
    EXPECT_EQ(Part("Obstacle/Zone").Position(), closed + Vector3(0, -10, 0));
}

INSTANTIATE_TEST_SUITE_P(Obstacles, OneWayObstacleTest,
                         ::testing::Values(OneWayCase{"Flask", &ObstacleCourse::Flask},
                                           OneWayCase{"GlassPane", &ObstacleCourse::Glass}),
                         [](const auto& test) { return std::string(test.param.Name); });

// Levels that must not load: each names the file, the object, the component and the field.
struct RefusedCase {
    const char* Name;
    std::string Objects;
    std::string Mentions;
};

void PrintTo(const RefusedCase& refused, std::ostream* out) { *out << refused.Name; }

// Replaces the first occurrence only. The layer must occur in the text: otherwise find returns
// npos and replace throws std::out_of_range. Passing the name with its quotes lets a number take
// its place, turning "layer": "StopZone" into "layer": 7.
std::string OnLayer(std::string objects, const std::string& layer, const std::string& replacement) {
    objects.replace(objects.find(layer), layer.size(), replacement);
    return objects;
}

// A field given as "null" is written as null, while one given as "" is left out of the text
// altogether; both must be reported as not set. The collider cases point at existing objects that
// lack a trigger: Gate/Bare has no components, and Flask/Body has a solid box. The table is filled
// before main runs, so the builders must not depend on global objects of another source file being
// ready.
const RefusedCase REFUSED_CASES[] = {
    {"GateWithoutButton", ObstacleCourse::Gate("Gate", 10, {{"targetButton", "null"}}),
     R"(object "Gate": component DoorTargetFromAboveBehaviour: field "targetButton": not set; the component needs a TargetButtonBehaviour here)"},
    {"GateButtonNotGiven", ObstacleCourse::Gate("Gate", 10, {{"targetButton", ""}}),
     R"(component DoorTargetFromAboveBehaviour: field "targetButton": not set)"},
    {"GateZoneWithoutCollider", ObstacleCourse::Gate("Gate", 10, {{"stopZone", R"("Gate/Bare")"}}),
     R"(field "stopZone": the object "Gate/Bare" has no trigger collider)"},
    {"GateWithoutDoor", ObstacleCourse::Gate("Gate", 10, {{"door", "null"}}), R"(field "door": not set)"},
    {"FadeWithoutTransparentMaterial", ObstacleCourse::Gate("Gate", 10, {{"transperent", "null"}}),
     R"(field "transperent": not set; the component needs a Material here)"},
    {"NullRendererToFade", ObstacleCourse::Logs("Logs", 10, {{"renderers", R"(["Logs/Body", null])"}}),
     R"(component LogsOnRopesBehaviour: field "renderers[1]": not set)"},
    {"SideDoorsWithOneDoor", ObstacleCourse::SideDoors("Doors", 10, {{"doors", R"(["Doors/DoorA"])"}}),
     R"(component DoorTargetFromSideBehaviour: field "doors": holds 1 entry; the component needs at least 2)"},
    {"LaneDoorWithoutRightZone", ObstacleCourse::LaneDoor("Lane", 10, {{"stopZoneRight", "null"}}),
     R"(component ObstaclesDoor180Behaviour: field "stopZoneRight": not set)"},
    {"LaneDoorLeftZoneWithoutCollider", ObstacleCourse::LaneDoor("Lane", 10, {{"stopZoneLeft", R"("Lane/Door")"}}),
     R"(field "stopZoneLeft": the object "Lane/Door" has no trigger collider)"},
    {"WeightMissing", ObstacleCourse::Logs("Logs", 10, {{"ball1", "null"}}), R"(field "ball1": not set)"},
    {"FlaskStoneMissing", ObstacleCourse::Flask("Flask", 10, {{"balls", R"(["Flask/Stone0", null])"}}),
     R"(component FlaskWithStonesBehaviour: field "balls[1]": not set; the component needs a RigidBody here)"},
    {"FlaskZoneOnASolidCollider", ObstacleCourse::Flask("Flask", 10, {{"stopZone", R"("Flask/Body")"}}),
     R"(field "stopZone": the object "Flask/Body" has no trigger collider)"},
    {"GlassWithoutPane", ObstacleCourse::Glass("Pane", 10, {{"renderer", "null"}}),
     R"(component GlassBehaviour: field "renderer": not set)"},
    {"GlassWithoutButton", ObstacleCourse::Glass("Pane", 10, {{"targetButton", "null"}}),
     R"(component GlassBehaviour: field "targetButton": not set)"},
    {"TreadmillFastZoneWithoutCollider", ObstacleCourse::Treadmill("Belt", 10, {{"fastZone", R"("Belt/One")"}}),
     R"(component TreadmillBehaviour: field "fastZone": the object "Belt/One" has no trigger collider)"},
    {"TreadmillWithoutIndicator", ObstacleCourse::Treadmill("Belt", 10, {{"directionTwo", "null"}}),
     R"(field "directionTwo": not set)"},
    {"ZoneOnALayerTheProjectDoesNotName", OnLayer(ObstacleCourse::Gate("Gate", 10), R"("StopZone")", "7"),
     R"(object "Gate/Zone": field "layer": layer 7 has no name in the project settings)"},
};

class RefusedObstacleTest : public ObstacleCourse, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedObstacleTest, TheLevelIsRefusedAtLoadNamingFileObjectComponentAndField) {
    const RefusedCase& refused = GetParam();
    // Counted before loading, so the comparison at the end also catches objects created before the
    // error was found.
    const std::size_t objectsBefore = test.World().ObjectCount();
    try {
        LoadCourse(refused.Objects);
        // Reached only if loading did not throw; without it, a level that loads would pass the
        // message checks unnoticed.
        ADD_FAILURE() << "the level loaded";
    } catch (const Engine::ContentError& error) {
        const std::string message = error.what();
        // rfind with start position 0 can only match at the beginning, so this requires the
        // message to open with the file's display name.
        EXPECT_EQ(message.rfind(library.DisplayName("scenes/Track.json") + ": ", 0), 0u) << message;
        EXPECT_NE(message.find(refused.Mentions), std::string::npos) << message;
    }
    EXPECT_EQ(test.World().ObjectCount(), objectsBefore) << "nothing of the refused level stays";
}

INSTANTIATE_TEST_SUITE_P(Obstacles, RefusedObstacleTest, ::testing::ValuesIn(REFUSED_CASES),
                         [](const auto& test) { return std::string(test.param.Name); });

}  // namespace

}  // namespace RunnerTesting
