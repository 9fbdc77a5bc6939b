/*
 * Checks when completing a level shows an interstitial, when a loaded one is thrown away, and how
 * many loads are requested along the way. A shared scene wires a level manager, an ads manager and
 * a simulated ad network together. Starting a level requests an ad, running frames lets it load,
 * and completing the level shows it, discards it or finds none ready. The tests read the outcome
 * from the network's list of shown ads, its load counter and the manager's own counts.
 */
#include "game/services/AdMobAdsManager.h"

#include "engine/core/LogLevel.h"
#include "engine/core/MissingReferenceError.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/backends/SimulatedInterstitialBackend.h"
#include "game/gameplay/LevelBehaviour.h"
#include "game/level/LevelManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::Interstitial;
using Engine::SimulatedInterstitialBackend;

// A world with the level manager, the ads manager, a level object carrying a level
// behaviour, and an ads service that loads at once and never fails.
class AdsScene {
public:
    explicit AdsScene(int frequency = 1) {
        backend = &test.AdNetwork();
        // Even with no latency a request stays in the Loading state until a frame has run, so a
        // level needs at least one frame before its ad can be found loaded.
        backend->SetLoadLatencySeconds(0);
        levelManager = test.World().CreateObject("LevelManager")->AddComponent<LevelManager>();
        ads = test.World().CreateObject("Ads")->AddComponent<AdMobAdsManager>();
        SetFrequency(frequency);
        test.World().CreateObject("Level")->AddComponent<LevelBehaviour>();
        test.Frames(1);  // the level manager's first frame puts it into NotPlaying
    }

    // Leaves the first-ad level and the cooldown at their defaults of 1 and 0, so the frequency
    // alone decides which completions show.
    void SetFrequency(int frequency) { ads->SetAndroidSettings(PlatformSettings(frequency, "android-unit")); }

    void StartLevel(int frames) {
        levelManager->StartLevel();
        test.Frames(frames);
    }
    // Wins and completes the level; true when that completion showed an interstitial.
    bool CompleteLevel() {
        const std::size_t shownBefore = backend->Shown().size();
        levelManager->WinLevel();
        levelManager->CompleteLevel();
        return backend->Shown().size() > shownBefore;
    }
    // Start, wait and complete in one step; the number of frames decides whether the ad has had
    // time to load.
    bool PlayLevel(int frames = 1) {
        StartLevel(frames);
        return CompleteLevel();
    }

    Testing::TestWorld test;
    // Borrowed from the test world, which must therefore outlive its use.
    SimulatedInterstitialBackend* backend = nullptr;
    Engine::Ref<LevelManager> levelManager;
    Engine::Ref<AdMobAdsManager> ads;
};

class AdMobAdsManagerTest : public ::testing::Test, public AdsScene {};

// An ad shows when the count of earlier completions that found one loaded is a multiple of the
// frequency. With 3 the counts run 0, 1, 2, 3, so completions 1, 4 and 7 show, giving "S--S--S".
TEST(AdMobAdsManagerFrequencyTest, ShowsOnEveryNthCompletionThatFindsOneLoaded) {
    struct Case {
        int Frequency;
        std::string Shows;  // one letter per completion: S shown, - discarded and requested again
    };
    const Case cases[] = {
        {1, "SSSSS"},  {2, "S-S-S"}, {3, "S--S--S"}, {0, "-----"},  // below 1: never shows
        {-2, "-----"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("frequency " + std::to_string(c.Frequency));
        AdsScene scene(c.Frequency);  // the count starts from 0 with every manager
        std::string shows;
        for (std::size_t i = 0; i < c.Shows.size(); ++i) {
            const int loadsBefore = scene.backend->LoadsStarted();
            scene.StartLevel(1);
            // This handle is kept across the completion so that the fate of this very ad can be
            // checked afterwards, when the manager may already hold a new one.
            const Interstitial loaded = scene.ads->InterstitialAd();
            ASSERT_TRUE(loaded.IsLoaded());
            const bool shown = scene.CompleteLevel();
            shows += shown ? 'S' : '-';
            // Despite its name the counter rises on completions that discard the ad as well, so
            // after five completions it is 5 at any frequency.
            EXPECT_EQ(scene.ads->ShowedAdsCount(), static_cast<int>(i) + 1);
            // Not showing discards the loaded one and asks for a new one at once.
            EXPECT_EQ(scene.backend->LoadsStarted() - loadsBefore, shown ? 1 : 2) << "completion " << i + 1;
            if (!shown) {
                EXPECT_EQ(loaded.GetStatus(), Interstitial::Status::Destroyed);
            }
        }
        EXPECT_EQ(shows, c.Shows);
    }
}

// Plays levels of known length in quarter-second frames, so ten seconds take 40 of them, and
// records the outcome of each as a letter.
TEST_F(AdMobAdsManagerTest, NoneBeforeTheFirstAdLevelAndNoneWithinTheCooldownOfPlay) {
    constexpr float COOLDOWN = 60.0f;
    ads->SetAndroidSettings(PlatformSettings(1, "android-unit", 3, COOLDOWN));
    std::string shows;
    const auto play = [&](float seconds) {
        levelManager->StartLevel();
        test.Frames(static_cast<int>(seconds / 0.25f), 0.25f);
        shows += CompleteLevel() ? 'S' : '-';
    };
    play(10);  // level 1
    play(10);  // level 2
    play(10);  // level 3: its end is the first that may show one
    EXPECT_EQ(shows, "--S");
    EXPECT_EQ(ads->ShowedAdsCount(), 1) << "the completions before the first-ad level are not counted";

    play(10);
    // Thirty-five seconds on top of the ten just played gives 45, still short of 60. The next two
    // levels bring it to 55 and then 65, and only the last one passes the cooldown.
    play(COOLDOWN - 25.0f);  // 45 s of play since the ad
    EXPECT_EQ(shows, "--S--");
    play(10);  // 55 s
    play(10);  // 65 s
    EXPECT_EQ(shows, "--S---S");
    // Two ads were really shown; AdsShown counts those, unlike ShowedAdsCount.
    EXPECT_EQ(ads->AdsShown(), 2);
    EXPECT_EQ(levelManager->Level(), 8);

    // The game's clock stands still while an ad shows: paused time does not count.
    test.World().Time().SetTimeScale(0.0f);
    // A hundred seconds pass at time scale 0. Were they counted, the next completion would stand
    // at 110 seconds and show an ad; it stands at 10 and does not.
    test.Frames(400, 0.25f);
    test.World().Time().SetTimeScale(1.0f);
    play(10);
    EXPECT_EQ(shows, "--S---S-");
}

TEST(AdMobAdsManagerDefaultsTest, WithoutAFirstLevelOrCooldownTheFirstCompletionShows) {
    const PlatformSettings defaults;
    EXPECT_EQ(defaults.FirstAdLevel(), 1);
    EXPECT_EQ(defaults.AdCooldownSeconds(), 0.0f);
    AdsScene scene(1);
    EXPECT_TRUE(scene.PlayLevel());
    EXPECT_TRUE(scene.PlayLevel()) << "no cooldown: the very next completion shows again";
}

TEST_F(AdMobAdsManagerTest, ALoadNotFinishedByTheCompletionNeitherShowsNorCounts) {
    EXPECT_TRUE(PlayLevel());
    EXPECT_EQ(ads->ShowedAdsCount(), 1);

    backend->SetLoadLatencySeconds(1.0f);
    const int loadsBefore = backend->LoadsStarted();
    // The start of the level makes one request, and the completion that finds it unfinished makes
    // another, which accounts for the two loads expected below.
    EXPECT_FALSE(PlayLevel(10));  // a sixth of a second: still loading
    EXPECT_EQ(ads->ShowedAdsCount(), 1);
    EXPECT_EQ(backend->LoadsStarted() - loadsBefore, 2) << "the completion requests again";

    backend->SetLoadLatencySeconds(0);
    EXPECT_TRUE(PlayLevel()) << "count 1 mod 1 is 0";
    EXPECT_EQ(ads->ShowedAdsCount(), 2);
}

TEST_F(AdMobAdsManagerTest, AFailedLoadShowsNothingAndDoesNotCount) {
    // With a frequency of 2 a wrongly counted failure would be noticed: the count would be 1, and
    // the later completion that succeeds would not show.
    SetFrequency(2);
    backend->SetFailureRate(1);
    EXPECT_FALSE(PlayLevel(3));
    EXPECT_EQ(ads->ShowedAdsCount(), 0);

    backend->SetFailureRate(0);
    EXPECT_TRUE(PlayLevel()) << "the first completion that finds one loaded shows it";
}

// Asking for an ad when none was ever requested starts a load instead of showing. The status is
// still Loading because no frame has run since.
TEST_F(AdMobAdsManagerTest, AShowRequestBeforeAnyLevelStartOnlyRequests) {
    EXPECT_FALSE(ads->InterstitialAd());
    ads->ShowInterstitialAd();
    EXPECT_TRUE(backend->Shown().empty());
    EXPECT_EQ(ads->ShowedAdsCount(), 0);
    EXPECT_EQ(ads->InterstitialAd().GetStatus(), Interstitial::Status::Loading);
    EXPECT_EQ(ads->InterstitialAd().AdUnitId(), "android-unit");
}

TEST_F(AdMobAdsManagerTest, EveryRequestDestroysThePreviousInterstitial) {
    ads->RequestAndLoadInterstitialAd();
    // A handle taken before the second request still reports on the old ad, which shows that it
    // was destroyed and not merely replaced.
    const Interstitial first = ads->InterstitialAd();
    ads->RequestAndLoadInterstitialAd();
    EXPECT_EQ(first.GetStatus(), Interstitial::Status::Destroyed);
    EXPECT_EQ(ads->InterstitialAd().GetStatus(), Interstitial::Status::Loading);

    ads->DestroyInterstitialAd();
    EXPECT_TRUE(ads->InterstitialAd()) << "the handle is kept";
    EXPECT_EQ(ads->InterstitialAd().GetStatus(), Interstitial::Status::Destroyed);
}

// Disabling has to drop the subscription to level starts, and enabling has to restore it exactly
// once. A doubled subscription would give two loads for a single start.
TEST_F(AdMobAdsManagerTest, FollowsLevelStartsOnlyWhileEnabled) {
    ads->SetEnabled(false);
    levelManager->StartLevel();
    EXPECT_EQ(backend->LoadsStarted(), 0);
    levelManager->CompleteLevel();

    ads->SetEnabled(true);
    const int loadsBefore = backend->LoadsStarted();
    levelManager->StartLevel();
    EXPECT_EQ(backend->LoadsStarted() - loadsBefore, 1) << "subscribed once after re-enabling";
}

TEST_F(AdMobAdsManagerTest, DisablingAfterTheLevelManagerIsGoneIsSafe) {
    test.World().Destroy(levelManager->GetSceneObjectRef());
    test.Frames(1);
    // Confirms that the singleton is really empty, so that disabling the ads manager has no level
    // manager to unsubscribe from.
    ASSERT_FALSE(LevelManager::Instance());

    EXPECT_NO_THROW(ads->SetEnabled(false));
    EXPECT_EQ(test.LogLines().Count(Engine::LogLevel::Error), 0u);
}

// Without the service, adding the component logs an error and carries on, and levels still start.
// Only an explicit request to show throws, with the missing service named in the message.
TEST(AdMobAdsManagerConfigurationTest, AWorldWithoutTheAdsServiceIsReportedByName) {
    Testing::TestWorld test(Testing::TestWorld::Systems::None);
    auto levelManager = test.World().CreateObject("LevelManager")->AddComponent<LevelManager>();
    auto ads = test.World().CreateObject("Ads")->AddComponent<AdMobAdsManager>();
    EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Error, "Missing InterstitialAdsService"));
    EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Error, "Ads"));

    // As in the shared scene, the level manager needs its first frame before a level can be
    // started.
    test.Frames(1);
    EXPECT_NO_THROW(levelManager->StartLevel()) << "the level flow goes on without ads";
    try {
        ads->ShowInterstitialAd();
        ADD_FAILURE() << "showed without a service";
    } catch (const Engine::MissingReferenceError& error) {
        EXPECT_NE(std::string(error.what()).find("InterstitialAdsService"), std::string::npos) << error.what();
    }
}

TEST_F(AdMobAdsManagerTest, ACopyKeepsTheSettingsButStartsItsOwnCount) {
    auto original = test.World().CreateTemplate("Ads");
    original->AddComponent<AdMobAdsManager>()->SetAndroidSettings(PlatformSettings(4, "copied-unit"));
    // Played by the scene's own manager, whose frequency is 1. The copy made afterwards still
    // begins with a count of 0 and an empty handle, while its frequency and unit come from the
    // template.
    EXPECT_TRUE(PlayLevel());

    auto copy = test.World().Instantiate(*original)->GetComponent<AdMobAdsManager>();
    EXPECT_EQ(copy->GetInterstitialFrequency(), 4);
    EXPECT_EQ(copy->GetAdUnitID(), "copied-unit");
    EXPECT_EQ(copy->ShowedAdsCount(), 0);
    EXPECT_FALSE(copy->InterstitialAd());
}

}  // namespace
