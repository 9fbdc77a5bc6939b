/*
 * Loads the progress panel in one of its three styles (Stage, Fill or Race) and checks what its
 * sliders show as level, progress and runners change. Progress enters either through the panel or
 * through the level manager, whose changes the panel follows, and is read back from the scene
 * objects. The race tests follow marks that runners claim by index; the stage tests follow marks
 * that fill over time, so they let frames pass before reading the fill amounts. The last tests
 * press the level step buttons and switch the development flag they depend on.
 */
#include "ProgressPanelFixture.h"

#include "engine/core/Color.h"
#include "engine/core/LogLevel.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedPointerSource.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/DevelopmentBuild.h"
#include "game/ui/FillProgressSlider.h"
#include "game/ui/RaceIndicatorBehaviour.h"
#include "game/ui/RaceProgressSlider.h"
#include "game/ui/StageIndicatorBehaviour.h"
#include "game/ui/StageProgressSlider.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace GameUiTesting {

namespace {

using Engine::Color;
using Engine::Vector2;
using State = LevelManager::LevelStateType;

class LevelProgressPanelTest : public ProgressPanelFixture {
protected:
    // Joins both texts so that one comparison covers them: level 9 reads "9 10".
    std::string Texts() const {
        return Part<Engine::Text>("Progress/Current").GetText() + " " + Part<Engine::Text>("Progress/Next").GetText();
    }
};

// One row for each style, with the visibility expected of all three sliders. The style's name also
// serves as the name of the generated test.
struct StyleCase {
    const char* Style;
    bool StageShown;
    bool FillShown;
    bool RaceShown;
};

void PrintTo(const StyleCase& c, std::ostream* out) { *out << c.Style; }

class ProgressStyleTest : public ProgressPanelFixture, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(ProgressStyleTest, OnlyTheSliderOfTheChosenStyleIsShown) {
    const StyleCase& c = GetParam();
    Load(c.Style);
    EXPECT_EQ(Object("Progress/Stage").ActiveSelf(), c.StageShown);
    EXPECT_EQ(Object("Progress/Fill").ActiveSelf(), c.FillShown);
    EXPECT_EQ(Object("Progress/Race").ActiveSelf(), c.RaceShown);
    // The log must hold no errors either, so the hidden sliders do not complain about being
    // unused.
    EXPECT_EQ(test.LogLines().Count(Engine::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Styles, ProgressStyleTest,
                         ::testing::Values(StyleCase{"Stage", true, false, false},
                                           StyleCase{"Fill", false, true, false},
                                           StyleCase{"Race", false, false, true}),
                         [](const ::testing::TestParamInfo<StyleCase>& test) { return std::string(test.param.Style); });

// Uses a bare world instead of the fixture, because the fixture's scene is what brings in a panel.
TEST(LevelProgressPanelInstanceTest, IsAbsentUntilAPanelIsCreated) {
    Testing::TestWorld test;
    EXPECT_FALSE(LevelProgressPanel::Instance());
}

TEST_F(LevelProgressPanelTest, TheInstanceIsThePanelCreatedLast) {
    Load("Fill");
    EXPECT_TRUE(LevelProgressPanel::Instance() == Engine::Ref<LevelProgressPanel>(Panel()));
    // Copies the whole panel under the same canvas, which makes the copy the newest panel and so
    // the instance.
    const Engine::Ref<Engine::SceneObject> copy = test.World().Instantiate(Object("Progress"), &canvas->GetTransform());
    const Engine::Ref<LevelProgressPanel> copied = copy->GetComponent<LevelProgressPanel>();
    EXPECT_TRUE(LevelProgressPanel::Instance() == copied);

    copied->SetFill(0.4f);
    EXPECT_FLOAT_EQ(copy->GetTransform().Find("Fill")->GetSceneObject().GetComponent<Engine::Slider>()->Value(), 0.4f)
        << "the copy drives its own slider";
    // The original's slider stays at 0, which it would not if the copy still referred to the
    // objects it was copied from.
    EXPECT_FLOAT_EQ(Part<Engine::Slider>("Progress/Fill").Value(), 0.0f);
}

TEST_F(LevelProgressPanelTest, TheLevelTextsShowTheLevelAndTheNextOneAndFollowLevelChanges) {
    // The last argument is the level to begin on, the one before it the number of placed race
    // marks.
    Load("Stage", 2, 9);
    EXPECT_EQ(Texts(), "9 10");
    Manager().GoToNextLevelImmediate();
    EXPECT_EQ(Texts(), "10 11");

    Panel().SetEnabled(false);
    // The level does move on to 11 here; just the texts stay behind.
    Manager().GoToNextLevelImmediate();
    EXPECT_EQ(Texts(), "10 11") << "a disabled panel no longer follows the level";
}

TEST_F(LevelProgressPanelTest, TheFillStyleClampsShowsAndRaisesOnFilledOnEveryWriteThatReachesOne) {
    Load("Fill");
    int filled = 0;
    // Counts how often the event is raised, since the test is about repeated writes and not just
    // about the first one.
    Part<FillProgressSlider>("Progress/Fill").OnFilled().SubscribeLambda([&] { ++filled; });
    Engine::Slider& slider = Part<Engine::Slider>("Progress/Fill");

    // 1.2 is clamped to 1 before it is compared, so it counts as filled.
    Panel().SetFill(1.2f);
    EXPECT_EQ(Panel().Fill(), 1.0f);
    EXPECT_EQ(slider.Value(), 1.0f);
    EXPECT_EQ(filled, 1);
    // The value does not change, yet the event is raised again: it depends on the value written,
    // not on a change. A listener must cope with repeated calls within one level.
    Panel().SetFill(1.0f);
    EXPECT_EQ(filled, 2);
    Panel().SetFill(0.5f);
    EXPECT_EQ(filled, 2);
    EXPECT_EQ(slider.Value(), 0.5f);

    Manager().SetProgress(0.3f);
    EXPECT_FLOAT_EQ(slider.Value(), 0.3f) << "the panel follows the tracker's progress";
}

// Helpers for reading the marks that lie on the race track. The track is 600 units long, as a
// progress of 0.5 puts a mark at x = 300.
class RaceTest : public LevelProgressPanelTest {
protected:
    RaceIndicatorBehaviour& Mark(int index) {
        return Part<RaceIndicatorBehaviour>("Progress/Race/Track/Mark" + std::to_string(index));
    }
    static Color ColorOf(const RaceIndicatorBehaviour& mark) { return mark.MarkImage->GetColor(); }
    static Vector2 PlaceOf(const RaceIndicatorBehaviour& mark) { return mark.MarkRect->AnchoredPosition(); }
    RaceProgressSlider& Race() { return Part<RaceProgressSlider>("Progress/Race"); }

    // The colour a level set-up gives the marks. They are white in the scene itself, as the test
    // of the other styles shows, so grey proves that the set-up ran.
    static constexpr Color GREY{0.5f, 0.5f, 0.5f, 1.0f};
};

TEST_F(RaceTest, EveryLevelSetUpHidesThePlacedMarksInTheirDefaultColourAtTheStartAndShowsTheFinish) {
    Load("Race");
    EXPECT_TRUE(Object("Progress/Race/Finish").ActiveSelf());
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(Mark(i).GetSceneObject().ActiveSelf());
        EXPECT_EQ(ColorOf(Mark(i)), GREY);
        EXPECT_EQ(PlaceOf(Mark(i)), Vector2(0, 0));
    }

    // Changes everything a set-up has to undo: visibility, colour and place.
    Panel().RegisterRaceIndicator(1, Color::Blue(), 0.0f);
    Panel().UpdateRaceIndicatorProgress(1, 0.8f);
    // Completing the level sets up the next one, which resets the mark without a call from the
    // runner.
    Manager().CompleteLevel();
    EXPECT_FALSE(Mark(1).GetSceneObject().ActiveSelf());
    EXPECT_EQ(ColorOf(Mark(1)), GREY);
    EXPECT_EQ(PlaceOf(Mark(1)), Vector2(0, 0));
}

TEST_F(RaceTest, RunnersClaimThePlacedMarksByIndexAndMoveThemAlongTheTrack) {
    Load("Race");
    // Registered in reverse order, so a mark chosen by order of arrival instead of by index would
    // get the wrong colour.
    Panel().RegisterRaceIndicator(1, Color::Blue(), 0.0f);
    Panel().RegisterRaceIndicator(0, Color::Red(), 0.0f);
    EXPECT_EQ(ColorOf(Mark(1)), Color::Blue());
    EXPECT_EQ(ColorOf(Mark(0)), Color::Red());
    EXPECT_TRUE(Mark(0).GetSceneObject().ActiveSelf());
    EXPECT_TRUE(Mark(1).GetSceneObject().ActiveSelf());

    Panel().UpdateRaceIndicatorProgress(1, 0.5f);
    EXPECT_EQ(PlaceOf(Mark(1)), Vector2(300, 0));
    EXPECT_EQ(PlaceOf(Mark(0)), Vector2(0, 0));
    // 1.25 of 600 units is 750, past the end of the track.
    Panel().UpdateRaceIndicatorProgress(0, 1.25f);
    EXPECT_EQ(PlaceOf(Mark(0)), Vector2(750, 0)) << "the progress is not clamped";
    EXPECT_EQ(Race().Indicators().size(), 2u);
}

TEST_F(RaceTest, WithoutPlacedMarksTheFirstRegistrationCopiesTheTemplateAndTheNextRecoloursThatCopy) {
    Load("Race", 0);
    // There are no placed marks, so the runner's index 1 finds none and a copy is made. The copy
    // becomes entry 0 of the list, whatever index the runner gave.
    Panel().RegisterRaceIndicator(1, Color::Blue(), 0.5f);
    ASSERT_EQ(Race().Indicators().size(), 1u);
    RaceIndicatorBehaviour& copy = *Race().Indicators()[0].Get();
    EXPECT_TRUE(copy.GetTransform().Parent() == &Object("Progress/Race/Track").GetTransform());
    EXPECT_TRUE(copy.GetSceneObject().ActiveSelf()) << "shown although the template is hidden";
    EXPECT_EQ(ColorOf(copy), Color::Blue());
    EXPECT_EQ(PlaceOf(copy), Vector2(300, 0));

    // Index 0 now finds the first runner's copy and takes it over with colour and place, so two
    // runners share a single mark here.
    Panel().RegisterRaceIndicator(0, Color::Red(), 0.0f);
    ASSERT_EQ(Race().Indicators().size(), 1u);
    EXPECT_EQ(ColorOf(copy), Color::Red());
    EXPECT_EQ(PlaceOf(copy), Vector2(0, 0));

    Manager().CompleteLevel();
    ASSERT_EQ(Race().Indicators().size(), 1u) << "the copy is a mark under the slider now";
    EXPECT_FALSE(copy.GetSceneObject().ActiveSelf());
}

// Runners call the update every frame, registered or not, whatever the style.
TEST_F(RaceTest, UpdatesOfMarksNobodyRegisteredAreIgnored) {
    Load("Race", 0);
    // The list is still empty, so index 0 is already out of range; -1 lies below the range.
    Panel().UpdateRaceIndicatorProgress(0, 0.5f);
    Panel().UpdateRaceIndicatorProgress(-1, 0.5f);
    Panel().RegisterRaceIndicator(1, Color::Blue(), 0.0f);
    // The runner registered as 1, but the list has just entry 0, so its updates reach no mark.
    Panel().UpdateRaceIndicatorProgress(1, 0.5f);
    EXPECT_EQ(PlaceOf(*Race().Indicators()[0].Get()), Vector2(0, 0)) << "index 1 has no mark: the copy is 0";
    Frames(1);
    // Counts entries of every level, because a message per frame and runner would flood the log.
    EXPECT_EQ(test.LogLines().Entries.size(), 0u);
}

TEST_F(RaceTest, OtherStylesRegisterNothingAndIgnoreUpdates) {
    Load("Fill");
    Panel().RegisterRaceIndicator(0, Color::Red(), 0.5f);
    Panel().UpdateRaceIndicatorProgress(0, 0.5f);
    // White is the colour from the scene: under another style not even the race set-up touches the
    // marks.
    EXPECT_EQ(ColorOf(Mark(0)), Color::White());
    EXPECT_EQ(PlaceOf(Mark(0)), Vector2(0, 0));
    EXPECT_EQ(test.LogLines().Entries.size(), 0u);
}

TEST_F(RaceTest, ANegativeRunnerIndexIsRefusedByName) {
    Load("Race");
    // Registering is stricter than updating, which ignores the same index without an exception.
    EXPECT_THROW(Panel().RegisterRaceIndicator(-1, Color::Red(), 0.0f), std::invalid_argument);
}

// Helpers for the stage marks, whose fills run over several frames. Tests wait for them to end
// before comparing amounts exactly.
class StageTest : public LevelProgressPanelTest {
protected:
    StageProgressSlider& Stage() { return Part<StageProgressSlider>("Progress/Stage"); }
    Engine::Image& Done(int index) {
        return Part<Engine::Image>("Progress/Stage/Stage" + std::to_string(index) + "/Done");
    }
    // The completion fill of the marks Stage0..Stage2.
    std::vector<float> Fills() { return {Done(0).FillAmount(), Done(1).FillAmount(), Done(2).FillAmount()}; }
    // Long enough for every running mark fill to end.
    void FillsEnd() { Frames(3); }
};

TEST_F(StageTest, TheMarksAreOrderedLeftToRightAndThoseBeyondTheStagesAreHidden) {
    // The level has three stages while the scene has at least four marks, Stage0 to Stage3, so
    // Stage3 is left over.
    Load("Stage");
    const auto& marks = Stage().Indicators();
    ASSERT_EQ(marks.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(marks[static_cast<std::size_t>(i)]->GetSceneObject().GetName(), "Stage" + std::to_string(i));
        EXPECT_TRUE(marks[static_cast<std::size_t>(i)]->GetSceneObject().ActiveSelf());
    }
    EXPECT_FALSE(Object("Progress/Stage/Stage3").ActiveSelf());
    // A hundred percent shared by three stages in whole numbers: 100 / 3 = 33, the remainder
    // dropped.
    EXPECT_EQ(Stage().GetFillStep(), 33);
}

// Progress is the fraction the manager receives, Percent the whole number the panel then reports,
// and Fills the end state of the three marks.
struct StageCase {
    float Progress;
    float Percent;
    std::vector<float> Fills;
};

void PrintTo(const StageCase& c, std::ostream* out) { *out << c.Progress; }

class StageFillTest : public StageTest, public ::testing::WithParamInterface<StageCase> {};

// A mark fills once the percentage reaches its multiple of the step 33. So 32 fills none, 50 one,
// 66 two, and 99 all three, before the level is complete.
TEST_P(StageFillTest, EveryStageThatTheProgressCompletesFills) {
    const StageCase& c = GetParam();
    Load("Stage");
    // Lets fills started by loading run out, so that those seen later come from the progress
    // alone.
    FillsEnd();
    Manager().SetProgress(c.Progress);
    EXPECT_EQ(Panel().Fill(), c.Percent);
    FillsEnd();
    EXPECT_EQ(Fills(), c.Fills);
}

INSTANTIATE_TEST_SUITE_P(Progress, StageFillTest,
                         ::testing::Values(StageCase{0.32f, 32, {0, 0, 0}}, StageCase{0.5f, 50, {1, 0, 0}},
                                           StageCase{0.66f, 66, {1, 1, 0}}, StageCase{0.99f, 99, {1, 1, 1}},
                                           StageCase{1.0f, 100, {1, 1, 1}}));

TEST_F(StageTest, TheFillIsTheNearestWholePercentWithHalvesToTheEvenOne) {
    Load("Stage");
    const struct {
        float Fraction;
        // 0.125 and 0.375 are exact in binary and give true halves: 12.5 goes down to the even 12,
        // 37.5 up to the even 38. Values outside 0 to 1 are clamped first.
        float Percent;
    } cases[] = {{0.125f, 12}, {0.375f, 38}, {0.994f, 99}, {1.5f, 100}, {-0.2f, 0}};
    for (const auto& c : cases) {
        Stage().SetFill(c.Fraction);
        EXPECT_EQ(Stage().Fill(), c.Percent) << c.Fraction;
    }
}

TEST_F(StageTest, AMarkFillsWithTheDefaultEaseOverGameTime) {
    Load("Stage");
    FillsEnd();
    test.World().Time().SetTimeScale(0.0f);
    Panel().SetFill(0.5f);
    Frames(2);
    EXPECT_EQ(Done(0).FillAmount(), 0.0f) << "paused game time holds the fill";
    // Completion is a state of its own, set when the fill starts; the amount on screen catches up
    // later. Code that asks whether a stage is done need not wait for the animation.
    EXPECT_TRUE(Stage().Indicators()[0]->IsComplete()) << "the mark is enabled as its fill begins";

    test.World().Time().SetTimeScale(1.0f);
    // A fill takes 0.25 seconds of game time, so a frame of 0.125 seconds brings it to the middle
    // of its ease.
    test.Frames(1, 0.125f);
    EXPECT_FLOAT_EQ(Done(0).FillAmount(), Engine::EaseValue(Engine::TweenService::DEFAULT_EASE, 0.5f));
    test.Frames(1, 0.125f);
    EXPECT_EQ(Done(0).FillAmount(), 1.0f);
}

TEST_F(StageTest, AFallingProgressEmptiesNothingButTheNextLevelEmptiesEveryMark) {
    Load("Stage");
    Panel().SetFill(0.99f);
    FillsEnd();
    // 10 percent is below the first step of 33, yet the marks already filled keep their fill
    // within the level.
    Panel().SetFill(0.1f);
    FillsEnd();
    EXPECT_EQ(Fills(), (std::vector<float>{1, 1, 1}));

    Manager().CompleteLevel();
    // The wait is needed again, so that any fill still running is over before the amounts are
    // compared.
    FillsEnd();
    EXPECT_EQ(Fills(), (std::vector<float>{0, 0, 0}));
}

TEST_F(StageTest, WithoutStagesWritingTheFillLeavesTheMarksAlone) {
    Load("Stage");
    FillsEnd();
    // With no stages there is nothing to divide 100 by, so the step is 0. Writing the fill must
    // then not take 0 as a step that any percentage reaches.
    Stage().SetStagesCount(0);
    EXPECT_EQ(Stage().GetFillStep(), 0);
    Panel().SetFill(1.0f);
    FillsEnd();
    EXPECT_EQ(Fills(), (std::vector<float>{0, 0, 0}));
    // Unchanged amounts could also mean a fill that has not got going, so the running tweens are
    // counted too.
    EXPECT_EQ(Engine::TweenService::Of(test.World()).ActiveCount(), 0u);

    // Unlike the count alone, this rebuilds the marks: the list becomes empty and the placed marks
    // are hidden.
    Stage().SetStages(0);
    EXPECT_TRUE(Stage().Indicators().empty());
    EXPECT_FALSE(Object("Progress/Stage/Stage0").ActiveSelf());
    Panel().SetFill(1.0f);
    EXPECT_EQ(test.LogLines().Entries.size(), 0u);
}

TEST_F(StageTest, SettingTheStagesRebuildsTheMarksAndShowsTheProgressAgain) {
    Load("Stage");
    Panel().SetFill(0.5f);
    FillsEnd();
    // No new progress is written after this. The 50 percent from before are applied to the new
    // step of 25, so two marks fill where three stages had filled one.
    Stage().SetStages(4);
    FillsEnd();
    ASSERT_EQ(Stage().Indicators().size(), 4u);
    EXPECT_TRUE(Object("Progress/Stage/Stage3").ActiveSelf());
    EXPECT_EQ(Stage().GetFillStep(), 25);
    EXPECT_EQ(Fills(), (std::vector<float>{1, 1, 0})) << "50 percent of 4 stages";
}

// The two buttons are pressed through the UI as a finger would: the input service's scripted
// mouse, the UI's routing and the button's click.
struct StepCase {
    const char* Name;
    // Whether the world counts as a development build, which decides if a press has an effect.
    bool Development;
    Vector2 Press;
    int LevelAfter;
    // A step also starts the level, so Playing tells a step from a press that was ignored.
    State StateAfter;
};

void PrintTo(const StepCase& c, std::ostream* out) { *out << c.Name; }

class LevelStepButtonTest : public ProgressPanelFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(LevelStepButtonTest, StepAndRestartTheLevelOnlyInADevelopmentBuild) {
    const StepCase& c = GetParam();
    // Set before loading, so the panel comes up with the flag already in place.
    DevelopmentBuild::Set(test.World(), c.Development);
    Load("Stage", 2, 5);
    auto source = std::make_unique<Engine::ScriptedPointerSource>(160.0f);
    // Press and release are queued together, so the single frame below sees a complete click.
    source->MouseDown(0.0, c.Press);
    source->MouseUp(0.0, c.Press);
    Engine::InputService::Install(test.World()).SetSource(std::move(source));

    Frames(1);
    EXPECT_EQ(Manager().Level(), c.LevelAfter);
    EXPECT_EQ(Manager().LevelState(), c.StateAfter);
    // The level shown must agree with the manager's, both after a step and after an ignored press.
    EXPECT_EQ(Part<Engine::Text>("Progress/Current").GetText(), std::to_string(c.LevelAfter));
}

// Screen positions in pixels that must lie on the buttons; if the layout moves them, the
// development cases fail because nothing is pressed.
constexpr Vector2 PREVIOUS_BUTTON{50, 1670};
constexpr Vector2 NEXT_BUTTON{1030, 1670};

INSTANTIATE_TEST_SUITE_P(Builds, LevelStepButtonTest,
                         ::testing::Values(StepCase{"DevelopmentPrevious", true, PREVIOUS_BUTTON, 4, State::Playing},
                                           StepCase{"DevelopmentNext", true, NEXT_BUTTON, 6, State::Playing},
                                           StepCase{"ReleasePrevious", false, PREVIOUS_BUTTON, 5, State::NotPlaying},
                                           StepCase{"ReleaseNext", false, NEXT_BUTTON, 5, State::NotPlaying}),
                         [](const ::testing::TestParamInfo<StepCase>& test) { return std::string(test.param.Name); });

TEST(DevelopmentBuildTest, AWorldFollowsTheBuildUntilItIsSwitched) {
    Testing::TestWorld test;
    EXPECT_EQ(DevelopmentBuild::IsOn(test.World()), DevelopmentBuild::BUILT_FOR_DEVELOPMENT);
    // Each switch is written relative to the build's own constant, so the test holds in
    // development and release builds alike. Going back at the end shows that the flag can be set
    // both ways.
    DevelopmentBuild::Set(test.World(), !DevelopmentBuild::BUILT_FOR_DEVELOPMENT);
    EXPECT_EQ(DevelopmentBuild::IsOn(test.World()), !DevelopmentBuild::BUILT_FOR_DEVELOPMENT);
    DevelopmentBuild::Set(test.World(), DevelopmentBuild::BUILT_FOR_DEVELOPMENT);
    EXPECT_EQ(DevelopmentBuild::IsOn(test.World()), DevelopmentBuild::BUILT_FOR_DEVELOPMENT);
}

}  // namespace

}  // namespace GameUiTesting
