/*
 * Tests what a hit on a target button does: it flips isActive, repaints the parts, raises OnHited,
 * plays the particle effect and swells the scale for a few frames. Red stands for active and green
 * for inactive. The tests call Action directly instead of shooting at the button, and each runs a
 * first frame before doing so. Whatever must be picked up at the start, such as the scale or the
 * state, is therefore set before that frame.
 */
#include "ArcheryRange.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/TargetButtonBehaviour.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::Color;
using Engine::Vector3;

class TargetButtonBehaviourTest : public GameplayTesting::ArcheryRange {
protected:
    // The target is a reference taken out of the button, so the button must stay declared first.
    TargetButtonBehaviourTest()
        : button(Button("Button", {0, 0, 0})), target(*button->GetComponent<TargetButtonBehaviour>()) {}

    Color PartColor(const char* part) const {
        return button->GetTransform()
            .Find(part)
            ->GetSceneObject()
            .GetComponent<Engine::MeshRenderer>()
            ->Material()
            .GetColor("_BaseColor");
    }
    // Checks both parts, since a repaint that reached only one of them would otherwise go
    // unnoticed.
    void ExpectShows(Color color) const {
        EXPECT_EQ(PartColor("Cap"), color);
        EXPECT_EQ(PartColor("Rim"), color);
    }

    Engine::Ref<Engine::SceneObject> button;
    TargetButtonBehaviour& target;
};

struct PaintCase {
    bool Active;
    Color Shown;
};

class ButtonPaintsBeforeItsFirstFrame : public TargetButtonBehaviourTest,
                                        public ::testing::WithParamInterface<PaintCase> {};

// Each part gets the colour through its own material: the shared asset keeps its paint.
TEST_P(ButtonPaintsBeforeItsFirstFrame, EveryPartShowsTheColourOfItsState) {
    // Set before the first frame and without a hit, so the colour seen comes from the start-up
    // paint and not from a toggle.
    target.isActive = GetParam().Active;
    Frames(1);
    ExpectShows(GetParam().Shown);
    const auto& cap = *button->GetTransform().Find("Cap")->GetSceneObject().GetComponent<Engine::MeshRenderer>().Get();
    // Loads the asset again by its path: it must still hold its own paint, and the cap must no
    // longer point at it.
    EXPECT_EQ(library.LoadAsset<Engine::Material>("materials/Paint.json")->GetColor("_BaseColor"), PAINT);
    EXPECT_NE(cap.SharedMaterial().Get(), library.LoadAsset<Engine::Material>("materials/Paint.json").Get());
}

INSTANTIATE_TEST_SUITE_P(States, ButtonPaintsBeforeItsFirstFrame,
                         ::testing::Values(PaintCase{true, Color::Red()}, PaintCase{false, Color::Green()}));

TEST_F(TargetButtonBehaviourTest, AHitTogglesRepaintsThenTellsAndPlaysTheEffect) {
    Frames(1);
    std::vector<bool> activeWhenTold;
    std::vector<Color> colourWhenTold;
    // The handler notes the state and the colour at the moment it is called. Checks made after
    // Action returns could not tell whether the repaint came before or after the event.
    target.OnHited.SubscribeLambda([&] {
        activeWhenTold.push_back(target.isActive);
        colourWhenTold.push_back(PartColor("Rim"));
    });

    target.Action();

    EXPECT_TRUE(target.isActive);
    ExpectShows(Color::Red());
    EXPECT_EQ(activeWhenTold, std::vector<bool>{true});
    EXPECT_EQ(colourWhenTold, std::vector<Color>{Color::Red()});
    EXPECT_EQ(button->GetComponent<Engine::ParticleSystem>()->PlayCount(), 1);
}

TEST_F(TargetButtonBehaviourTest, APunchSwellsTheButtonAndEndsOnTheScaleBeforeTheFirstFrame) {
    // The axes differ on purpose: a push in proportion to the scale would move x four times as far
    // as z, while an equal push moves both alike.
    const Vector3 scale{2, 1, 0.5f};
    button->GetTransform().SetLocalScale(scale);
    Frames(1);
    target.Action();
    // Three frames land in the middle of the punch, where x may have grown from 2 to at most 2.1.
    // The four frames further down take it past its end.
    Frames(3);
    const Vector3 swollen = button->GetTransform().LocalScale();
    EXPECT_GT(swollen.x, scale.x);
    EXPECT_LE(swollen.x, scale.x + 0.1f + 1e-5f);
    EXPECT_NEAR(swollen.x - scale.x, swollen.z - scale.z, 1e-5f) << "the same push on every axis";
    Frames(4);
    EXPECT_EQ(button->GetTransform().LocalScale(), scale);
}

// The second hit lands mid-punch: its punch starts from the swollen scale, yet the button
// comes to rest on its recorded scale, in its starting colour, having told twice.
TEST_F(TargetButtonBehaviourTest, TwoQuickHitsToggleBackTellTwiceAndRestOnTheRecordedScale) {
    const Vector3 scale{1.5f, 1.5f, 1.5f};
    button->GetTransform().SetLocalScale(scale);
    // Starts active, so the two hits go from true to false and back to true, and the final colour
    // is red again.
    target.isActive = true;
    Frames(1);
    int told = 0;
    target.OnHited.SubscribeLambda([&] { ++told; });

    target.Action();
    Frames(2);
    const float swollen = button->GetTransform().LocalScale().x;
    ASSERT_GT(swollen, scale.x);
    target.Action();
    Frames(1);
    EXPECT_GT(button->GetTransform().LocalScale().x, swollen) << "the second punch swells from where the first was";
    // Long enough for both punches to finish. The scale must come back to 1.5, not to the swollen
    // value at which the second one began.
    Frames(8);

    EXPECT_EQ(told, 2);
    EXPECT_TRUE(target.isActive);
    ExpectShows(Color::Red());
    EXPECT_EQ(button->GetTransform().LocalScale(), scale);
    EXPECT_EQ(button->GetComponent<Engine::ParticleSystem>()->PlayCount(), 2);
}

// The punch runs on the transform, which outlives a button removed mid-punch: the punch ends on
// its own and its end reaches nothing of the freed button.
TEST_F(TargetButtonBehaviourTest, AButtonRemovedMidPunchLeavesTheObjectAtRestOnItsScale) {
    const Vector3 scale{1.5f, 1.5f, 1.5f};
    button->GetTransform().SetLocalScale(scale);
    Frames(1);
    target.Action();
    Frames(2);
    ASSERT_GT(button->GetTransform().LocalScale().x, scale.x);
    // Removes only the component and leaves its object alive. The target reference must not be
    // used from here on, so the checks go through the object and look the component up again.
    World().Destroy(target);
    Frames(10);
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->GetComponent<TargetButtonBehaviour>());
    const Vector3 rest = button->GetTransform().LocalScale();
    EXPECT_NEAR(rest.x, scale.x, 1e-5f);
    EXPECT_NEAR(rest.z, scale.z, 1e-5f);
}

// Content binds a hit to another button's Action: one press goes on to press the next.
TEST_F(TargetButtonBehaviourTest, ContentCanBindTheHitEventToAMethod) {
    // The two buttons start in opposite states, so one press must leave First active and Second
    // inactive. Second binds no event of its own, which ends the chain there. Neither has "Cap" or
    // "Rim" children, so a hit also has to work without parts to paint.
    WriteContent("scenes/Chain.json", R"({"objects": [
      {"name": "First", "components": [
         {"type": "ParticleSystem", "PlayOnAwake": false},
         {"type": "TargetButtonBehaviour", "effect": ".", "OnHited": [{"target": "Second", "method": "Action"}]}]},
      {"name": "Second", "components": [
         {"type": "ParticleSystem", "PlayOnAwake": false},
         {"type": "TargetButtonBehaviour", "effect": ".", "isActive": true, "isEmptyButton": true}]}]})");
    const Engine::Scene& scene = library.LoadScene("scenes/Chain.json");
    Frames(1);
    TargetButtonBehaviour& first = *scene.Roots().at(0)->GetComponent<TargetButtonBehaviour>();
    TargetButtonBehaviour& second = *scene.Roots().at(1)->GetComponent<TargetButtonBehaviour>();
    ASSERT_TRUE(second.isEmptyButton);

    first.Action();

    EXPECT_TRUE(first.isActive);
    EXPECT_FALSE(second.isActive);
}

}  // namespace
