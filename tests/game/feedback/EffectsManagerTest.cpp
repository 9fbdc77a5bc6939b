/*
 * Runs an EffectsManager in a full scene with the managers it relies on and checks pop-up texts,
 * reward bursts, camera shakes and confetti. EffectsScene writes assets, templates and the scene
 * as JSON and loads them; the tests then call the manager and inspect what appears under the
 * canvas containers, in the score, among the active impulses and in the log. Bursts are followed
 * frame by frame at 60 to the second. A counter component registered by name is bound in the
 * scene, so the event from the reward machine is tested as well.
 */
#include "game/feedback/EffectsManager.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/LogLevel.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/CameraImpulseSource.h"
#include "engine/render/CameraImpulseSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/feedback/CameraImpulseController.h"
#include "game/feedback/RewardEntityComponents.h"
#include "game/feedback/RewardMachine.h"
#include "game/level/ScoreManager.h"
#include "game/ui/PopUpManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Vector2;

// The effects manager with its reward machine, camera impulses and a canvas of 1080 x 1920 on a
// screen of that size, so canvas units are pixels. Every coin scatters 100 units in 0.5 s and then
// flies to its target in 0.5 s.
class EffectsScene {
public:
    // The argument is a JSON array pasted into the scene as it stands, so a test can supply
    // several confetti entries, repeated ones included.
    explicit EffectsScene(
        const std::string& confettis = R"([{"confettiType": "Confetti_1", "template": "templates/Confetti.json"}])")
        : library(test.World(), folder.Path()) {
        // Equal Min and Max take the chance out of the times and the radius factor, so frames can
        // be counted exactly. Where in the circle a coin lands still varies, and the tests check
        // only a range for it.
        folder.Write("assets/Coin.json", R"({"type": "RewardEntitySettings",
          "BurstRadiusMultiplier": {"Min": 100, "Max": 100}, "TimeToScatterPoint": {"Min": 0.5, "Max": 0.5},
          "TimeToFinalPoint": {"Min": 0.5, "Max": 0.5}})");
        folder.Write("templates/Coin.json", R"({"name": "Coin", "components": [
          {"type": "RectTransform", "sizeDelta": [40, 40]},
          {"type": "RewardEntityComponents", "_rectTransform": ".", "_settings": "assets/Coin.json"}]})");
        folder.Write("templates/Confetti.json",
                     R"({"name": "Confetti", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]}})");
        folder.Write("templates/Streamers.json", R"({"name": "Streamers"})");
        folder.Write("assets/PopUp.json", R"({"type": "TextPopUpSettings"})");
        // The two text templates differ only in name, and that name is how a test sees which one
        // was used.
        for (const char* name : {"Text", "Big"})
            folder.Write(std::string("templates/") + name + ".json",
                         std::string(R"({"name": ")") + name + R"(", "components": [
              {"type": "RectTransform"}, {"type": "Text"}, {"type": "TextPopUp", "settings": "assets/PopUp.json"}]})");
        for (const char* name : {"Light", "Medium", "Heavy"})
            folder.Write(std::string("assets/") + name + ".json", R"({"type": "CameraImpulseSignal"})");
        // Some values are chosen for the tests: the curve's keys are out of time order, the second
        // custom template is null, and a reward is worth 5, so that the score can't be mistaken
        // for the number of coins.
        folder.Write("scenes/Effects.json", R"({"objects": [
          {"name": "Managers", "components": [
            {"type": "ScoreManager"},
            {"type": "PopUpManager", "container": "Canvas/PopUps"},
            {"type": "EffectsManager",
             "textPopUpOptions": {"defaultTemplate": "templates/Text.json:TextPopUp",
               "customTemplates": ["templates/Big.json:TextPopUp", null],
               "fadeOutCurve": {"Keys": [{"Time": 1, "Value": 1}, {"Time": 0, "Value": 0}, {"Time": 0.5, "Value": 1}]}},
             "rewardMachineOptions": {"defaultTemplate": "templates/Coin.json:RewardEntityComponents"},
             "confettis": )" + confettis + R"(},
            {"type": "RewardMachine", "defaultTargetRect": "Canvas/Target", "container": "Canvas/Rewards",
             "scorePerReward": 5, "OnRewardArrived": [{"target": "Canvas/Counter", "method": "Count"}]},
            {"type": "CameraImpulseSource"},
            {"type": "CameraImpulseController", "impulseSource": "Managers:CameraImpulseSource",
             "lightSignal": "assets/Light.json", "mediumSignal": "assets/Medium.json", "heavySignal": "assets/Heavy.json"}]},
          {"name": "Canvas", "components": [{"type": "Canvas", "ReferenceResolution": [1080, 1920]}], "children": [
            {"name": "PopUps", "components": [
              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]},
            {"name": "Rewards", "components": [
              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]},
            {"name": "Target", "components": [{"type": "RectTransform", "anchoredPosition": [300, 700]}]},
            {"name": "Counter", "components": [{"type": "ArrivalCounter"}]}]}]})");
        // The screen gets the canvas's reference size before the scene is loaded, which makes the
        // scale 1.
        Engine::UiSystem::Of(test.World()).SetScreenSize({1080, 1920});
        library.LoadScene("scenes/Effects.json");
    }

    EffectsManager& Effects() { return *EffectsManager::Instance().Get(); }
    // Lists the children of the reward container as they are at this moment. The pointers are raw
    // and coins are removed after a while, so the tests ask again after running frames.
    std::vector<Engine::RectTransform*> Coins() {
        std::vector<Engine::RectTransform*> coins;
        Engine::Transform& rewards = RewardMachine::Instance()->Container()->GetTransform();
        for (std::size_t i = 0; i < rewards.ChildCount(); ++i)
            coins.push_back(rewards.GetChild(i).GetSceneObject().GetComponent<Engine::RectTransform>().Get());
        return coins;
    }

    // The library is built from the world and the folder and so comes last. On destruction it goes
    // first, then the world, then the files.
    Testing::TemporaryFolder folder;
    Testing::TestWorld test;
    Engine::ContentLibrary library;
};

}  // namespace

// Counts the reward machine's arrivals through a scene binding.
class ArrivalCounter : public Engine::Behaviour {
public:
    void Count() { ++arrivals; }
    int arrivals = 0;
};
// The scene text names the type "ArrivalCounter" and the method "Count", and registration is what
// makes those names resolve. Renaming either here means changing the scene as well.
ENGINE_REGISTER_TYPE(ArrivalCounter);
ENGINE_REGISTER_METHOD(ArrivalCounter, Count);

namespace {

TEST(EffectsManagerTest, TemplatesComeByIndexWithTheDefaultForAnythingElse) {
    Testing::TestWorld test;
    // The template lookup needs only some component type to refer to, so plain objects in an
    // otherwise empty world will do.
    auto make = [&](const char* name) {
        return test.World().CreateObject(name)->AddComponent<RewardEntityComponents>();
    };
    PopUpOptionsBase<RewardEntityComponents> options;
    options.defaultTemplate = make("Default");
    const Engine::Ref<RewardEntityComponents> first = make("First");
    options.customTemplates = {first, make("Second")};
    struct Case {
        int index;
        const Engine::Ref<RewardEntityComponents>& expected;
    };
    // With two custom templates, index 2 is the first one past the end. It, -1 and 5 all give the
    // default.
    for (const Case& c : {Case{-1, options.defaultTemplate}, Case{0, first}, Case{2, options.defaultTemplate},
                          Case{5, options.defaultTemplate}})
        EXPECT_EQ(EffectsManager::TryGetPopUpTemplate(c.index, options), c.expected) << c.index;
    EXPECT_TRUE(test.LogLines().Entries.empty()) << "an index beyond the custom templates is no mistake";

    // Slot 3 is within the list but empty. That gives the default too, but with a warning, because
    // a slot was set up without a template.
    options.customTemplates = {first, first, first, {}, first};
    EXPECT_EQ(EffectsManager::TryGetPopUpTemplate(3, options), options.defaultTemplate);
    EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Warning, EffectsManager::MISSING_TEMPLATE_WARNING));
}

TEST(EffectsManagerTest, TextsPopUpFromTheChosenTemplateAndFadeByTheManagersCurve) {
    EffectsScene scene;
    scene.test.Frames(1);
    // Index 5 lies beyond the two custom templates and gives the default quietly; index 0 in the
    // next call gives "Big".
    scene.Effects().ShowTextScreenSpace("+10", Vector2{50, 60}, 5);
    scene.Effects().ShowTextScreenSpace("+20", Engine::Color{1, 0, 0, 1}, 0);
    Engine::Transform& popUps = PopUpManager::Instance()->Container()->GetTransform();
    ASSERT_EQ(popUps.ChildCount(), 2u);
    const Engine::SceneObject& first = popUps.GetChild(0).GetSceneObject();
    EXPECT_EQ(first.GetName(), "Text") << "index 5 of two custom templates is the default";
    EXPECT_EQ(first.GetComponent<Engine::Text>()->GetText(), "+10");
    EXPECT_EQ(first.GetComponent<Engine::RectTransform>()->AnchoredPosition(), (Vector2{50, 60}));
    const Engine::SceneObject& second = popUps.GetChild(1).GetSceneObject();
    EXPECT_EQ(second.GetName(), "Big");
    EXPECT_EQ(second.GetComponent<Engine::Text>()->GetColor(), (Engine::Color{1, 0, 0, 1}));
    // The log is still empty here, so the warning checked below can only come from the null slot
    // asked for next.
    EXPECT_TRUE(scene.test.LogLines().Entries.empty());

    scene.Effects().ShowTextScreenSpace("+30", 1);
    EXPECT_EQ(popUps.GetChild(2).GetSceneObject().GetName(), "Text") << "an empty slot falls back";
    EXPECT_TRUE(scene.test.LogLines().Contains(Engine::LogLevel::Warning, EffectsManager::MISSING_TEMPLATE_WARNING));

    // At 0.25 the curve is half way between the keys (0, 0) and (0.5, 1), which gives 0.5. At 0.75
    // it lies between two keys of value 1. Keys left in the scene's order would not give these
    // values reliably.
    EXPECT_FLOAT_EQ(PopUpManager::Instance()->FadeOut(0.25f), 0.5f) << "the keys sorted by time: 0, 0.5, 1";
    EXPECT_FLOAT_EQ(PopUpManager::Instance()->FadeOut(0.75f), 1.0f);
}

TEST(EffectsManagerTest, ABurstScattersFliesToTheTargetAddsScoreAndIsRemovedTwoSecondsLater) {
    EffectsScene scene;
    const ArrivalCounter& counter = *scene.test.World().FindObjectOfType<ArrivalCounter>().Get();
    scene.Effects().ShowRewardBurstScreenSpace(3);
    // The coins exist as soon as the call returns, before any frame, and all start at the
    // container's centre.
    ASSERT_EQ(scene.Coins().size(), 3u);
    for (Engine::RectTransform* coin : scene.Coins()) EXPECT_EQ(coin->AnchoredPosition(), (Vector2{0, 0}));

    // At 60 frames a second, 30 frames are the 0.5 s of the scatter. No score may have been added
    // yet.
    scene.test.Frames(30);  // the scatter ends
    for (Engine::RectTransform* coin : scene.Coins()) {
        EXPECT_GT(coin->AnchoredPosition().Magnitude(), 0) << "scattered";
        EXPECT_LE(coin->AnchoredPosition().Magnitude(), 100.01f) << "within the unit circle times 100";
    }
    EXPECT_EQ(ScoreManager::Instance()->Score(), 0);

    // Scatter and flight together take 1 s, or 60 frames; the 61st makes sure that the arrival has
    // been handled.
    scene.test.Frames(31);  // and the flight
    for (Engine::RectTransform* coin : scene.Coins()) EXPECT_EQ(coin->AnchoredPosition(), (Vector2{300, 700}));
    EXPECT_EQ(ScoreManager::Instance()->Score(), 15) << "5 for each coin as it arrives";
    EXPECT_EQ(counter.arrivals, 3);

    // Counted from an arrival at about frame 60, these frames end at 176, some 1.93 s later, with
    // the coins still there. Ten more make 2.1 s, when they have to be gone.
    scene.test.Frames(115);
    EXPECT_EQ(scene.Coins().size(), 3u) << "still shown just under 2 s after arriving";
    scene.test.Frames(10);
    EXPECT_TRUE(scene.Coins().empty());
}

TEST(EffectsManagerTest, ABurstOfNoneOrFewerCreatesNothing) {
    EffectsScene scene;
    for (int count : {0, -3}) scene.Effects().ShowRewardBurstScreenSpace(count, Vector2{10, 10});
    // Two seconds are longer than a whole scatter and flight, so a coin that had been created
    // would have arrived and scored by now.
    scene.test.Frames(120);
    EXPECT_TRUE(scene.Coins().empty());
    EXPECT_EQ(ScoreManager::Instance()->Score(), 0);
}

// Pixel (0, 0) is half the canvas to the left of and below its centre, which gives (-540, -960).
// The destination passed in differs from the scene's target at (300, 700), so the end position
// shows which one was used.
TEST(EffectsManagerTest, AWorldBurstWithoutSpawnPointStartsAtTheScreensLowerLeftCornerAndAGivenDestinationWins) {
    EffectsScene scene;
    scene.Effects().ShowRewardBurstWorldSpace(1, std::nullopt, Vector2{-200, 50});
    ASSERT_EQ(scene.Coins().size(), 1u);
    EXPECT_EQ(scene.Coins()[0]->AnchoredPosition(), (Vector2{-540, -960}))
        << "the centre-anchored coin's pivot at pixel (0, 0)";
    scene.test.Frames(61);
    EXPECT_EQ(scene.Coins()[0]->AnchoredPosition(), (Vector2{-200, 50}));
}

TEST(EffectsManagerTest, ShakesSelectTheirSignalAndNeedAListeningController) {
    EffectsScene scene;
    Engine::World& world = scene.test.World();
    CameraImpulseController& controller = *CameraImpulseController::Instance().Get();
    const Engine::CameraImpulseSystem& impulses = *Engine::CameraImpulseSystem::Find(world);
    EffectsManager::ShakeCamera(CameraImpulseType::Heavy);
    EffectsManager::ShakeCamera(CameraImpulseType::Light);
    // No frame runs in this test, so game time stands still and no impulse can run out between the
    // counts.
    EXPECT_EQ(impulses.ActiveCount(world.Time().GameTime()), 2u);
    // Each shake puts its signal on the shared source, so the last one asked for, Light, is what
    // remains there.
    EXPECT_EQ(controller.ImpulseSource()->ImpulseDefinition.RawSignal->GetName(), "Light");
    EffectsManager::ShakeCamera(static_cast<CameraImpulseType>(7));
    EXPECT_EQ(controller.ImpulseSource()->ImpulseDefinition.RawSignal->GetName(), "Light")
        << "an unknown type keeps it";

    controller.SetEnabled(false);
    EffectsManager::ShakeCamera(CameraImpulseType::Medium);
    // The three are Heavy, Light and the unknown type, which still sent an impulse with the signal
    // it kept. Medium, asked for while the controller was disabled, added none.
    EXPECT_EQ(impulses.ActiveCount(world.Time().GameTime()), 3u) << "nothing hears a shake without a controller";
}

TEST(EffectsManagerTest, ConfettiPlaysAtItsTemplatesPlaceAndAMissingTypeIsAnError) {
    EffectsScene scene;
    const Engine::Ref<Engine::SceneObject> played =
        scene.Effects().PlayConfetti(EffectsManager::ConfettiType::Confetti_1);
    ASSERT_TRUE(played);
    EXPECT_EQ(played->GetName(), "Confetti");
    EXPECT_EQ(played->GetTransform().Position(), (Engine::Vector3{1, 2, 3}));
    EXPECT_EQ(played->GetTransform().Rotation(), Engine::Quaternion::Euler(0, 90, 0));
    // What is returned has to be a living copy in the world, placed where the template says, and
    // not the template itself.
    EXPECT_FALSE(scene.test.World().IsTemplate(*played));

    // A type without an entry gives an empty reference and an error in the log instead of an
    // exception, so callers have to check the result before using it.
    EXPECT_FALSE(scene.Effects().PlayConfetti(EffectsManager::ConfettiType::Confetti_3));
    EXPECT_TRUE(scene.test.LogLines().Contains(Engine::LogLevel::Error, "no confetti template for Confetti_3"));
}

TEST(EffectsManagerTest, ARepeatedConfettiTypeIsReportedAndTheEntriesAfterItAreLeftOut) {
    // The repeat is in the middle, so the test can look at both sides of it: the first entry keeps
    // its template, and the valid Confetti_2 after the repeat is not taken in.
    EffectsScene scene(R"([{"confettiType": "Confetti_1", "template": "templates/Confetti.json"},
                          {"confettiType": "Confetti_1", "template": "templates/Streamers.json"},
                          {"confettiType": "Confetti_2", "template": "templates/Streamers.json"}])");
    // Nothing has been played yet, so the repeat is reported while the scene loads, not when the
    // type is first used.
    EXPECT_TRUE(scene.test.LogLines().Contains(Engine::LogLevel::Error, "Confetti_1 more than once"));
    EXPECT_EQ(scene.Effects().PlayConfetti(EffectsManager::ConfettiType::Confetti_1)->GetName(), "Confetti");
    EXPECT_FALSE(scene.Effects().PlayConfetti(EffectsManager::ConfettiType::Confetti_2));
}

}  // namespace
