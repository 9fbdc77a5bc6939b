/*
 * Checks what happens when a tween is given something it can't use: the request is refused, an
 * error naming the target is logged, and the target keeps its value. A table covers tweens refused
 * at creation. The other tests cover bad changes to a running tween, a bad start value found only
 * when the tween begins, and a target already destroyed in the current frame.
 */
#include "TweenFixture.h"
#include "engine/core/Component.h"

#include <cmath>
#include <functional>
#include <limits>

using Engine::Quaternion;
using Engine::Tween;
using Engine::Vector3;

namespace {

constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
constexpr float INFINITE = std::numeric_limits<float>::infinity();

class Dial : public Engine::Component {
public:
    float Angle = 0;
};

class TweenErrorTest : public Testing::TweenFixture {
protected:
    // Compares with the local values of a freshly created child. The parent's move to x = 100
    // doesn't matter here, as it only changes the child's world position.
    void ExpectTransformUntouched() {
        EXPECT_EQ(Child().LocalPosition(), Vector3(0, 0, 0));
        EXPECT_EQ(Child().LocalRotation(), Quaternion::Identity());
        EXPECT_EQ(Child().LocalScale(), Vector3(1, 1, 1));
    }
};

struct Refusal {
    const char* name;
    // Takes the fixture as an argument because the table exists before any test does; each row
    // then works on the running test's own world and child.
    std::function<Tween(TweenErrorTest&)> start;
    const char* logged;  // part of the error besides the object's path
};

const Refusal REFUSALS[] = {
    {"NaN end",
     [](TweenErrorTest& f) {
         return f.tweens.Move(f.Child(), {NOT_A_NUMBER, 0, 0}, 1.0f);
     },
     "position of 'Parent/Child (Transform)': end value (nan, 0, 0) is not finite"},
    {"infinite end",
     [](TweenErrorTest& f) {
         return f.tweens.LocalMove(f.Child(), {0, INFINITE, 0}, 1.0f);
     },
     "end value (0, inf, 0) is not finite"},
    {"NaN rotation",
     [](TweenErrorTest& f) {
         return f.tweens.LocalRotate(f.Child(), {NOT_A_NUMBER, 0, 0, 1}, 1.0f);
     },
     "local rotation of 'Parent/Child (Transform)': end value"},
    {"negative length",
     [](TweenErrorTest& f) {
         return f.tweens.Scale(f.Child(), {2, 2, 2}, -1.0f);
     },
     "length -1.000000 is not a finite number"},
    {"NaN length",
     [](TweenErrorTest& f) {
         return f.tweens.Scale(f.Child(), {2, 2, 2}, NOT_A_NUMBER);
     },
     "length nan is not a finite number"},
    {"NaN punch strength",
     [](TweenErrorTest& f) {
         return f.tweens.PunchScale(f.Child(), {NOT_A_NUMBER, 0, 0}, 1.0f, 3, 1.0f);
     },
     "strength (nan, 0, 0) is not finite"},
    {"negative vibrations",
     [](TweenErrorTest& f) {
         return f.tweens.PunchScale(f.Child(), {1, 1, 1}, 1.0f, -2, 1.0f);
     },
     "vibrations (-2) must be 0 or more"},
    {"NaN value of a component",
     [](TweenErrorTest& f) {
         auto dial = f.child->AddComponent<Dial>();
         return f.tweens.To(*dial, dial->Angle, NOT_A_NUMBER, 1.0f);
     },
     "value of 'Parent/Child (Dial)': end value nan is not finite"},
};

TEST_F(TweenErrorTest, ValuesThatAreNotFiniteAreRefusedNamingTheObject) {
    for (const Refusal& r : REFUSALS) {
        SCOPED_TRACE(r.name);
        // All rows share one world, so the log is emptied first; otherwise a message from an
        // earlier row could satisfy this one.
        test.LogLines().Entries.clear();
        Tween tween = r.start(*this);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_TRUE(LoggedError(r.logged))
            << (test.LogLines().Entries.empty() ? "nothing logged" : test.LogLines().Entries.back().Message);
        tween.SetEase(Engine::Ease::InQuad).Restart();  // operations on a refused tween do nothing
        // Ten frames are 1.25 seconds, longer than the one-second lengths in the table, so a tween
        // wrongly started would have written by now.
        Frames(10);
        ExpectTransformUntouched();
    }
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenErrorTest, BadChangesAreRefusedAndTheTweenGoesOnAsBefore) {
    Tween move = tweens.LocalMove(Child(), {4, 0, 0}, 0.5f);
    move.ChangeEndValue(Vector3(NOT_A_NUMBER, 0, 0));
    EXPECT_TRUE(LoggedError("local position of 'Parent/Child (Transform)': end value (nan, 0, 0) is not finite"));
    // The tween moves a Vector3 and 3 is an int, so this is refused for its type, not its value.
    move.ChangeStartValue(3);
    EXPECT_TRUE(LoggedError("holds a 3-vector; an integer was given as its start value"));
    move.SetDelay(-1);
    EXPECT_TRUE(LoggedError("delay -1.000000 is not a finite number"));
    move.SetDuration(INFINITE);
    EXPECT_TRUE(LoggedError("length inf is not a finite number"));
    // Four frames of 0.125 make exactly the original 0.5 seconds. Arriving at (4, 0, 0) now shows
    // that end, delay and length all kept their old values.
    Frames(4);
    EXPECT_EQ(Child().LocalPosition(), Vector3(4, 0, 0));
}

TEST_F(TweenErrorTest, AStartValueThatIsNotFiniteStopsTheTweenBeforeItWrites) {
    int writes = 0;
    auto dial = child->AddComponent<Dial>();
    // The getter is first called when the tween begins, so the NaN can't be noticed here and the
    // error comes from a later step. The setter counts its calls to show that none was made.
    tweens.To(
        *dial, [] { return NOT_A_NUMBER; }, [&writes](float) { ++writes; }, 1.0f, 1.0f);
    Frames(3);
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(LoggedError("value of 'Parent/Child (Dial)': start value nan is not finite"));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenErrorTest, ATweenOnAnObjectDestroyedEarlierInTheFrameIsRefused) {
    Engine::Scene& level = test.World().CreateScene("Level");
    // Latch has to be created in the new scene for the unload below to destroy it, while the child
    // and its parent stay in the first scene.
    test.World().SetActiveScene(level);
    auto latch = test.World().CreateObject("Latch");
    Tween refused;
    // With no delay the call runs inside a tween step, where the unloaded object is destroyed but
    // its memory is still there, so the reference to its transform can still be handed to Move.
    tweens.DelayedCall(0.0f, Engine::TweenClock::Game, [&] {
        Engine::Transform& latchTransform = latch->GetTransform();
        test.World().UnloadScene(level);  // destroyed now, freed at the end of the frame
        refused = tweens.Move(latchTransform, {1, 1, 1}, 1.0f);
    });
    Frames(2);
    EXPECT_FALSE(refused.IsActive());
    EXPECT_TRUE(LoggedError("position of 'Latch"));
    EXPECT_TRUE(LoggedError("the object has been destroyed"));
}

}  // namespace
