/*
 * Runs engine code under an allocation counter and requires no allocations, or a bounded number
 * for copying a template. Each test first goes once through what it measures, so that tables,
 * pools and buffers have reached their size, and then repeats it inside AllocationCounter::During.
 * The measured lambdas contain no test macros; results are kept in variables and checked
 * afterwards. Several tests also check the outcome of the work, so that a count of zero cannot
 * come from code that did nothing.
 */
#include "support/AllocationCounter.h"
#include "support/MallocCounter.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/Behaviour.h"
#include "engine/core/BindableEvent.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <stdlib.h>

#include <nlohmann/json.hpp>

namespace {

// Raises its event from Update with a running number, so a frame adds that number to seen once for
// each subscription of Observe.
class Ticker : public Engine::Behaviour {
public:
    Engine::Event<int> OnTick;
    void Update() override { OnTick.Raise(++ticks); }
    void Observe(int value) { seen += value; }
    int ticks = 0;
    long seen = 0;
};

// Never ends, so it is still waiting during the measurement. The 65 frames of 0.03 come to 1.95,
// far short of the 100 it waits for first.
Engine::Routine Waiting() {
    for (;;) {
        co_await Engine::Wait::GameSeconds(100);
        co_await Engine::Wait::NextFrame();
    }
}

// Passes numbers on through content-bound calls.
class Relay : public Engine::Behaviour {
public:
    Engine::BindableEvent<int> OnRelay;
    long received = 0;
    int pings = 0;
    void Take(int value) { received += value; }
    void Ping() { ++pings; }
    // The name given here is the key under which the calls stand in the JSON.
    void Reflect(Engine::FieldVisitor& v) override { v.Field("OnRelay", OnRelay); }
};
// Content finds the type and its two methods by these names, so the JSON further down depends on
// them.
ENGINE_REGISTER_TYPE(Relay);
ENGINE_REGISTER_METHOD(Relay, Take);
ENGINE_REGISTER_METHOD(Relay, Ping);

// A plain configured component for the copies below; nothing in it lives on the heap.
class Plate : public Engine::Component {
public:
    int Weight = 1;
    // Each piece points at the template's root, which gives the copy references to redirect as
    // well.
    Engine::Ref<Engine::SceneObject> Neighbour;
    void Reflect(Engine::FieldVisitor& v) override {
        v.Field("Weight", Weight);
        v.Field("Neighbour", Neighbour);
    }
};
ENGINE_REGISTER_TYPE(Plate);

TEST(AllocationTest, IdleFramesAndEventRaisesAllocateNothing) {
    Testing::TestWorld test;
    std::vector<Engine::Ref<Ticker>> tickers;
    for (int i = 0; i < 50; ++i) {
        auto ticker = test.World().CreateObject("Ticker")->AddComponent<Ticker>();
        // Subscribing the same method twice keeps both subscriptions, so each raise adds its value
        // twice.
        ticker->OnTick.Subscribe<&Ticker::Observe>(ticker.Get());
        ticker->OnTick.Subscribe<&Ticker::Observe>(ticker.Get());
        ticker->StartRoutine(Waiting());
        tickers.push_back(ticker);
    }
    test.World().Settings().SetInt("Level", 3);  // a dirty store waits for its timer
    test.Frames(5, 0.03f);                       // first-frame hooks and fixed steps have run

    EXPECT_EQ(Testing::AllocationCounter::During([&] { test.Frames(60, 0.03f); }), 0);
    EXPECT_EQ(Testing::AllocationCounter::During([&] { tickers[0]->OnTick.Raise(1); }), 0);
    // The 5 first frames and the 60 measured ones give ticks 1 to 65, which add up to 2145. Two
    // subscriptions make that 4290, and the single Raise(1) adds 2 more.
    EXPECT_EQ(tickers[0]->seen, 2 * (65 * 66 / 2) + 2);
}

// Components look their world's singletons and locals up every frame.
TEST(AllocationTest, LookingUpAKnownSingletonOrWorldLocalAllocatesNothing) {
    Testing::TestWorld test;
    // The address is the key and the value is irrelevant. Being static, it keeps the same address
    // throughout.
    static const char singletonKey = 0;
    // These first lookups may create their entries; only the repeated ones are counted.
    test.World().Singleton(&singletonKey);
    test.World().Local<Engine::Event<int>>();
    EXPECT_EQ(Testing::AllocationCounter::During([&] {
                  for (int i = 0; i < 100; ++i) {
                      test.World().Singleton(&singletonKey).HasHolder = true;
                      test.World().Local<Engine::Event<int>>();
                  }
              }),
              0);
}

TEST(AllocationTest, RaisingAnEventWhoseCallsContentFilledAllocatesNothing) {
    Testing::TemporaryFolder folder;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the scene is loaded.
    std::ofstream(folder.Path() / "relay.json") << R"({"objects": [
        {"name": "Sender", "components": [{"type": "Relay", "OnRelay": [
            {"target": "Receiver", "method": "Take"}, {"target": "Receiver", "method": "Ping"},
            {"target": "Sender", "method": "Take"}]}]},
        {"name": "Receiver", "components": [{"type": "Relay"}]}]})";
    Testing::TestWorld test;
    Engine::ContentLibrary content(test.World(), folder.Path());
    Engine::Scene& scene = content.LoadScene("relay.json");
    const Engine::Ref<Relay> sender = scene.Roots().at(0)->GetComponent<Relay>();
    const Engine::Ref<Relay> receiver = scene.Roots().at(1)->GetComponent<Relay>();
    // Lets work that happens only on a first raise take place before counting. Its 1 is part of
    // the totals below: 1 + 100 * 2 = 201, and 101 pings.
    sender->OnRelay.Raise(1);

    EXPECT_EQ(Testing::AllocationCounter::During([&] {
                  for (int i = 0; i < 100; ++i) sender->OnRelay.Raise(2);
              }),
              0);
    EXPECT_EQ(receiver->received, 201);
    EXPECT_EQ(receiver->pings, 101);
    // One of the sender's calls targets the sender itself, so it receives the same sum as the
    // receiver.
    EXPECT_EQ(sender->received, 201);
}

// Each copied object takes its own block, its transform's, its component list's and
// one per component; the cloner's own tables and the objects' liveness blocks are reused.
TEST(AllocationTest, CopyingATemplateAllocatesAFewBlocksPerObject) {
    Testing::TestWorld test;
    const Engine::Ref<Engine::SceneObject> root = test.World().CreateTemplate("Row");
    root->AddComponent<Plate>();
    constexpr int PIECES = 99;
    for (int i = 0; i < PIECES; ++i)
        test.World().CreateObject("Piece", &root->GetTransform())->AddComponent<Plate>()->Neighbour = root;
    auto copyAndDestroy = [&] {
        // The destruction and the frame after it lie inside the measured part too, so their
        // allocations count towards the limit.
        test.World().Destroy(test.World().Instantiate(*root.Get()));
        test.Frames(1);
    };
    copyAndDestroy();  // tables and pools reach their size

    const long perCopy = Testing::AllocationCounter::During(copyAndDestroy);
    // With one component per object the list above comes to 4 blocks, or 400 for the 100 objects.
    // The limit of 500 leaves room for one more each.
    EXPECT_LE(perCopy, 5 * (PIECES + 1)) << perCopy << " allocations for " << PIECES + 1 << " objects";
}

// The score and level are stored as a level is won; writing them must not allocate in that frame.
TEST(AllocationTest, SavingNewValuesOfHeldKeysAllocatesNothing) {
    // mkdtemp overwrites the six X in place, so it needs a writable string, and the folder's path
    // can be taken from it only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "settings-allocation-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    {
        // The inner scope ends the settings before the file is read back and the folder removed.
        // The log is declared first because the settings use it and must be destroyed before it.
        Engine::Log log;
        log.SetDefaultSinkEnabled(false);
        Engine::StoredSettings settings(log, folder);
        settings.SetInt("Level", 9);
        settings.SetInt("Score", 990);
        settings.SetFloat("Volume", 0.5f);
        settings.SetString("Skin 0", "Forest \"dark\"");
        // The first save has all four keys in place, so the measured part only changes values that
        // are already held.
        ASSERT_TRUE(settings.Save());

        const long cBefore = MallocCounter::Count();
        bool saved = false;
        const long cpp = Testing::AllocationCounter::During([&] {
            settings.SetInt("Level", 10);  // a digit more
            settings.SetInt("Score", 1000);
            settings.SetFloat("Volume", 0.1f);
            settings.SetString("Skin 0", "Ocean \xc3\xa9");
            saved = settings.Save();
        });
        // The malloc count is taken to include what operator new asked for, so that share is
        // subtracted to leave the direct C allocations.
        const long c = MallocCounter::Count() - cBefore - cpp;
        ASSERT_TRUE(saved);
        EXPECT_EQ(cpp, 0);
        // Where malloc cannot be counted, only the C++ side is checked.
        if (MallocCounter::Available()) EXPECT_EQ(c, 0) << "C allocations";
    }
    std::ifstream in(folder / "settings.json", std::ios::binary);
    const auto saved = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_EQ(saved.at("ints").at("Level"), 10);
    EXPECT_EQ(saved.at("ints").at("Score"), 1000);
    // Read back as float, because 0.1 as a double differs from 0.1f and would not compare equal.
    EXPECT_EQ(saved.at("floats").at("Volume").get<float>(), 0.1f);
    EXPECT_EQ(saved.at("strings").at("Skin 0"), "Ocean \xc3\xa9");
    std::filesystem::remove_all(folder);
}

}  // namespace
