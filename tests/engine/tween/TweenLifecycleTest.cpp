/*
 * Follows tweens from start to end: the order in which completions run, what callbacks may do to
 * their own and other tweens, the two clocks, delays, restarts, kills, and targets that go away.
 * Times are multiples of the fixture's 0.125-second frame, so the tests can say in which frame a
 * tween ends and compare most values exactly. Many tests use Mover, which adds a name to the
 * completed list when its tween finishes, and then check that list.
 */
#include "TweenFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using Engine::Tween;
using Engine::TweenClock;
using Engine::Vector3;

namespace {

class Meter : public Engine::Behaviour {
public:
    float Level = 0;
};

class TweenLifecycleTest : public Testing::TweenFixture {
protected:
    // A linear one-unit move along x of a new object; the log records its completion.
    Tween Mover(const char* name, float duration) {
        auto object = test.World().CreateObject(name);
        // A later OnComplete on the returned tween replaces this callback, so tests that set their
        // own no longer get the name recorded.
        return tweens.LocalMove(object->GetTransform(), {1, 0, 0}, duration)
            .SetEase(Engine::Ease::Linear)
            .OnComplete([this, name] { completed.push_back(name); });
    }
    std::vector<std::string> completed;
};

TEST_F(TweenLifecycleTest, CompletionsRunByTimeThenByCreationOrder) {
    Mover("a", 0.5f);
    Mover("b", 0.25f);
    Mover("c", 0.5f);
    Mover("d", 0.0f);  // a zero length completes at the first step
    Frames(1);
    EXPECT_EQ(completed, (std::vector<std::string>{"d"}));
    // This reaches 0.5 seconds. b ended two frames earlier; a and c are due in the same step,
    // where a goes first because it was created first.
    Frames(3);
    EXPECT_EQ(completed, (std::vector<std::string>{"d", "b", "a", "c"}));
}

TEST_F(TweenLifecycleTest, ATweenStartedByACallbackFirstAdvancesInTheNextStep) {
    Child().SetLocalPosition({0, 0, 0});
    Tween chained;
    Mover("first", 0.25f).OnComplete([&] {
        chained = tweens.LocalMove(Child(), {8, 0, 0}, 1.0f).SetEase(Engine::Ease::Linear);
    });
    // The second frame completes the first tween and starts the chained one, which must not use up
    // any of that same frame.
    Frames(2);
    ASSERT_TRUE(chained.IsActive());
    EXPECT_EQ(Child().LocalPosition(), Vector3(0, 0, 0));
    // One frame is an eighth of the one-second move, so x = 8 * 0.125 = 1.
    Frames(1);
    EXPECT_EQ(Child().LocalPosition(), Vector3(1, 0, 0));
}

TEST_F(TweenLifecycleTest, ACallbackCanKillATweenThatWouldCompleteLaterInTheSameStep) {
    Child().SetLocalPosition({0, 0, 0});
    Tween later;
    // The callback holds a reference to the variable, not a copy of the handle, so it sees the
    // tween assigned to it below. This tween must also be created first, since tweens due at the
    // same time complete in creation order.
    Tween earlier = Mover("earlier", 0.25f).OnComplete([&] { later.Kill(); });
    later = tweens.LocalMove(Child(), {8, 0, 0}, 0.25f).SetEase(Engine::Ease::Linear).OnComplete([this] {
        completed.push_back("later");
    });
    Frames(2);
    EXPECT_FALSE(earlier.IsActive());
    EXPECT_FALSE(later.IsActive());
    EXPECT_TRUE(completed.empty());
    // The first frame took it half-way, to 8 * 0.125 / 0.25 = 4; the second would have written 8.
    EXPECT_EQ(Child().LocalPosition(), Vector3(4, 0, 0));  // its last write never happened
}

TEST_F(TweenLifecycleTest, AKeptTweenCanRestartOrKillItselfFromItsCallback) {
    int laps = 0;
    // Without this the tween would be freed on completion and there would be nothing to restart.
    Tween looping = Mover("loop", 0.25f).SetAutoKill(false);
    looping.OnComplete([&] {
        if (++laps < 3) looping.Restart();
    });
    // Three laps of two frames need about six frames; the rest show that no fourth lap starts.
    Frames(10);
    EXPECT_EQ(laps, 3);
    EXPECT_TRUE(looping.IsComplete());

    Tween once = Mover("once", 0.25f).SetAutoKill(false);
    once.OnComplete([&] { once.Kill(); });
    Frames(2);
    EXPECT_FALSE(once.IsActive());
}

TEST_F(TweenLifecycleTest, TimeScaleZeroStopsGameTimeButNotRealTime) {
    bool gameCall = false, realCall = false;
    auto game = test.World().CreateObject("Game");
    auto real = test.World().CreateObject("Real");
    tweens.LocalMove(game->GetTransform(), {1, 0, 0}, 1.0f).SetEase(Engine::Ease::Linear);
    tweens.LocalMove(real->GetTransform(), {1, 0, 0}, 1.0f).SetEase(Engine::Ease::Linear).SetClock(TweenClock::Real);
    tweens.DelayedCall(0.5f, TweenClock::Game, [&] { gameCall = true; });
    tweens.DelayedCall(0.5f, TweenClock::Real, [&] { realCall = true; });
    test.World().Time().SetTimeScale(0);
    // Four frames are 0.5 seconds of real time, which is half of the one-second move and exactly
    // when the real-time call is due.
    Frames(4);
    EXPECT_EQ(game->GetTransform().LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(real->GetTransform().LocalPosition(), Vector3(0.5f, 0, 0));
    EXPECT_FALSE(gameCall);
    EXPECT_TRUE(realCall);
    test.World().Time().SetTimeScale(2);
    // At scale 2 these two frames add 2 * 2 * 0.125 = 0.5 seconds of game time, so the game-time
    // tween and call now get as far as the real-time ones did.
    Frames(2);
    EXPECT_EQ(game->GetTransform().LocalPosition(), Vector3(0.5f, 0, 0));
    EXPECT_TRUE(gameCall);
}

TEST_F(TweenLifecycleTest, DelayedCallsRunOnceWhenTheirTimeIsUpUnlessStopped) {
    int fired = 0, killed = 0, ofDestroyed = 0;
    tweens.DelayedCall(0.5f, TweenClock::Real, [&] { ++fired; });
    tweens.DelayedCall(0.5f, TweenClock::Real, [&] { ++killed; }).Kill();
    auto owner = test.World().CreateObject("Owner");
    // Passing an object ties the call to it: once the object is destroyed the call is dropped,
    // just as a tween on it would be.
    tweens.DelayedCall(*owner, 0.5f, TweenClock::Real, [&] { ++ofDestroyed; });
    test.World().Destroy(owner);
    // Three frames are 0.375 seconds, still short of the 0.5-second delay; the fourth reaches it.
    Frames(3);
    EXPECT_EQ(fired, 0);
    Frames(1);
    EXPECT_EQ(fired, 1);
    Frames(8);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(killed, 0);
    EXPECT_EQ(ofDestroyed, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenLifecycleTest, AKeptTweenTakesANewStartEndAndLengthAndPlaysAgain) {
    int shown = 10, completions = 0;
    Tween count = tweens.To([&shown] { return shown; }, [&shown](int v) { shown = v; }, 20, 0.25f)
                      .SetAutoKill(false)
                      .OnComplete([&] { ++completions; });
    Frames(3);
    EXPECT_EQ(shown, 20);
    EXPECT_TRUE(count.IsComplete());

    count.ChangeStartValue(20).ChangeEndValue(4).SetDuration(0.5f).SetEase(Engine::Ease::Linear).Restart();
    // Half of the new 0.5 seconds from 20 to 4 gives 12.
    Frames(2);
    EXPECT_EQ(shown, 12);
    // Restarting mid-way begins again from the start value.
    count.Restart();
    // A quarter of the way from 20 to 4 gives 16. Going on from 12 would have given a different
    // number.
    Frames(1);
    EXPECT_EQ(shown, 16);
    Frames(3);
    EXPECT_EQ(shown, 4);
    // One completion from the first run and one from the last; the run cut short by Restart
    // doesn't count.
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(test.LogLines().Contains(Engine::LogLevel::Error, ""));
}

// A restarted tween waits out its delay again and then plays its run over, frame for frame.
TEST_F(TweenLifecycleTest, ARestartedTweenWaitsOutItsDelayAgain) {
    float shown = 0;
    Tween fill = tweens.To([&shown] { return shown; }, [&shown](float v) { shown = v; }, 8.0f, 0.5f)
                     .SetDelay(0.25f)
                     .SetEase(Engine::Ease::Linear)
                     .SetAutoKill(false);
    // Steps one frame at a time until the tween stops playing and records what each frame showed.
    // The cap of 20 frames ends the loop even if the tween never completes.
    auto run = [&] {
        std::vector<std::pair<float, float>> elapsedAndShown;
        while (fill.IsPlaying() && elapsedAndShown.size() < 20) {
            Frames(1);
            elapsedAndShown.emplace_back(fill.Elapsed(), shown);
        }
        return elapsedAndShown;
    };
    const auto first = run();
    ASSERT_TRUE(fill.IsComplete());
    ASSERT_GE(first.size(), 2u);
    ASSERT_EQ(first[0].first, 0.0f) << "the first frame is inside the delay";

    fill.Restart();
    EXPECT_TRUE(fill.IsPlaying());
    Frames(1);
    EXPECT_EQ(fill.Elapsed(), 0.0f) << "still waiting out the delay";
    EXPECT_EQ(shown, 8.0f) << "the target is left alone until the tween begins";
    // The first frame of the delay is left out of this run because it can't match: shown was 0
    // there in the first run and is 8 now. The later frames are compared shifted by one. They
    // agree only if the restarted tween begins from its original start of 0 and doesn't read the
    // current 8.
    const auto second = run();
    ASSERT_EQ(second.size() + 1, first.size());
    for (std::size_t frame = 1; frame < first.size(); ++frame)
        EXPECT_EQ(second[frame - 1], first[frame]) << "frame " << frame;
}

TEST_F(TweenLifecycleTest, AKilledTweenStopsWhereItIsAndItsHandleStaysDeadAfterReuse) {
    Child().SetLocalPosition({0, 0, 0});
    Tween killed = tweens.LocalMove(Child(), {8, 0, 0}, 1.0f).SetEase(Engine::Ease::Linear).OnComplete([this] {
        completed.push_back("killed");
    });
    Frames(2);
    killed.Kill();
    EXPECT_FALSE(killed.IsActive());
    // These frames would have been more than enough to finish the one-second move, yet the
    // position stays at the quarter reached before the kill.
    Frames(8);
    EXPECT_EQ(Child().LocalPosition(), Vector3(2, 0, 0));
    EXPECT_TRUE(completed.empty());

    Tween reuser = Mover("reuser", 1.0f);  // takes the freed record
    // None of these calls through the old handle may reach the tween that now uses the same
    // record.
    killed.Kill();
    killed.Restart();
    killed.ChangeEndValue(Vector3(5, 5, 5));
    EXPECT_TRUE(reuser.IsActive());
    EXPECT_FALSE(killed.IsActive());
    Frames(8);
    EXPECT_EQ(completed, (std::vector<std::string>{"reuser"}));
}

TEST_F(TweenLifecycleTest, KillAllStopsTheTweensOfOneTargetOnly) {
    auto other = test.World().CreateObject("Other");
    tweens.LocalMove(Child(), {1, 0, 0}, 1.0f);
    tweens.Scale(Child(), {2, 2, 2}, 1.0f);
    Tween kept = tweens.LocalMove(other->GetTransform(), {1, 0, 0}, 1.0f);
    // Returns how many tweens it stopped, here the move and the scale, so a second call finds
    // none.
    EXPECT_EQ(tweens.KillAll(Child()), 2u);
    EXPECT_EQ(tweens.KillAll(Child()), 0u);
    EXPECT_TRUE(kept.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

// Run under the address sanitizer, these show that a dead target is never touched.
TEST_F(TweenLifecycleTest, ATweenWhoseTargetIsDestroyedStopsSilently) {
    auto doomed = test.World().CreateObject("Doomed");
    auto meter = doomed->AddComponent<Meter>();
    Tween move =
        tweens.Move(doomed->GetTransform(), {5, 5, 5}, 1.0f).OnComplete([this] { completed.push_back("move"); });
    Tween level = tweens.To(*meter, meter->Level, 1.0f, 1.0f).OnComplete([this] { completed.push_back("level"); });
    auto gauge = child->AddComponent<Meter>();
    Tween ofComponent = tweens.To(*gauge, gauge->Level, 1.0f, 1.0f);
    Frames(2);
    // Covers both ways a target can go: with its whole object, which takes the transform and the
    // meter along, and as a single component.
    test.World().Destroy(doomed);
    test.World().Destroy(*gauge);  // the component alone; its object lives on
    Frames(1);                     // freed at the end of this frame
    Frames(10);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(level.IsActive());
    EXPECT_FALSE(ofComponent.IsActive());
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    // Losing a target is an ordinary end for a tween, so nothing at all is logged.
    EXPECT_TRUE(test.LogLines().Entries.empty());
}

TEST_F(TweenLifecycleTest, ATargetDestroyedByAnEarlierTweenOfTheSameStepIsNotTouched) {
    // Made before the new scene becomes active, so the unload leaves its object alone, and before
    // the door's tween, so its completion runs first in the step they share.
    Tween unloader = Mover("unloader", 0.25f);
    Engine::Scene& level = test.World().CreateScene("Level");
    test.World().SetActiveScene(level);
    auto door = test.World().CreateObject("Door");
    unloader.OnComplete([&] {
        completed.push_back("unloader");
        test.World().UnloadScene(level);
    });
    tweens.Scale(door->GetTransform(), {2, 2, 2}, 0.25f).OnComplete([this] { completed.push_back("door"); });
    Frames(4);
    EXPECT_EQ(completed, (std::vector<std::string>{"unloader"}));
}

TEST_F(TweenLifecycleTest, AFailingSetterIsLoggedWithItsTargetAndStopsOnlyItsTween) {
    auto meter = child->AddComponent<Meter>();
    // The getter works and the setter throws on every write, so the tween begins normally and
    // fails at its first write.
    Tween failing = tweens.To(
        *meter, [] { return 0.0f; }, [](float) { throw std::runtime_error("gauge jammed"); }, 1.0f, 1.0f);
    // Created after the failing tween; its completion shows that the exception ends neither the
    // step nor later tweens.
    Tween healthy = Mover("healthy", 0.5f);
    Frames(4);
    EXPECT_TRUE(LoggedError("gauge jammed"));
    EXPECT_TRUE(LoggedError("Parent/Child"));
    EXPECT_FALSE(failing.IsActive());
    EXPECT_EQ(completed, (std::vector<std::string>{"healthy"}));
}

TEST_F(TweenLifecycleTest, TheServiceIsInstalledOncePerWorldAndMissingOneIsNamed) {
    EXPECT_EQ(&Engine::TweenService::Install(test.World()), &tweens);
    EXPECT_EQ(&Engine::TweenService::Of(test.World()), &tweens);
    Testing::TestWorld bare(Testing::TestWorld::Systems::None);
    try {
        Engine::TweenService::Of(bare.World());
        FAIL() << "a world without a tween service has none to give";
    } catch (const std::logic_error& error) {
        // The message must name the call that was left out, so that whoever forgot it can see what
        // to add.
        EXPECT_NE(std::string(error.what()).find("TweenService::Install"), std::string::npos);
    }
}

}  // namespace
