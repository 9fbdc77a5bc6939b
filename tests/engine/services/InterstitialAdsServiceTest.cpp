#include "engine/services/InterstitialAdsService.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::Interstitial;
using Engine::InterstitialAdsService;

class InterstitialAdsServiceTest : public ::testing::Test {
protected:
    InterstitialAdsService& Install(InterstitialAdsService::Options options) {
        test.World().AddSystem(std::make_unique<InterstitialAdsService>(test.World().Time(), options));
        return *test.World().GetSystem<InterstitialAdsService>();
    }

    Interstitial StartLoad(InterstitialAdsService& service, const char* adUnit = "unit") {
        Interstitial ad = service.CreateInterstitial(adUnit);
        ad.LoadAd(service.BuildDefaultRequest());
        return ad;
    }

    Testing::TestWorld test;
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
    EXPECT_FALSE(ad.IsLoaded());
    test.Frames(1);
    EXPECT_TRUE(ad.IsLoaded());
}

TEST_F(InterstitialAdsServiceTest, FailureRateDecidesTheOutcome) {
    struct Case {
        float Rate;
        Interstitial::Status Expected;
    };
    for (const Case& c : {Case{0.0f, Interstitial::Status::Loaded}, Case{1.0f, Interstitial::Status::Failed}}) {
        Testing::TestWorld world;
        InterstitialAdsService service(world.World().Time(), {.LoadLatencySeconds = 0, .FailureRate = c.Rate});
        std::vector<Interstitial> ads;
        for (int i = 0; i < 20; ++i) {
            ads.push_back(service.CreateInterstitial("unit"));
            ads.back().LoadAd(service.BuildDefaultRequest());
        }
        service.Input(world.World());
        for (const Interstitial& ad : ads) EXPECT_EQ(ad.GetStatus(), c.Expected) << "failure rate " << c.Rate;
    }
}

// Outcomes repeat for a seed and never touch the game's shared generator.
TEST_F(InterstitialAdsServiceTest, OutcomesComeFromItsOwnSeededGenerator) {
    auto outcomes = [](int seed) {
        Testing::TestWorld world;
        InterstitialAdsService service(world.World().Time(), {.LoadLatencySeconds = 0, .FailureRate = 0.5f, .Seed = seed});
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
    const auto successes = std::count(first.begin(), first.end(), true);
    EXPECT_GT(successes, 16);
    EXPECT_LT(successes, 48);
}

TEST_F(InterstitialAdsServiceTest, ShowRecordsALoadedInterstitialOnceAndUsesItUp) {
    auto& service = Install({.LoadLatencySeconds = 0});
    Interstitial ad = StartLoad(service, "placement-a");
    EXPECT_FALSE(ad.Show());  // still loading
    EXPECT_TRUE(service.Shown().empty());

    test.Frames(1);
    EXPECT_TRUE(ad.Show());
    EXPECT_FALSE(ad.Show());
    ASSERT_EQ(service.Shown().size(), 1u);
    EXPECT_EQ(service.Shown()[0].AdUnitId, "placement-a");
    EXPECT_EQ(ad.GetStatus(), Interstitial::Status::Shown);

    ad.LoadAd(service.BuildDefaultRequest());
    test.Frames(1);
    EXPECT_TRUE(ad.Show());
    EXPECT_EQ(service.Shown().size(), 2u);
}

TEST_F(InterstitialAdsServiceTest, ADestroyedInterstitialNeverLoadsOrShows) {
    auto& service = Install({.LoadLatencySeconds = 0});
    Interstitial ad = StartLoad(service);
    Interstitial sameAd = ad;
    ad.Destroy();
    test.Frames(1);
    EXPECT_EQ(sameAd.GetStatus(), Interstitial::Status::Destroyed);

    sameAd.LoadAd(service.BuildDefaultRequest());
    test.Frames(1);
    EXPECT_FALSE(sameAd.Show());
    EXPECT_TRUE(service.Shown().empty());
    EXPECT_EQ(service.LoadsStarted(), 1);
}

TEST_F(InterstitialAdsServiceTest, LoadingAgainRestartsTheWait) {
    auto& service = Install({.LoadLatencySeconds = 0.1f});
    Interstitial ad = StartLoad(service);
    test.Frames(1, 0.06f);
    ad.LoadAd(service.BuildDefaultRequest());
    test.Frames(1, 0.06f);  // 0.12 s after the first load, 0.06 s after the second
    EXPECT_EQ(ad.GetStatus(), Interstitial::Status::Loading);
    test.Frames(1, 0.06f);
    EXPECT_TRUE(ad.IsLoaded());
    EXPECT_EQ(service.LoadsStarted(), 2);
}

TEST_F(InterstitialAdsServiceTest, ADefaultHandleNamesNoInterstitial) {
    Interstitial none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.GetStatus(), Interstitial::Status::None);
    EXPECT_EQ(none.AdUnitId(), "");
    none.LoadAd({});
    EXPECT_FALSE(none.Show());
}

TEST_F(InterstitialAdsServiceTest, HandlesOutlivingTheServiceAreInert) {
    Interstitial ad;
    {
        Testing::TestWorld world;
        InterstitialAdsService service(world.World().Time(), {.LoadLatencySeconds = 0});
        ad = service.CreateInterstitial("unit");
        ad.LoadAd(service.BuildDefaultRequest());
        service.Input(world.World());
        ASSERT_TRUE(ad.IsLoaded());
    }
    EXPECT_FALSE(ad.Show());
    ad.LoadAd({});
    ad.Destroy();
    EXPECT_EQ(ad.GetStatus(), Interstitial::Status::Destroyed);
}

TEST_F(InterstitialAdsServiceTest, RejectsSettingsThatMakeNoSense) {
    const Engine::Time& clock = test.World().Time();
    auto throwsNaming = [&](InterstitialAdsService::Options options, const char* field) {
        try {
            InterstitialAdsService service(clock, options);
            ADD_FAILURE() << "accepted a bad " << field;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(field), std::string::npos) << error.what();
        }
    };
    throwsNaming({.LoadLatencySeconds = -1}, "LoadLatencySeconds");
    throwsNaming({.FailureRate = 1.5f}, "FailureRate");
    throwsNaming({.FailureRate = -0.1f}, "FailureRate");

    InterstitialAdsService service(clock);
    EXPECT_THROW(service.SetFailureRate(2), std::invalid_argument);
    EXPECT_THROW(service.SetLoadLatencySeconds(-0.5f), std::invalid_argument);
    EXPECT_FLOAT_EQ(service.FailureRate(), 0);
}

}  // namespace
