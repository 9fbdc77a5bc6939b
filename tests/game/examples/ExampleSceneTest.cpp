/*
 * Plays the example scene from its content files and checks the whole chain: a held finger slides
 * the cube, planes it enters give score, camera shakes and pop-ups, and the finish wins the level
 * with a reward burst. The fixture loads the scene, starts the level through the start panel and
 * records the shakes. Tests then either press a scripted finger or put the cube somewhere
 * directly, advance whole frames, and read the result from the level, score and target managers
 * and the UI. The last test does its own setup because it needs the level not yet started.
 */
#include "engine/content/ContentLibrary.h"
#include "engine/core/LogLevel.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedPointerSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/examples/CubeBumpLevelBehaviour.h"
#include "game/feedback/EffectsManager.h"
#include "game/feedback/RewardEntityComponents.h"
#include "game/feedback/TargetManager.h"
#include "game/generation/LevelGenerationManager.h"
#include "game/level/LevelManager.h"
#include "game/level/ScoreManager.h"
#include "game/ui/RaceIndicatorBehaviour.h"
#include "game/ui/RaceProgressSlider.h"
#include "game/ui/StartPanel.h"
#include "game/ui/TextPopUp.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Engine::Ref;
using Engine::Transform;
using Engine::Vector3;
using State = LevelManager::LevelStateType;
using Varidezeroz::Examples::CubeBumpLevelBehaviour;

namespace {

constexpr float FRAME = Testing::TestWorld::FRAME_TIME;
// The level's cube slides at 8 units a second from Z 2 towards the finish plane at Z 62.
constexpr float SPEED = 8.0f;
constexpr float CUBE_START_Z = 2.0f;
constexpr float FINISH_Z = 62.0f;
// The x of the first race mark at full progress; the second mark gets half as far.
constexpr float TRACK_WIDTH = 700.0f;

// The example scene from the content folder, its level started from the start panel, with a
// scripted finger on a 540 x 960 screen and every camera shake written down.
class ExampleSceneTest : public ::testing::Test {
protected:
    ExampleSceneTest() : content(test.World(), ARCHERY_CONTENT_DIR) {
        Engine::World& world = test.World();
        auto source = std::make_unique<Engine::ScriptedPointerSource>(160.0f);
        // The input service takes over the source below, so the plain pointer is kept here to
        // script touches later. It is valid only while the service holds the source.
        script = source.get();
        Engine::InputService::Install(world).SetSource(std::move(source));
        content.LoadProject();
        content.LoadScene("scenes/example.json");
        Engine::UiSystem::Of(world).SetScreenSize({540, 960});
        // Subscribed before the first frame, so shakes from the very start of the level would be
        // recorded too.
        shakes = EffectsManager::_cameraShake(world).SubscribeLambda(
            [this](EffectsManager::CameraImpulseType type) { shaken.push_back(type); });
        test.Frames(1);
        world.FindObjectOfType<StartPanel>()->OnClick();
        test.Frames(30);  // the start panel has closed
    }
    // The handler captures this fixture and writes to its list. Members are destroyed after this
    // body, the list before the world, so the handler is removed while both still exist.
    ~ExampleSceneTest() override { EffectsManager::_cameraShake(test.World()).Unsubscribe(shakes); }

    // Runs after each test of the fixture, so a logged error fails a test whose own expectations
    // all held.
    void TearDown() override {
        for (const Engine::LogEntry& entry : test.LogLines().Entries)
            EXPECT_NE(entry.Level, Engine::LogLevel::Error) << entry.Message;
    }

    Engine::SceneObject& Level() { return *LevelGenerationManager::Instance()->GetLevel(1).Get(); }
    Transform& Cube() { return *Level().GetTransform().Find("Cube"); }
    Transform& Plane(const char* name) { return *Level().GetTransform().Find(name); }
    // The touch is in the middle of the screen and stamped with the current time. It has no effect
    // until a following frame reads it, so callers have to advance frames after it.
    void Press() { script->TouchDown(Now(), 0, {270, 480}); }
    void Release() { script->TouchUp(Now(), 0, {270, 480}); }
    double Now() { return test.World().Time().RealtimeSinceStartup(); }
    // Puts the cube at z and lets the physics see it there.
    void PlaceCube(float z) {
        // The cube jumps there without touching what lies between, and without a finger or the
        // slide speed playing a part.
        Cube().SetPosition({0, 0.5f, z});
        test.Frames(1);
    }
    float MarkX(int index) {
        const RaceProgressSlider& race = *test.World().FindObjectOfType<RaceProgressSlider>();
        // A missing mark makes at() throw instead of reading past the end.
        return race.Indicators().at(static_cast<std::size_t>(index))->MarkRect->AnchoredPosition().x;
    }
    template <class T>
    std::vector<Ref<T>> Under(const char* canvasChild) {
        // The start panel serves only as a way to its parent, under which the named child is
        // searched. The panel object therefore has to stay findable after it has closed.
        std::vector<Ref<T>> found;
        test.World()
            .FindObjectOfType<StartPanel>()
            ->GetTransform()
            .Parent()
            ->Find(canvasChild)
            ->GetSceneObject()
            .GetComponentsInChildren(found);
        return found;
    }
    int Score() { return ScoreManager::Instance()->Score(); }

    // Declared first because the content library is built from this world, and so that the world
    // outlives the library on destruction.
    Testing::TestWorld test;
    Engine::ContentLibrary content;
    Engine::ScriptedPointerSource* script = nullptr;
    Engine::Event<EffectsManager::CameraImpulseType>::Handler shakes;
    std::vector<EffectsManager::CameraImpulseType> shaken;
};

TEST_F(ExampleSceneTest, TheCubeSlidesOnlyWhileTheFingerIsHeld) {
    ASSERT_EQ(LevelManager::Instance()->LevelState(), State::Playing);
    EXPECT_FLOAT_EQ(Cube().Position().z, CUBE_START_Z) << "no finger, no slide";
    EXPECT_EQ(TargetManager::Instance()->Target().Get(), &Cube()) << "the camera follows the cube";

    Press();
    test.Frames(10);  // the press arrives in the first of them, before the cube's late update
    const float held = Cube().Position().z;
    EXPECT_NEAR(held, CUBE_START_Z + 10 * FRAME * SPEED, 1e-3f);

    Release();
    test.Frames(1);
    const float released = Cube().Position().z;
    // The tolerance is far smaller than one frame's slide, so stopping a frame late would fail.
    EXPECT_NEAR(released, held, 1e-4f) << "the release stops it in the frame it arrives";
    test.Frames(20);
    EXPECT_FLOAT_EQ(Cube().Position().z, released);

    Press();
    test.Frames(5);
    EXPECT_NEAR(Cube().Position().z, released + 5 * FRAME * SPEED, 1e-3f) << "pressing again moves it on";
}

TEST_F(ExampleSceneTest, HalfwayToTheFinishTheProgressIsAHalfAndTheMarksAHalfAndAQuarter) {
    // The middle is (2 + 62) / 2 = 32. The cube starts one frame's slide before it, so the single
    // frame below ends on 32, with 30 of 60 units covered. The marks then belong at 350, 175 and 0
    // of 700.
    const float halfway = (CUBE_START_Z + FINISH_Z) / 2;
    Cube().SetLocalPosition({0, 0.5f, halfway - FRAME * SPEED});
    Press();
    test.Frames(1);
    ASSERT_NEAR(Cube().Position().z, halfway, 1e-3f);

    EXPECT_NEAR(LevelManager::Instance()->Progress(), 0.5f, 1e-4f);
    EXPECT_NEAR(MarkX(0), TRACK_WIDTH * 0.5f, 0.05f);
    EXPECT_NEAR(MarkX(1), TRACK_WIDTH * 0.25f, 0.05f);
    EXPECT_FLOAT_EQ(MarkX(2), 0.0f) << "the third mark never moves";
}

TEST_F(ExampleSceneTest, ACubeThatStartsOnTheFinishIsThereAlreadyRatherThanLostInADivisionByZero) {
    CubeBumpLevelBehaviour& level = *Level().GetComponent<CubeBumpLevelBehaviour>().Get();
    Transform& finish = Plane("Finish Plane");
    finish.GetSceneObject().GetComponent<Engine::BoxCollider>()->SetEnabled(false);  // no win panel over the finger
    // Only the plane's z matters for the distance, and it now equals the cube's.
    finish.SetPosition({0, 0, Cube().Position().z});
    level.SetEnabled(false);
    level.SetEnabled(true);  // measures the way again: none
    // Without a distance of exactly zero the expectations below would not exercise the special
    // case.
    ASSERT_EQ(level.DistanceToFinishOnStart(), 0.0f);

    Press();
    test.Frames(1);
    // Zero divided by zero would give NaN, which equals nothing, so these exact comparisons would
    // fail on it.
    EXPECT_EQ(LevelManager::Instance()->Progress(), 1.0f);
    EXPECT_EQ(MarkX(0), TRACK_WIDTH);
    EXPECT_EQ(MarkX(1), TRACK_WIDTH / 2);
}

TEST_F(ExampleSceneTest, TheRaceMarksAreRedYellowAndGreenFromTheLevelsStart) {
    const RaceProgressSlider& race = *test.World().FindObjectOfType<RaceProgressSlider>();
    ASSERT_EQ(race.Indicators().size(), 3u) << "two placed in the strip, the third cloned";
    // In the order of the indicator list, which the loop below walks by index; the size check
    // above keeps that within bounds.
    const Engine::Color expected[] = {Engine::Color::Red(), Engine::Color::Yellow(), Engine::Color::Green()};
    for (int i = 0; i < 3; ++i) {
        const RaceIndicatorBehaviour& mark = *race.Indicators()[static_cast<std::size_t>(i)];
        EXPECT_TRUE(mark.GetSceneObject().ActiveSelf()) << i;
        EXPECT_EQ(mark.MarkImage->GetColor(), expected[i]) << i;
        EXPECT_FLOAT_EQ(mark.MarkRect->AnchoredPosition().x, 0.0f) << i;
    }
}

TEST_F(ExampleSceneTest, EveryEntryIntoAPlaneShakesPopsUpInItsColourAndAddsItsScore) {
    const float plane = Plane("Plane 2").Position().z;
    // Waits two units short of the plane. The zero score checked next shows that this spot touches
    // nothing, so later points come from the entries alone.
    PlaceCube(plane - 2);
    ASSERT_EQ(Score(), 0);

    for (int entry = 1; entry <= 3; ++entry) {
        PlaceCube(plane);
        EXPECT_EQ(Score(), 20 * entry) << "entry " << entry;
        // Moving out again is what makes the next placement a new entry. Three rounds give 20, 40
        // and 60.
        PlaceCube(plane - 2);
    }
    // Exactly three shakes, all medium: the cube jumped to this plane, so no other plane added
    // one.
    EXPECT_EQ(shaken, std::vector<EffectsManager::CameraImpulseType>(3, EffectsManager::CameraImpulseType::Medium));

    const std::vector<Ref<TextPopUp>> popUps = Under<TextPopUp>("Pop-ups");
    ASSERT_EQ(popUps.size(), 3u);
    for (const Ref<TextPopUp>& popUp : popUps) {
        EXPECT_EQ(popUp->TextField()->GetText(), "+20");
        const Engine::Color tint = popUp->TextField()->GetColor();
        // 0xD9 is 217, so red is about 0.851. The tolerance is below one colour step of 1/255,
        // about 0.0039, so a neighbouring value would fail.
        EXPECT_NEAR(tint.r, 0xD9 / 255.0f, 1e-3f) << "the amber of the plane's material";
        EXPECT_NEAR(tint.g, 0xA4 / 255.0f, 1e-3f);
        EXPECT_NEAR(tint.b, 0x3A / 255.0f, 1e-3f);
    }
    EXPECT_EQ(LevelManager::Instance()->LevelState(), State::Playing) << "only the finish wins";
    EXPECT_TRUE(Under<RewardEntityComponents>("Rewards").empty());
}

TEST_F(ExampleSceneTest, SlidingAllTheWayBumpsEveryPlaneAndTheFinishWinsWithARewardBurst) {
    Press();
    // The 60 units take 7.5 seconds at 8 units a second. The frame limit ends the loop if the cube
    // gets stuck, and the check after it then reports the state.
    for (int frame = 0; frame < 600 && LevelManager::Instance()->LevelState() == State::Playing; ++frame)
        test.Frames(1);
    ASSERT_EQ(LevelManager::Instance()->LevelState(), State::Won);
    EXPECT_EQ(Score(), 10 + 20 + 30 + 50);
    using Type = EffectsManager::CameraImpulseType;
    // The order matters as well as the kinds: the shakes follow the planes in the order the cube
    // reaches them, the finish last.
    EXPECT_EQ(shaken, (std::vector<Type>{Type::Light, Type::Medium, Type::Heavy, Type::Heavy}));
    EXPECT_EQ(Under<RewardEntityComponents>("Rewards").size(), 12u);
    // The win comes on touching the finish, not necessarily at its exact z. One percent allows 0.6
    // of the 60 units, or 7 of the track's 700.
    EXPECT_NEAR(LevelManager::Instance()->Progress(), 1.0f, 0.01f);
    EXPECT_NEAR(MarkX(0), TRACK_WIDTH, TRACK_WIDTH * 0.01f);
}

TEST_F(ExampleSceneTest, TheFinishTouchedAgainAfterTheWinAddsScoreAndBurstsAgainButStaysWon) {
    const float finish = Plane("Finish Plane").Position().z;
    PlaceCube(finish - 2);
    PlaceCube(finish);
    ASSERT_EQ(LevelManager::Instance()->LevelState(), State::Won);
    ASSERT_EQ(Score(), 50);

    // Leaves the finish so that the next placement counts as a second entry. That adds another 50
    // points and 12 rewards to the first 12, which are still there only two frames later.
    PlaceCube(finish - 2);
    PlaceCube(finish);
    EXPECT_EQ(LevelManager::Instance()->LevelState(), State::Won);
    EXPECT_EQ(Score(), 100);
    EXPECT_EQ(Under<RewardEntityComponents>("Rewards").size(), 24u);
}

TEST_F(ExampleSceneTest, CompletingTheWonLevelGivesTheNextLevelAFreshCubeToFollow) {
    const float finish = Plane("Finish Plane").Position().z;
    PlaceCube(finish - 2);
    PlaceCube(finish);
    LevelManager::Instance()->CompleteLevel();
    test.Frames(1);

    // Level 2 is an object of its own, so the fixture's helpers, which look into level 1, cannot
    // be used from here on.
    const Ref<Engine::SceneObject> next = LevelGenerationManager::Instance()->GetLevel(2);
    ASSERT_TRUE(next);
    const Ref<CubeBumpLevelBehaviour> level = next->GetComponent<CubeBumpLevelBehaviour>();
    ASSERT_TRUE(level);
    // The new level measures its own way from the start, 62 - 2 = 60, although the old cube was
    // left at the finish.
    EXPECT_NEAR(level->DistanceToFinishOnStart(), FINISH_Z - CUBE_START_Z, 1e-3f);
    // Both levels have a child of this name; comparing addresses shows that the camera target
    // moved on to the new one.
    EXPECT_EQ(TargetManager::Instance()->Target().Get(), next->GetTransform().Find("Cube"));
    EXPECT_FLOAT_EQ(LevelManager::Instance()->Progress(), 0.0f);
}

}  // namespace

namespace {

// A new player's first touch: pressing "Hold To Slide" and holding on starts the level at the
// press and slides the cube at once, without a release first; letting go stops it.
TEST(ExampleHoldToSlideTest, HoldingTheStartPanelStartsTheLevelAndSlidesTheCube) {
    // The fixture is not used here, since its constructor already clicks the start panel and the
    // press has to do that itself.
    Testing::TestWorld test;
    Engine::ContentLibrary content(test.World(), ARCHERY_CONTENT_DIR);
    auto source = std::make_unique<Engine::ScriptedPointerSource>(160.0f);
    Engine::ScriptedPointerSource& finger = *source;
    Engine::InputService::Install(test.World()).SetSource(std::move(source));
    content.LoadProject();
    content.LoadScene("scenes/example.json");
    Engine::UiSystem::Of(test.World()).SetScreenSize({540, 960});
    test.Frames(30);  // the start panel has opened
    const Transform& cube = *LevelGenerationManager::Instance()->GetLevel(1)->GetTransform().Find("Cube");
    ASSERT_EQ(LevelManager::Instance()->LevelState(), State::NotPlaying);

    const double pressedAt = test.World().Time().RealtimeSinceStartup();
    finger.TouchDown(pressedAt, 0, {270, 480});
    test.Frames(2);
    EXPECT_EQ(LevelManager::Instance()->LevelState(), State::Playing) << "started by the press itself";
    test.Frames(60);
    const float slid = cube.Position().z - CUBE_START_Z;
    // 62 frames have passed since the press. About 61 of them should slide the cube, and three
    // frames' travel either way leaves room for the start of the level.
    EXPECT_NEAR(slid, SPEED * 61 * FRAME, SPEED * 3 * FRAME) << "sliding from the press on";

    finger.TouchUp(test.World().Time().RealtimeSinceStartup(), 0, {270, 480});
    test.Frames(2);
    // Read two frames after the release, so the release has been handled; from then on the
    // position must not change at all.
    const float stopped = cube.Position().z;
    test.Frames(30);
    EXPECT_EQ(cube.Position().z, stopped) << "letting go stops it";
}

}  // namespace
