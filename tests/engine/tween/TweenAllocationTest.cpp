/*
 * Checks that stepping tweens allocates no memory, and that starting and finishing them allocates
 * none once the pool is warm. Both tests run some frames uncounted first, so one-time work stays
 * out of the measurement, then run more inside AllocationCounter::During and expect zero.
 */
#include "TweenFixture.h"
#include "engine/core/Component.h"
#include "support/AllocationCounter.h"

#include <vector>

using Engine::Quaternion;
using Engine::TweenClock;
using Engine::Vector3;

namespace {

class Counter : public Engine::Component {
public:
    float Value = 0;
    int Whole = 0;
};

class TweenAllocationTest : public Testing::TweenFixture {};

TEST_F(TweenAllocationTest, StepsOfAHundredRunningTweensAllocateNothing) {
    int completions = 0;
    std::vector<Engine::Ref<Engine::SceneObject>> objects;
    for (int i = 0; i < 100; ++i) {
        auto object = test.World().CreateObject("Tweened");
        auto counter = object->AddComponent<Counter>();
        Engine::Transform& t = object->GetTransform();
        // Lengths run from 10 to 109 seconds, far beyond the two seconds or so simulated, so no
        // tween ends during the count.
        const float length = 10.0f + static_cast<float>(i);
        switch (i % 7) {
            case 0: tweens.Move(t, {1, 2, 3}, length); break;
            case 1: tweens.LocalRotate(t, Quaternion::Euler(0, 90, 0), length).SetEase(Engine::Ease::InOutSine); break;
            case 2: tweens.Scale(t, {2, 2, 2}, length).SetClock(TweenClock::Real); break;
            case 3: tweens.PunchScale(t, {0.1f, 0.1f, 0.1f}, length, 6, 1.0f); break;
            case 4: tweens.To(*counter, counter->Value, 5.0f, length); break;
            case 5: {
                Counter* c = counter.Get();
                tweens.To(
                    *c, [c] { return c->Whole; }, [c](int v) { c->Whole = v; }, 500, length);
                break;
            }
            case 6: tweens.DelayedCall(*object, length, TweenClock::Real, [&completions] { ++completions; }); break;
        }
        objects.push_back(object);
    }
    Frames(2, 1.0f / 60.0f);

    EXPECT_EQ(Testing::AllocationCounter::During([&] { Frames(120, 1.0f / 60.0f); }), 0);
    EXPECT_EQ(tweens.ActiveCount(), 100u);
    // Object 0 has the Move tween; its changed position shows that the counted frames really did
    // step tweens.
    EXPECT_NE(objects[0]->GetTransform().Position(), Vector3(0, 0, 0));
}

TEST_F(TweenAllocationTest, StartingAndFinishingTweensInAWarmPoolAllocatesNothing) {
    // A runner starts a short tween every frame, each with its own completion callback.
    int completions = 0;
    auto churn = [&] {
        Engine::TweenService::Of(test.World()).LocalMove(Child(), {0, 0, 0}, 0.1f).OnComplete([&completions] {
            ++completions;
        });
        test.World().Step(1.0f / 60.0f);
    };
    // A tween of 0.1 seconds lasts about six frames, so 30 rounds already include many finished
    // tweens whose records can be reused.
    for (int i = 0; i < 30; ++i) churn();

    EXPECT_EQ(Testing::AllocationCounter::During([&] {
                  for (int i = 0; i < 240; ++i) churn();
              }),
              0);
    // 270 tweens are started in all and about six still run at the end, so some 264 have
    // completed.
    EXPECT_GT(completions, 240);
}

}  // namespace
