#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A world's locals: per-world state of code that has no object of its own, such as an event any
// component of the world may raise.
namespace {

using Signal = Engine::Event<int>;

// Notes its own construction and destruction in the journal of the test that set it.
struct Journalled {
    static inline std::vector<std::string>* journal = nullptr;
    Journalled() { journal->push_back("local made"); }
    ~Journalled() { journal->push_back("local freed"); }
};

// Hears its world's signal while enabled, as a camera controller hears its world's shakes.
class Listener : public Engine::Behaviour {
public:
    std::vector<int> Heard;
    std::vector<std::string>* Journal = nullptr;

protected:
    void OnEnable() override { GetWorld().Local<Signal>().Subscribe<&Listener::Hear>(this); }
    void OnDisable() override {
        GetWorld().Local<Signal>().Unsubscribe<&Listener::Hear>(this);
        if (Journal)
            Journal->push_back("listener left, " + std::to_string(GetWorld().Local<Signal>().Count()) + " left");
    }
    void OnDestroy() override {
        if (!Journal) return;
        Journal->push_back("listener destroyed");
        GetWorld().Local<Journalled>();
    }

private:
    void Hear(int value) { Heard.push_back(value); }
};

TEST(WorldLocalTest, EachWorldHasItsOwnAndOneWorldAlwaysGetsTheSame) {
    Testing::TestWorld first(Testing::TestWorld::Systems::None);
    Testing::TestWorld second(Testing::TestWorld::Systems::None);
    Signal& firstSignal = first.World().Local<Signal>();
    EXPECT_EQ(&first.World().Local<Signal>(), &firstSignal);
    EXPECT_NE(&second.World().Local<Signal>(), &firstSignal);
    EXPECT_NE(static_cast<void*>(&first.World().Local<Engine::Event<float>>()), static_cast<void*>(&firstSignal))
        << "each type has a local of its own";

    Listener& inFirst = *first.World().CreateObject("First")->AddComponent<Listener>().Get();
    Listener& inSecond = *second.World().CreateObject("Second")->AddComponent<Listener>().Get();
    first.World().Local<Signal>().Raise(1);
    second.World().Local<Signal>().Raise(2);
    EXPECT_EQ(inFirst.Heard, std::vector<int>{1});
    EXPECT_EQ(inSecond.Heard, std::vector<int>{2});
}

TEST(WorldLocalTest, OutlivesTheHooksOfTheWorldsTeardown) {
    std::vector<std::string> journal;
    Journalled::journal = &journal;
    {
        auto test = std::make_unique<Testing::TestWorld>(Testing::TestWorld::Systems::None);
        test->World().Local<Journalled>();
        test->World().CreateObject("Listener")->AddComponent<Listener>()->Journal = &journal;
        test.reset();
    }
    Journalled::journal = nullptr;
    // The listener leaves the signal and reads a local made before as the world goes; the local
    // goes only after every hook of the teardown has run.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"local made", "listener left, 0 left", "listener destroyed", "local freed"}));
}

}  // namespace
