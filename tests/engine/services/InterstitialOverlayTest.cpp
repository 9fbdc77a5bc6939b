/*
 * Runs the ad overlay in a test world with a simulated ad network. Showing a loaded interstitial
 * opens the overlay, which stops game time, counts down in real time and only then offers its
 * close button; closing it gives the game its time scale back. The tests step through frames and
 * watch the countdown text, the Close child and the time scale, and tap through the UI's event
 * system.
 */
#include "engine/ui/InterstitialOverlay.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/services/InterstitialAdsService.h"
#include "engine/services/backends/SimulatedInterstitialBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The game's house ad (content's templates/ui/HouseAd.json) under a 1080 x 1920 canvas, over a
// full-screen button that stands for the game's own UI; our ad network loads in 0.5 s.
// Frames are a tenth of a second.
class InterstitialOverlayTest : public ::testing::Test {
protected:
    static constexpr float STEP = 0.1f;

    InterstitialOverlayTest() : library(test.World(), ARCHERY_CONTENT_DIR) {
        Engine::World& world = test.World();
        Engine::UiSystem::Of(world).SetScreenSize({1080, 1920});
        test.AdNetwork().SetLoadLatencySeconds(0.5f);
        canvas = world.CreateObject("Canvas");
        // The reference resolution equals the screen size, so positions on the canvas can be
        // written as screen pixels.
        canvas->AddComponent<Engine::Canvas>()->ReferenceResolution = {1080, 1920};
        overlayObject = world.Instantiate(*library.LoadTemplate("templates/ui/HouseAd.json"), &canvas->GetTransform());
        overlay = overlayObject->GetComponent<Engine::InterstitialOverlay>().Get();
        test.Frames(1, STEP);
    }
    void TearDown() override {
        // Makes any logged line fail the test that caused it, on top of that test's own checks.
        for (const Engine::LogEntry& line : test.LogLines().Entries) ADD_FAILURE() << "logged: " << line.Message;
    }

    Engine::Interstitial ShowAd() {
        Engine::InterstitialAdsService& ads = *test.World().GetSystem<Engine::InterstitialAdsService>();
        Engine::Interstitial ad = ads.CreateInterstitial("archery-interstitial");
        ad.LoadAd(ads.BuildDefaultRequest());
        // Six frames make 0.6 s, past the 0.5 s latency; an ad still loading would refuse to show.
        test.Frames(6, STEP);
        EXPECT_TRUE(ad.Show());
        return ad;
    }
    Engine::SceneObject& Child(const char* name) const {
        return overlayObject->GetTransform().Find(name)->GetSceneObject();
    }
    std::string Countdown() const { return Child("Countdown").GetComponent<Engine::Text>()->GetText(); }
    // A tap through the UI's event system on the close button's place (top right).
    void TapClose() {
        Engine::UiEventSystem& events = Engine::UiSystem::Of(test.World()).Events();
        // The point is (965, 1805). Press and release each get a frame, so a tap takes 0.2 s of
        // the countdown's real time.
        events.PointerDown({1080 - 40 - 75, 1920 - 40 - 75});
        test.Frames(1, STEP);
        events.PointerUp({1080 - 40 - 75, 1920 - 40 - 75});
        test.Frames(1, STEP);
    }
    float TimeScale() { return test.World().Time().TimeScale(); }

    Testing::TestWorld test;
    Engine::ContentLibrary library;
    Engine::Ref<Engine::SceneObject> canvas;
    Engine::Ref<Engine::SceneObject> overlayObject;
    Engine::InterstitialOverlay* overlay = nullptr;
};

TEST_F(InterstitialOverlayTest, ItStaysClosedUntilAnAdIsShown) {
    EXPECT_FALSE(overlay->IsShowing());
    EXPECT_FALSE(overlay->IsOpenOrOpening());
    EXPECT_FALSE(Child("Close").ActiveSelf());
}

TEST_F(InterstitialOverlayTest, AShownAdCoversTheGameCountsDownInRealTimeThenCanBeClosedAndPlayResumes) {
    // A scale other than 1 tells a restored value apart from a plain reset to 1.
    test.World().Time().SetTimeScale(0.75f);
    ShowAd();
    EXPECT_TRUE(overlay->IsShowing());
    EXPECT_TRUE(overlay->IsOpenOrOpening());
    EXPECT_FLOAT_EQ(TimeScale(), 0.0f) << "the game stands still under the ad";
    EXPECT_EQ(Countdown(), "Close in 3");
    EXPECT_FALSE(Child("Close").ActiveSelf());
    EXPECT_EQ(Engine::UiSystem::Of(test.World()).Events().Raycast({540, 960}).TryGet(), overlay)
        << "the ad takes the pointer";

    test.Frames(11, STEP);  // 1.1 s of real time, game time stopped
    // The text rounds the seconds left up: 3 - 1.1 = 1.9 reads 2, and later 3 - 2.9 = 0.1 reads 1.
    EXPECT_EQ(Countdown(), "Close in 2");
    TapClose();  // 1.3 s: there is nothing to close yet
    EXPECT_TRUE(overlay->IsShowing());

    test.Frames(16, STEP);  // 2.9 s
    EXPECT_EQ(Countdown(), "Close in 1");
    EXPECT_FALSE(Child("Close").ActiveSelf());
    test.Frames(1, STEP);  // 3 s
    EXPECT_TRUE(Child("Close").ActiveSelf());
    EXPECT_FALSE(Child("Countdown").ActiveSelf());

    TapClose();
    EXPECT_FALSE(overlay->IsShowing());
    EXPECT_FLOAT_EQ(TimeScale(), 0.75f) << "the game's own time scale comes back";
    test.Frames(2, STEP);
    EXPECT_FALSE(overlay->IsOpenOrOpening());
}

TEST_F(InterstitialOverlayTest, CloseAdBeforeTheCountdownEndsIsIgnored) {
    ShowAd();
    test.Frames(5, STEP);
    overlay->CloseAd();
    EXPECT_TRUE(overlay->IsShowing());
    EXPECT_FLOAT_EQ(TimeScale(), 0.0f);
}

TEST_F(InterstitialOverlayTest, ASecondAdShownOverTheFirstRestartsTheCountdownAndKeepsTheGamesTimeScale) {
    ShowAd();
    test.Frames(20, STEP);
    // The first ad has run 2 s and loading this one takes another 0.6 s, so about 0.4 s was left
    // when the count goes back to 3.
    ShowAd();
    EXPECT_EQ(Countdown(), "Close in 3");
    EXPECT_FALSE(Child("Close").ActiveSelf());
    test.Frames(30, STEP);
    TapClose();
    EXPECT_FALSE(overlay->IsShowing());
    // The scale was already 0 when the second ad opened, so saving it again at that point would
    // leave the game frozen here; the value from before the first ad has to survive.
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
}

}  // namespace
