/*
 * Checks how a bot picks buttons to aim at and how its aim target moves once it has one. The
 * fixture loads a scene with a bot, two trigger zones and a separate aim object. Tests place a
 * button at the centre of a zone, choose the active zone through AimingOwnTargets or
 * AimingOtherTargets, run frames and look at the aim's position. An aim still at rest means that
 * no button drew it; otherwise it must lie within the scatter radius of the button.
 */
#include "ArcheryRange.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/gameplay/AimingBehaviour.h"
#include "game/gameplay/TargetButtonBehaviour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;

// The bot stands at the origin, so these local positions are also world positions. With zones 4
// wide, one spans x from -5 to -1 and the other from 1 to 5, so they do not overlap.
constexpr Vector3 OWN_ZONE{-3, 0, 5};
constexpr Vector3 OTHER_ZONE{3, 0, 5};
// Must match the position of the Aim object in the scene below, since it is compared exactly.
constexpr Vector3 AIM_AT_REST{0, 0, 10};

// Builds one zone as JSON text. The name is inserted unescaped, so it must contain no quotes or
// backslashes; std::to_string writes -3 as -3.000000, which is a valid JSON number.
std::string ZoneContent(const char* name, Vector3 at) {
    return std::string(R"({"name": ")") + name + R"(", "layer": "Aim", "transform": {"position": [)" +
           std::to_string(at.x) + ", " + std::to_string(at.y) + ", " + std::to_string(at.z) + R"(]}, "components": [
        {"type": "RigidBody", "isKinematic": true, "useGravity": false},
        {"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]}, {"type": "AimingZoneBehaviour"}]})";
}

// A bot's aiming rig: its own zone to the left, the other zone to the right, each a trigger of
// 4 x 4 x 4 carried by a kinematic body, and the aim target resting ahead of them.
class AimingBehaviourTest : public GameplayTesting::ArcheryRange {
protected:
    AimingBehaviourTest() {
        WriteContent("scenes/Aiming.json", R"({"objects": [
          {"name": "Bot", "components": [
             {"type": "AimingBehaviour", "target": "Aim", "ownZone": "Bot/OwnZone", "otherZone": "Bot/OtherZone"}],
           "children": [)" + ZoneContent("OwnZone", OWN_ZONE) +
                                               ", " + ZoneContent("OtherZone", OTHER_ZONE) + R"(]},
          {"name": "Aim", "transform": {"position": [0, 0, 10]}}]})");
        const Engine::Scene& scene = library.LoadScene("scenes/Aiming.json");
        // The roots are taken by their order in the scene text: the bot first, the aim second.
        bot = scene.Roots().at(0);
        aim = &scene.Roots().at(1)->GetTransform();
        aiming = bot->GetComponent<AimingBehaviour>().Get();
    }

    // Also used for the zone that is switched off, so the lookup has to find inactive children.
    SceneObject& ZoneObject(const char* name) const { return bot->GetTransform().Find(name)->GetSceneObject(); }
    static TargetButtonBehaviour& ButtonOf(const Ref<SceneObject>& object) {
        return *object->GetComponent<TargetButtonBehaviour>();
    }
    // Tag and state are set before any frame runs, so a zone first meets the button in its final
    // state. The active flag belongs to the button's behaviour; the scene object itself is left
    // alone.
    Ref<SceneObject> ButtonAt(Vector3 at, bool active, const char* tag) {
        Ref<SceneObject> button = Button("Button", at);
        button->SetTag(tag);
        ButtonOf(button).isActive = active;
        return button;
    }

    SceneObject* bot = nullptr;
    Engine::Transform* aim = nullptr;
    AimingBehaviour* aiming = nullptr;
};

// Attracts is the expected outcome: it is true exactly where being tagged "Bot" and being active
// agree.
struct QualificationCase {
    const char* Name;
    const char* Tag;
    bool Active;
    bool Attracts;
};

class ButtonQualifies : public AimingBehaviourTest, public ::testing::WithParamInterface<QualificationCase> {};

// Only a button the bot should shoot draws its aim: one tagged "Bot" while on, any other while off.
TEST_P(ButtonQualifies, OnlyAButtonToShootDrawsTheAim) {
    ButtonAt(OWN_ZONE, GetParam().Active, GetParam().Tag);
    aiming->AimingOwnTargets();
    // Several frames leave time for the zone to notice the button and for the aim to move.
    Frames(3);
    if (GetParam().Attracts)
        EXPECT_LE(Vector3::Distance(aim->Position(), OWN_ZONE), AimingBehaviour::SCATTER_RADIUS + 1e-5f);
    else
        EXPECT_EQ(aim->Position(), AIM_AT_REST);
}

// The last argument turns each case's Name into part of the test name, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Buttons, ButtonQualifies,
                         ::testing::Values(QualificationCase{"BotTaggedAndActive", "Bot", true, true},
                                           QualificationCase{"BotTaggedAndInactive", "Bot", false, false},
                                           QualificationCase{"UntaggedAndInactive", "Untagged", false, true},
                                           QualificationCase{"UntaggedAndActive", "Untagged", true, false}),
                         [](const auto& test) { return std::string(test.param.Name); });

// Every step the aim lands on a new point within the scatter radius of the button.
TEST_F(AimingBehaviourTest, TheAimScattersAroundTheButtonEveryStep) {
    ButtonAt(OWN_ZONE, false, "Untagged");
    aiming->AimingOwnTargets();
    Frames(1);
    Vector3 previous = aim->Position();
    float widest = 0;
    for (int step = 0; step < 60; ++step) {
        Frames(1);
        const Vector3 now = aim->Position();
        EXPECT_NE(now, previous) << "step " << step;
        EXPECT_LE(Vector3::Distance(now, OWN_ZONE), AimingBehaviour::SCATTER_RADIUS + 1e-5f);
        // Staying within the radius would also hold for a tiny jitter at the centre, so the widest
        // of the 60 landings is kept and must exceed 0.3.
        widest = std::max(widest, Vector3::Distance(now, OWN_ZONE));
        previous = now;
    }
    EXPECT_GT(widest, 0.3f) << "the scatter uses the radius";
}

// The switch keeps exactly one zone object active, and only buttons in the active zone count.
TEST_F(AimingBehaviourTest, SwitchingZonesKeepsOneActiveAndAimsOnlyThroughIt) {
    // This button would qualify, so its zone being switched off is the only thing that keeps the
    // aim at rest in the first half.
    ButtonAt(OTHER_ZONE, false, "Untagged");

    aiming->AimingOwnTargets();
    EXPECT_TRUE(aiming->IsActiveOwnZone());
    EXPECT_TRUE(ZoneObject("OwnZone").ActiveSelf());
    EXPECT_FALSE(ZoneObject("OtherZone").ActiveSelf());
    Frames(3);
    EXPECT_EQ(aim->Position(), AIM_AT_REST) << "the other zone's button is out of reach";

    aiming->AimingOtherTargets();
    EXPECT_FALSE(aiming->IsActiveOwnZone());
    EXPECT_FALSE(ZoneObject("OwnZone").ActiveSelf());
    EXPECT_TRUE(ZoneObject("OtherZone").ActiveSelf());
    Frames(3);
    EXPECT_LE(Vector3::Distance(aim->Position(), OTHER_ZONE), AimingBehaviour::SCATTER_RADIUS + 1e-5f);

    // A plain toggle would bring the own zone back here; the call selects a zone instead.
    aiming->AimingOtherTargets();
    EXPECT_FALSE(ZoneObject("OwnZone").ActiveSelf()) << "switching to the same zone again changes nothing";
    EXPECT_TRUE(ZoneObject("OtherZone").ActiveSelf());
}

// A press takes the button out of qualification: the aim stays where it last landed.
TEST_F(AimingBehaviourTest, AButtonPressedOutOfQualificationNoLongerMovesTheAim) {
    const Ref<SceneObject> button = ButtonAt(OWN_ZONE, true, "Bot");
    aiming->AimingOwnTargets();
    Frames(3);
    ButtonOf(button).Action();
    // The position is read one frame after the press, so a move already under way does not count
    // as a failure.
    Frames(1);
    const Vector3 last = aim->Position();
    // While a button draws it, the aim changes at each step, so ten frames without a change show
    // that it has been let go.
    Frames(10);
    EXPECT_EQ(aim->Position(), last);
}

}  // namespace
