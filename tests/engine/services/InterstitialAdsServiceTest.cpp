/*
 * Exercises interstitial handles and their service from two sides: with a simulated backend that
 * finishes loads after a latency, and with a scripted one that reports only what a test queues.
 * LoadAd starts a load, and the ad stays Loading until the service collects the outcome, either as
 * the world runs a frame or when a test calls Input itself. Each load has its own id, which ties
 * an outcome to the load it belongs to. Both fixtures give the backend away to the service and
 * keep a raw pointer to look at it.
 */
#include "engine/services/InterstitialAdsService.h"

#include "engine/services/IInterstitialBackend.h"
#include "engine/services/backends/SimulatedInterstitialBackend.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::IInterstitialBackend;
using Engine::Interstitial;
using Engine::InterstitialAdsService;
using Engine::SimulatedInterstitialBackend;

// Builds a service that is not installed in the world, so frames don't reach it and the test must
// call Input itself. The backend is built on the world's clock, so the world is declared before
// the service and outlives it.
InterstitialAdsService MakeService(Testing::TestWorld& world, SimulatedInterstitialBackend::Options options) {
    return InterstitialAdsService(std::make_unique<SimulatedInterstitialBackend>(world.World().Time(), options));
}

// The service with the simulated backend, installed in a world as the app does.
class InterstitialAdsServiceTest : public ::testing::Test {
protected:
    // The world owns the service and the service owns the backend; the raw pointer is saved before
    // the move and is good for as long as the service keeps that backend.
    InterstitialAdsService& Install(SimulatedInterstitialBackend::Options options) {
        auto made = std::make_unique<SimulatedInterstitialBackend>(test.World().Time(), options);
        backend = made.get();
        test.World().AddSystem(std::make_unique<InterstitialAdsService>(std::move(made)));
        return *test.World().GetSystem<InterstitialAdsService>();
    }

    // Only starts the load: the outcome arrives in a later frame, so the returned handle still
    // reports Loading.
    Interstitial StartLoad(InterstitialAdsService& service, const char* adUnit = "unit") {
        Interstitial ad = service.CreateInterstitial(adUnit);
        ad.LoadAd(service.BuildDefaultRequest());
        return ad;
    }

    Testing::TestWorld test{Testing::TestWorld::Systems::None};  // installs its own service
    SimulatedInterstitialBackend* backend = nullptr;
};

TEST_F(InterstitialAdsServiceTest, LoadCompletesOnlyAfterItsLatencyInRealTime) {
    auto& service = Install({.LoadLatencySeconds = 0.5f});
    test.World().Time().SetTimeScale(0);  // game time stands still; real time does not
    Interstitial ad = StartLoad(service);
    EXPECT_EQ(ad.GetStatus(), Interstitial::Status::Loading);

    test.Frames(5, 0.09f);  // 0.45 s
    EXPECT_FALSE(ad.IsLoaded());
    test.Frames(1, 0.09f);  // 0.54 s
    EXPECT_TRUE(ad.IsLoaded());
}

TEST_F(InterstitialAdsServiceTest, ZeroLatencyIsStillAsynchronous) {
    auto& service = Install({.LoadLatencySeconds = 0});
    Interstitial ad = StartLoad(service);
    // Zero latency means due at the next collection, not finished inside LoadAd, so a caller sees
    // an unloaded ad first even here.
    EXPECT_FALSE(ad.IsLoaded());
    test.Frames(1);
    EXPECT_TRUE(ad.IsLoaded());
}

TEST_F(InterstitialAdsServiceTest, FailureRateDecidesTheOutcome) {
    struct Case {
        float Rate;
        Interstitial::Status Expected;
    };
    // The two ends of the range leave nothing to chance: at 0 each of the 20 loads must succeed
    // and at 1 each must fail, whatever the generator draws.
    for (const Case& c : {Case{0.0f, Interstitial::Status::Loaded}, Case{1.0f, Interstitial::Status::Failed}}) {
        Testing::TestWorld world;
        InterstitialAdsService service = MakeService(world, {.LoadLatencySeconds = 0, .FailureRate = c.Rate});
        std::vector<Interstitial> ads;
        for (int i = 0; i < 20; ++i) {
            ads.push_back(service.CreateInterstitial("unit"));
            ads.back().LoadAd(service.BuildDefaultRequest());
        }
        // No frame runs in this world; with zero latency the loads are due without any time
        // passing, so one Input settles them.
        service.Input(world.World());
        for (const Interstitial& ad : ads) EXPECT_EQ(ad.GetStatus(), c.Expected) << "failure rate " << c.Rate;
    }
}

// Outcomes repeat for a seed and never touch the game's shared generator.
TEST_F(InterstitialAdsServiceTest, OutcomesComeFromItsOwnSeededGenerator) {
    // Runs 64 loads in a fresh world and returns which of them succeeded, so two calls have only
    // the seed in common.
    auto outcomes = [](int seed) {
        Testing::TestWorld world;
        InterstitialAdsService service =
            MakeService(world, {.LoadLatencySeconds = 0, .FailureRate = 0.5f, .Seed = seed});
        const auto sharedBefore = world.World().Random().GetState();
        std::vector<Interstitial> ads;
        for (int i = 0; i < 64; ++i) {
            ads.push_back(service.CreateInterstitial("unit"));
            ads.back().LoadAd(service.BuildDefaultRequest());
        }
        service.Input(world.World());
        EXPECT_EQ(world.World().Random().GetState(), sharedBefore);
        std::vector<bool> loaded;
        for (const Interstitial& ad : ads) loaded.push_back(ad.IsLoaded());
        return loaded;
    };
    const std::vector<bool> first = outcomes(7);
    EXPECT_EQ(outcomes(7), first);
    EXPECT_NE(outcomes(8), first);
    // At a rate of 0.5 about 32 of the 64 should load. The bounds accept 17 to 47, and as the seed
    // is fixed the count does not vary between runs.
    const auto successes = std::count(first.begin(), first.end(), true);
    EXPECT_GT(successes, 16);
    EXPECT_LT(successes, 48);
}

TEST_F(InterstitialAdsServiceTest, ShowRecordsALoadedInterstitialOnceAndUsesItUp) {
    auto& service = Install({.LoadLatencySeconds = 0});
    Interstitial ad = StartLoad(service, "placement-a");
    EXPECT_FALSE(ad.Show());  // still loading
    EXPECT_TRUE(backend->Shown().empty());

    test.Frames(1);
    EXPECT_TRUE(ad.Show());
    // The first Show used the ad up, so the second is refused and records nothing. The same handle
    // works again after another LoadAd and a frame, as the end of the test shows.
    EXPECT_FALSE(ad.Show());
    ASSERT_EQ(backend->Shown().size(), 1u);
    EXPECT_EQ(backend->Shown()[0].AdUnitId, "placement-a");
    EXPECT_EQ(ad.GetStatus(), Interstitial::Status::Shown);

    ad.LoadAd(service.BuildDefaultRequest());
    test.Frames(1);
    EXPECT_TRUE(ad.Show());
    EXPECT_EQ(backend->Shown().size(), 2u);
}

TEST_F(InterstitialAdsServiceTest, ADestroyedInterstitialNeverLoadsOrShows) {
    auto& service = Install({.LoadLatencySeconds = 0});
    Interstitial ad = StartLoad(service);
    // Copies of a handle share one ad, so what is destroyed through ad must be seen through
    // sameAd.
    Interstitial sameAd = ad;
    ad.Destroy();
    test.Frames(1);
    EXPECT_EQ(sameAd.GetStatus(), Interstitial::Status::Destroyed);

    sameAd.LoadAd(service.BuildDefaultRequest());
    test.Frames(1);
    EXPECT_FALSE(sameAd.Show());
    EXPECT_TRUE(backend->Shown().empty());
    // Still 1: LoadAd on a destroyed ad never reaches the backend.
    EXPECT_EQ(backend->LoadsStarted(), 1);
}

TEST_F(InterstitialAdsServiceTest, LoadingAgainRestartsTheWait) {
    auto& service = Install({.LoadLatencySeconds = 0.1f});
    Interstitial ad = StartLoad(service);
    test.Frames(1, 0.06f);
    // The wait starts over here, so the last frame, 0.12 s after this call, is the first one past
    // the 0.1 s latency.
    ad.LoadAd(service.BuildDefaultRequest());
    test.Frames(1, 0.06f);  // 0.12 s after the first load, 0.06 s after the second
    EXPECT_EQ(ad.GetStatus(), Interstitial::Status::Loading);
    test.Frames(1, 0.06f);
    EXPECT_TRUE(ad.IsLoaded());
    EXPECT_EQ(backend->LoadsStarted(), 2);
}

TEST_F(InterstitialAdsServiceTest, ADefaultHandleNamesNoInterstitial) {
    Interstitial none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.GetStatus(), Interstitial::Status::None);
    EXPECT_EQ(none.AdUnitId(), "");
    // Calls through an empty handle do nothing rather than throw.
    none.LoadAd({});
    EXPECT_FALSE(none.Show());
}

TEST_F(InterstitialAdsServiceTest, HandlesOutlivingTheServiceAreInert) {
    Interstitial ad;
    {
        // The handle is declared outside this block so that it outlives both; at the closing brace
        // the service goes first, then the world.
        Testing::TestWorld world;
        InterstitialAdsService service = MakeService(world, {.LoadLatencySeconds = 0});
        ad = service.CreateInterstitial("unit");
        ad.LoadAd(service.BuildDefaultRequest());
        service.Input(world.World());
        ASSERT_TRUE(ad.IsLoaded());
    }
    EXPECT_FALSE(ad.Show());
    ad.LoadAd({});
    // Destroy still changes the status with the service gone, so the handle can't depend on the
    // service for its own state.
    ad.Destroy();
    EXPECT_EQ(ad.GetStatus(), Interstitial::Status::Destroyed);
}

TEST_F(InterstitialAdsServiceTest, RejectsSettingsThatMakeNoSense) {
    const Engine::Time& clock = test.World().Time();
    // Passes only if the constructor throws and its message contains the field's name, so a bad
    // setting can be found from the error alone.
    auto throwsNaming = [&](SimulatedInterstitialBackend::Options options, const char* field) {
        try {
            SimulatedInterstitialBackend simulated(clock, options);
            ADD_FAILURE() << "accepted a bad " << field;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(field), std::string::npos) << error.what();
        }
    };
    throwsNaming({.LoadLatencySeconds = -1}, "LoadLatencySeconds");
    throwsNaming({.FailureRate = 1.5f}, "FailureRate");
    throwsNaming({.FailureRate = -0.1f}, "FailureRate");

    SimulatedInterstitialBackend simulated(clock);
    EXPECT_THROW(simulated.SetFailureRate(2), std::invalid_argument);
    EXPECT_THROW(simulated.SetLoadLatencySeconds(-0.5f), std::invalid_argument);
    // A rejected setter leaves the old value in place: the rate is still the default 0 after the
    // attempt to set 2.
    EXPECT_FLOAT_EQ(simulated.FailureRate(), 0);
}

TEST_F(InterstitialAdsServiceTest, TheSimulatedBackendNeverReportsADiscardedLoad) {
    // Driven without a service, so the test picks the load ids and makes each backend call itself.
    SimulatedInterstitialBackend simulated(test.World().Time(), {.LoadLatencySeconds = 0});
    simulated.BeginLoad(1, "kept", {});
    simulated.BeginLoad(2, "dropped", {});
    simulated.Discard(2);
    std::vector<IInterstitialBackend::FinishedLoad> finished;
    simulated.CollectFinished(finished);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].Id, 1u);
    // The vector is not cleared in between. CollectFinished appends to it, so a size of 1 after
    // the second call means that nothing was reported twice.
    simulated.CollectFinished(finished);
    EXPECT_EQ(finished.size(), 1u) << "a load is reported once";
}

// Stands in for an ad network: records every call and reports only the outcomes a test hands it.
class ScriptedBackend final : public IInterstitialBackend {
public:
    void BeginLoad(LoadId id, const std::string& adUnitId, const Engine::AdRequest&) override {
        Calls.push_back("load " + std::to_string(id) + " " + adUnitId);
    }
    void CollectFinished(std::vector<FinishedLoad>& finished) override {
        finished.insert(finished.end(), Due.begin(), Due.end());
        // Emptied once handed over, so a queued outcome is delivered a single time unless a test
        // queues it again.
        Due.clear();
    }
    void Show(LoadId id, const std::string& adUnitId) override {
        Calls.push_back("show " + std::to_string(id) + " " + adUnitId);
    }
    void Discard(LoadId id) override { Calls.push_back("discard " + std::to_string(id)); }

    // Kept as text in the order of arrival, such as "load 1 unit-a", so a test can compare the
    // whole exchange at once.
    std::vector<std::string> Calls;
    std::vector<FinishedLoad> Due;
};

class InterstitialBackendSeamTest : public ::testing::Test {
protected:
    InterstitialBackendSeamTest() {
        auto made = std::make_unique<ScriptedBackend>();
        backend = made.get();
        test.World().AddSystem(std::make_unique<InterstitialAdsService>(std::move(made)));
        service = test.World().GetSystem<InterstitialAdsService>();
    }

    // Queues an outcome and runs a frame in which the service collects it. The service numbers
    // loads from 1 in the order of the LoadAd calls, which is how tests know the id to pass.
    void Finish(IInterstitialBackend::LoadId id, bool succeeded) {
        backend->Due.push_back({id, succeeded});
        test.Frames(1);
    }

    Testing::TestWorld test{Testing::TestWorld::Systems::None};  // installs its own service
    ScriptedBackend* backend = nullptr;
    InterstitialAdsService* service = nullptr;
};

TEST_F(InterstitialBackendSeamTest, TheBackendIsAskedToLoadShowAndDropByLoad) {
    Interstitial ad = service->CreateInterstitial("unit-a");
    ad.LoadAd(service->BuildDefaultRequest());
    Finish(1, false);
    EXPECT_FALSE(ad.Show());  // a failed load has nothing to present
    ad.LoadAd(service->BuildDefaultRequest());
    Finish(2, true);
    EXPECT_TRUE(ad.Show());
    ad.LoadAd(service->BuildDefaultRequest());
    ad.LoadAd(service->BuildDefaultRequest());  // replaces the load in progress
    Finish(4, true);
    ad.LoadAd(service->BuildDefaultRequest());  // replaces the loaded ad not yet shown
    ad.Destroy();
    ad.Destroy();
    // Load 1 failed and load 2 was shown, so neither is discarded. Loads 3, 4 and 5 were dropped
    // while in progress or loaded but not shown, and each is discarded before its successor
    // starts. The second Destroy adds no entry.
    const std::vector<std::string> expected = {"load 1 unit-a", "load 2 unit-a", "show 2 unit-a",
                                               "load 3 unit-a", "discard 3",     "load 4 unit-a",
                                               "discard 4",     "load 5 unit-a", "discard 5"};
    EXPECT_EQ(backend->Calls, expected);
}

TEST_F(InterstitialBackendSeamTest, AnOutcomeForADiscardedLoadIsIgnored) {
    Interstitial ad = service->CreateInterstitial("unit");
    ad.LoadAd(service->BuildDefaultRequest());
    ad.LoadAd(service->BuildDefaultRequest());
    Finish(1, true);  // the replaced load still arrives
    EXPECT_EQ(ad.GetStatus(), Interstitial::Status::Loading);
    // Load 2 is the current one, so this outcome settles the ad where the one for load 1 did not.
    Finish(2, false);
    EXPECT_EQ(ad.GetStatus(), Interstitial::Status::Failed);
    Finish(2, true);  // a repeated report changes nothing
    EXPECT_EQ(ad.GetStatus(), Interstitial::Status::Failed);
}

TEST_F(InterstitialBackendSeamTest, ALoadWhoseHandlesAreAllDroppedIsDiscarded) {
    // The only handle is a temporary that dies at the end of this statement; by the end of the
    // next frame the service must have discarded the load.
    service->CreateInterstitial("unit").LoadAd(service->BuildDefaultRequest());
    test.Frames(1);
    EXPECT_EQ(backend->Calls, (std::vector<std::string>{"load 1 unit", "discard 1"}));
    Finish(1, true);  // nothing left to reach
    EXPECT_EQ(backend->Calls.size(), 2u);
}

TEST(InterstitialAdsServiceConfigurationTest, AServiceNeedsABackend) {
    EXPECT_THROW(InterstitialAdsService(nullptr), std::invalid_argument);
}

}  // namespace
