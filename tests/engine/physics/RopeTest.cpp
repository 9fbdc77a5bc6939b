/*
 * Checks a rope of linked segments that holds a rigid body: how it hangs, swings, is cut, follows
 * its anchor, is taken away and is loaded from content. Each RopeTest starts with one ball already
 * hanging from a hook, and Hang builds further sets elsewhere, whose removal must leave the first
 * alone. The tests step the world and then read the ball's position and the rope's points, which
 * run from the anchor to the chain's end. RopeContentTest does without that first set and takes
 * its rope from a template.
 */
#include "PhysicsFixture.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/LogLevel.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rope.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

namespace {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;
using Testing::PhysicsFixture;

constexpr float LENGTH = 3.0f;
const Vector3 HOOK{0, 10, 0};

// A ball of mass 2 on a rope of length 3 from a hook.
struct Hanging {
    Ref<SceneObject> Hook;
    Ref<SceneObject> Ball;
    Ref<Engine::RigidBody> Weight;
    Ref<Engine::Rope> Rope;
};

class RopeTest : public PhysicsFixture {
protected:
    RopeTest() {
        const Hanging main = Hang(HOOK);
        hook = main.Hook;
        ball = main.Ball;
        weight = main.Weight;
        rope = main.Rope;
    }

    // The ball starts exactly one rope length under the hook, so the rope begins taut: a hook at y
    // 10 puts the ball at y 7. The rope sits on the hook's object, which is its anchor until
    // SetAnchor names another. Six segments over a length of 3 make links of 0.5.
    Hanging Hang(const Vector3& at) {
        Hanging h;
        h.Hook = world().CreateObject("Hook");
        h.Hook->GetTransform().SetPosition(at);
        h.Ball = world().CreateObject("Ball");
        h.Ball->GetTransform().SetPosition(at - Vector3(0, LENGTH, 0));
        h.Ball->AddComponent<Engine::SphereCollider>()->SetRadius(0.4f);
        h.Weight = Body(*h.Ball);
        h.Weight->SetMass(2.0f);
        h.Rope = h.Hook->AddComponent<Engine::Rope>();
        h.Rope->SetBody(h.Weight);
        h.Rope->SetLength(LENGTH);
        h.Rope->SetSegments(6);
        return h;
    }

    // Measures to the constant, not to the hook object, so it tells the rope's stretch only while
    // the hook stands where it was made.
    float DistanceFromHook() const { return (ball->GetTransform().Position() - HOOK).Magnitude(); }

    Ref<SceneObject> hook;
    Ref<SceneObject> ball;
    Ref<Engine::RigidBody> weight;
    Ref<Engine::Rope> rope;
};

TEST_F(RopeTest, TheWeightHangsAtTheRopesLengthBelowTheAnchorAndStaysThere) {
    // Checked after each step and not just at the end, so a jolt or a passing stretch during the
    // two seconds fails too, with its frame.
    for (int frame = 0; frame < 120; ++frame) {
        Steps(1);
        ASSERT_NEAR(DistanceFromHook(), LENGTH, 0.1f) << "frame " << frame;
    }
    const Vector3 at = ball->GetTransform().Position();
    EXPECT_NEAR(at.x, 0.0f, 0.05f);
    EXPECT_NEAR(at.y, HOOK.y - LENGTH, 0.1f);
    EXPECT_NEAR(at.z, 0.0f, 0.05f);
    EXPECT_LT(weight->Velocity().Magnitude(), 0.1f) << "settled";
    EXPECT_TRUE(rope->IsAttached());

    const std::vector<Vector3> points = rope->Points();
    ASSERT_EQ(points.size(), 7u) << "the anchor and the end of each of the six links";
    EXPECT_EQ(points.front(), HOOK);
    // Each link must be 3 / 6 = 0.5 long, so one stretched link cannot hide behind a correct
    // total.
    for (std::size_t i = 1; i < points.size(); ++i)
        EXPECT_NEAR((points[i] - points[i - 1]).Magnitude(), LENGTH / 6, 0.02f) << "link " << i;
}

TEST_F(RopeTest, APushedWeightSwingsBackAndForthUnderTheAnchor) {
    // Half a second to settle, so that the swing comes from the push alone.
    Steps(30);
    weight->SetVelocity({4, 0, 0});
    float farthest = 0;
    bool crossedBack = false;
    for (int frame = 0; frame < 180; ++frame) {
        Steps(1);
        const Vector3 at = ball->GetTransform().Position();
        ASSERT_NEAR(DistanceFromHook(), LENGTH, 0.15f) << "the rope holds it on the circle, frame " << frame;
        farthest = std::max(farthest, at.x);
        // The way back counts only once the ball has been past x 0.5, so a small wobble around the
        // middle is not taken for a swing.
        if (farthest > 0.5f && at.x < -0.2f) crossedBack = true;
        if (farthest > 0.5f) EXPECT_GT(at.y, HOOK.y - LENGTH - 0.15f) << "rises as it swings out";
    }
    EXPECT_GT(farthest, 1.0f) << "the push swung it out";
    EXPECT_TRUE(crossedBack) << "gravity swings it back past the middle";
}

TEST_F(RopeTest, ACutWeightFallsFreely) {
    Steps(60);
    // Taken just before the cut, so the drop is measured from where the rope really held the ball.
    const float heldAt = ball->GetTransform().Position().y;
    rope->Cut();
    EXPECT_FALSE(rope->IsAttached());
    Steps(30);
    // Half a second of free fall under the project's gravity.
    const float gravity = -physics.Gravity().y;
    // The drop is g * t * t / 2 and the speed g * t, with t = 30 / 60 = 0.5, hence the 0.25. A
    // gravity of 10 would give a drop of 1.25 and a speed of 5. The tolerances leave room for
    // motion summed up step by step.
    EXPECT_NEAR(heldAt - ball->GetTransform().Position().y, 0.5f * gravity * 0.25f, 0.15f);
    EXPECT_NEAR(weight->Velocity().y, -gravity * 0.5f, 0.2f);
    EXPECT_EQ(rope->Points().size(), 7u) << "the chain is left dangling from the hook";
    // A further second lets the chain, now without its weight, come to rest.
    Steps(60);
    EXPECT_NEAR(rope->Points().back().y, HOOK.y - LENGTH, 0.1f) << "the cut chain hangs straight down";
}

TEST_F(RopeTest, ACutRopeStaysCutWhenItsObjectIsSwitchedOffAndOn) {
    Steps(60);
    rope->Cut();
    Steps(5);
    hook->SetActive(false);
    Steps(1);
    // Switching the object on again must not tie the weight back on: having been cut is a state
    // the rope has to keep.
    hook->SetActive(true);
    Steps(60);
    EXPECT_FALSE(rope->IsAttached());
    // A ball still held could not get below y 10 - 3 = 7, so passing y 4 shows that nothing pulls
    // on it.
    EXPECT_LT(ball->GetTransform().Position().y, HOOK.y - 2 * LENGTH) << "the weight went on falling";
    EXPECT_LT(weight->Velocity().y, -5.0f);
}

TEST_F(RopeTest, AWeightSwitchedToKinematicAndBackIsStillHeld) {
    Steps(30);
    weight->SetIsKinematic(true);
    // The target lies 2.5 from the hook, the root of 1.5 * 1.5 + 2 * 2, which is less than the
    // length of 3. The rope is therefore slack when the body is set free, and has to catch it
    // again at full length.
    weight->MovePosition(HOOK + Vector3(1.5f, -2.0f, 0));  // a tween bringing it back up
    Steps(30);
    weight->SetIsKinematic(false);
    Steps(180);
    EXPECT_NEAR(DistanceFromHook(), LENGTH, 0.15f) << "pinned again after every rebuild of the body";
    EXPECT_TRUE(rope->IsAttached());
}

// A weight placed level with the hook, its rope laid out sideways, swings down on the rope.
TEST_F(RopeTest, ARopeLaidSidewaysSwingsItsWeightDown) {
    const Hanging h = Hang({10, 10, 0});
    // Moved before the first step, so the chain has to be laid to where the weight is by then:
    // from x 10 to x 13, all at height 10.
    h.Ball->GetTransform().SetPosition({10 + LENGTH, 10, 0});
    // Two steps are too short for the chain to sag: under a gravity of 10 a free fall would drop
    // less than 0.01 in that time, well within the 0.05 allowed below.
    Steps(2);
    const std::vector<Vector3> laid = h.Rope->Points();
    ASSERT_EQ(laid.size(), 7u);
    for (std::size_t i = 1; i < laid.size(); ++i) {
        EXPECT_NEAR((laid[i] - laid[i - 1]).Magnitude(), LENGTH / 6, 0.02f) << "link " << i;
        EXPECT_NEAR(laid[i].y, 10.0f, 0.05f) << "link " << i;
    }
    float lowest = 10;
    for (int frame = 0; frame < 90; ++frame) {
        Steps(1);
        const Vector3 at = h.Ball->GetTransform().Position();
        // Only an upper bound, since the rope may go slack on the way down but must not stretch.
        ASSERT_LT((at - Vector3(10, 10, 0)).Magnitude(), LENGTH + 0.15f) << "frame " << frame;
        lowest = std::min(lowest, at.y);
    }
    EXPECT_LT(lowest, 10 - LENGTH + 0.2f) << "passed under the hook";
}

// The chain's end stays within a rope's length of wherever the anchor is now (closer while slack).
// Anchors glide over a second, as a tween would move them.
TEST_F(RopeTest, TheChainFollowsAMovedAnchorOrAnAnchorTransform) {
    auto beam = world().CreateObject("Beam");
    // Moves the anchor in 60 equal parts with a step after each, so a way of 2 units is about 0.03
    // a frame and the chain can keep up. Returns the target, which the caller compares with the
    // rope's own anchor position.
    const auto glide = [&](Engine::Transform& anchor, const Vector3& to) {
        const Vector3 from = anchor.Position();
        for (int frame = 1; frame <= 60; ++frame) {
            anchor.SetPosition(from + (to - from) * (frame / 60.0f));
            Steps(1);
        }
        return to;
    };
    // The order matters, as each case goes on from where the last one left the rope: the second
    // hangs it on the beam, and the third moves that beam.
    const std::pair<const char*, std::function<Vector3()>> cases[] = {
        {"rope's object moved", [&] { return glide(hook->GetTransform(), HOOK + Vector3(0, 0, 2)); }},
        {"anchor transform set",
         [&] {
             // Right above the weight, where its rope can be laid without pulling it in.
             beam->GetTransform().SetPosition(ball->GetTransform().Position() + Vector3(0, LENGTH, 0));
             rope->SetAnchor(&beam->GetTransform());
             return beam->GetTransform().Position();
         }},
        {"anchor transform moved", [&] { return glide(beam->GetTransform(), HOOK + Vector3(-2, 0, 0)); }},
    };
    Steps(30);
    for (const auto& [what, move] : cases) {
        SCOPED_TRACE(what);
        const Vector3 anchor = move();
        EXPECT_EQ(rope->AnchorPosition(), anchor);
        for (int frame = 0; frame < 90; ++frame) {
            Steps(1);
            const std::vector<Vector3> points = rope->Points();
            // The first point must equal the anchor exactly, while the chain's end gets a
            // tolerance, up to 3 * 1.08 = 3.24.
            ASSERT_EQ(points.front(), anchor);
            ASSERT_LT((points.back() - anchor).Magnitude(), LENGTH * 1.08f)
                << "stretched no more than 8%, frame " << frame;
        }
    }
    EXPECT_TRUE(rope->IsAttached());
}

// Each way a level's clean-up can take a rope or its weight away, mid-hang; asan watches the rest.
TEST_F(RopeTest, RemovingTheRopeOrTheWeightMidHangFreesTheChain) {
    Engine::World& w = world();
    struct Case {
        const char* What;
        std::function<void(const Hanging&)> Remove;
        bool WeightFalls;
    };
    // The flag is true where the rope goes and its weight stays, and false where the weight goes
    // and the rope is left holding nothing.
    const Case cases[] = {
        {"rope destroyed", [&](const Hanging& h) { w.Destroy(*h.Rope); }, true},
        {"rope's object destroyed", [&](const Hanging& h) { w.Destroy(h.Hook); }, true},
        {"rope's object deactivated", [&](const Hanging& h) { h.Hook->SetActive(false); }, true},
        {"weight destroyed", [&](const Hanging& h) { w.Destroy(*h.Weight); }, false},
        {"weight's object destroyed", [&](const Hanging& h) { w.Destroy(h.Ball); }, false},
    };
    // Each case hangs its own set 10 further along x. Ropes of length 3 cannot reach each other
    // over that distance, so what one case leaves behind does not disturb the next.
    float x = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const Hanging h = Hang({x, 10, 0});
        x += 10;
        Steps(30);
        const float heldAt = h.Ball->GetTransform().Position().y;
        c.Remove(h);
        Steps(30);
        // Each branch reads only what its cases leave alive: the ball where the rope was removed,
        // the rope where the weight was.
        if (c.WeightFalls) {
            EXPECT_LT(h.Ball->GetTransform().Position().y, heldAt - 0.5f) << "nothing holds it any more";
        } else {
            EXPECT_FALSE(h.Rope->IsAttached());
            EXPECT_EQ(h.Rope->Points().size(), 7u) << "the chain dangles on";
        }
    }
    Steps(30);
    EXPECT_NEAR(DistanceFromHook(), LENGTH, 0.1f) << "the other rope is untouched";
}

TEST_F(RopeTest, UnloadingTheSceneFreesRopeAndWeight) {
    Engine::Scene& start = world().ActiveScene();
    Engine::Scene& level = world().CreateScene("Level");
    // The level is active only while Hang runs, so that the new objects belong to it, and the
    // start scene takes over again before the level is unloaded.
    world().SetActiveScene(level);
    const Hanging h = Hang({10, 10, 0});
    world().SetActiveScene(start);
    Steps(30);
    world().UnloadScene(level);
    Steps(5);
    // A Ref tests false once what it points at is destroyed, so these show that the unload reached
    // both components.
    EXPECT_FALSE(h.Rope);
    EXPECT_FALSE(h.Weight);
    EXPECT_NEAR(DistanceFromHook(), LENGTH, 0.1f) << "the rope of the other scene still holds";
}

TEST_F(RopeTest, ValuesThatAreNotFiniteAreRefusedWithAnErrorNamingTheRope) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"length", [&] { rope->SetLength(nan); }},
        {"segment mass", [&] { rope->SetSegmentMass(-inf); }},
    };
    for (const auto& [what, set] : cases) {
        // Emptied before each call, so the single error counted belongs to this setter.
        test.LogLines().Clear();
        set();
        ASSERT_EQ(test.LogLines().Count(Engine::LogLevel::Error), 1u) << what;
        EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Error, "not finite")) << what;
        EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Error, "Hook")) << what;
    }
    // A refused value must leave the old one standing: the length given in Hang, and the segment
    // mass the rope began with, which Hang does not set.
    EXPECT_EQ(rope->Length(), LENGTH);
    EXPECT_EQ(rope->SegmentMass(), 0.1f);

    Steps(30);
    test.LogLines().Clear();
    // Here the bad value comes through the anchor's transform, which the rope follows as the world
    // steps, and not through a setter. It must not get into the chain, because the ball joined to
    // the chain would then lose its finite position too.
    hook->GetTransform().SetPosition({nan, 10, 0});
    Steps(10);
    EXPECT_EQ(test.LogLines().Count(Engine::LogLevel::Error), 1u) << "told once, not every step";
    EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Error, "anchor of"));
    EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Error, "Hook"));
    EXPECT_EQ(rope->Points().front(), HOOK) << "the chain keeps its last anchor";
    EXPECT_TRUE(std::isfinite(ball->GetTransform().Position().y));

    // Finite values out of range are not refused but moved to the nearest limit, as with 0
    // segments, which become 1.
    rope->SetSegments(0);
    EXPECT_EQ(rope->Segments(), 1);
    rope->SetSegments(1000);
    EXPECT_EQ(rope->Segments(), Engine::Rope::MAX_SEGMENTS);
    rope->SetLength(-1);
    EXPECT_EQ(rope->Length(), Engine::Rope::MIN_LENGTH);
}

class RopeContentTest : public PhysicsFixture {
protected:
    RopeContentTest() : library(world(), folder.Path()) {
        // The anchor and body are written as paths that begin with the template's own root name.
        // The beam stands 1 above the root and the log 1 below it, so they are 2 apart, just the
        // rope's length, and the rope starts taut.
        folder.Write("templates/Swing.json", R"({
          "name": "Swing", "transform": {"position": [0, 10, 0]},
          "components": [{"type": "Rope", "anchor": "Swing/Beam", "body": "Swing/Log", "length": 2,
                          "segments": 4, "segmentMass": 0.2}],
          "children": [
            {"name": "Beam", "transform": {"position": [0, 1, 0]}},
            {"name": "Log", "transform": {"position": [0, -1, 0]},
             "components": [{"type": "RigidBody", "mass": 3}, {"type": "SphereCollider", "radius": 0.3}]}
          ]})");
    }

    Testing::TemporaryFolder folder;
    Engine::ContentLibrary library;
};

TEST_F(RopeContentTest, ARopeLoadsFromContentAndACopyHoldsItsOwnWeight) {
    Ref<SceneObject> swing = library.LoadTemplate("templates/Swing.json");
    const Engine::Rope& loaded = *swing->GetComponent<Engine::Rope>().Get();
    EXPECT_EQ(loaded.Length(), 2.0f);
    EXPECT_EQ(loaded.Segments(), 4);
    EXPECT_EQ(loaded.SegmentMass(), 0.2f);
    EXPECT_TRUE(loaded.Anchor() == Ref<Engine::Transform>(swing->GetTransform().Find("Beam")));

    Ref<SceneObject> copy = world().Instantiate(*swing, Vector3(5, 10, 0), Engine::Quaternion::Identity());
    Ref<Engine::Rope> rope = copy->GetComponent<Engine::Rope>();
    SceneObject& log = copy->GetTransform().Find("Log")->GetSceneObject();
    // The copy's references must lead to its own children; if they still led to the template's,
    // the copied rope would hold the wrong log.
    EXPECT_TRUE(rope->Body() == log.GetComponent<Engine::RigidBody>()) << "points at the copy's own weight";
    EXPECT_TRUE(rope->Anchor() == Ref<Engine::Transform>(copy->GetTransform().Find("Beam")));
    EXPECT_EQ(rope->Segments(), 4);

    Steps(120);
    // The copy is placed at {5, 10, 0} and its beam is 1 above that.
    const Vector3 beam(5, 11, 0);
    EXPECT_NEAR((log.GetTransform().Position() - beam).Magnitude(), 2.0f, 0.1f) << "held 2 below the beam";
    EXPECT_NEAR(log.GetTransform().Position().x, 5.0f, 0.05f);
    EXPECT_EQ(rope->Points().size(), 5u);
}

}  // namespace
