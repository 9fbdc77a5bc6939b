/*
 * Runs the authored miner scene in a test world and checks what the planner logs, where the miner
 * stands at each step and whether the screen labels keep up. The fixture loads the project and
 * scene, finds the miner among the scene's roots, and registers a log sink that pairs the miner's
 * messages with its position. The tests then advance the world by frames and compare those lines,
 * the agent's beliefs and the navigator's state. The label test builds its own world, since it
 * needs a screen size and a camera but no sink.
 */
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/LogLevel.h"
#include "engine/core/LogSink.h"
#include "engine/core/Rect.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/planning/GoapAgentBehaviour.h"
#include "game/planning/GoapNavigatorBehaviour.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using Engine::Vector3;
using Varidezeroz::Experimental::GoapAgentBehaviour;
using Varidezeroz::Experimental::GoapNavigatorBehaviour;

namespace {

// Notes where the miner stands whenever one of its lines is logged, so each action's end can be
// checked against the place it was to be run at.
class MinerPositionSink final : public Engine::LogSink {
public:
    // One logged line without its "Miner: " prefix. The position is held by value, so it stays
    // what it was at the moment of logging while the miner walks on.
    struct Line {
        std::string Message;
        Vector3 Position;
    };

    void Write(const Engine::LogEntry& entry) override {
        // Runs for log entries from the whole world, so the prefix picks out the miner's own. The
        // prefix is seven characters long, hence substr(7): "Miner: end: rest" is kept as "end:
        // rest".
        if (miner && entry.Message.starts_with("Miner: "))
            lines.push_back({entry.Message.substr(7), miner->Position()});
    }

    // Not owned. While it is null, Write records nothing.
    Engine::Transform* miner = nullptr;
    std::vector<Line> lines;
};

class MinerSceneTest : public ::testing::Test {
protected:
    // The project is loaded before the scene, and the sink is added last, once its miner pointer
    // is set. Lines logged during loading are therefore not in the list the tests compare.
    MinerSceneTest() : content(test.World(), ARCHERY_CONTENT_DIR) {
        content.LoadProject();
        Engine::Scene& scene = content.LoadScene("scenes/miner.json");
        Engine::SceneObject* miner = nullptr;
        for (Engine::SceneObject* root : scene.Roots())
            if (root->GetName() == "Miner") miner = root;
        agent = miner->GetComponent<GoapAgentBehaviour>();
        navigator = miner->GetComponent<GoapNavigatorBehaviour>();
        sink.miner = &miner->GetTransform();
        test.World().Log().AddSink(sink);
    }
    // The sink is declared after the world and so is destroyed before it. Removing it here, ahead
    // of any member's destruction, keeps the log from holding a dangling sink.
    ~MinerSceneTest() override { test.World().Log().RemoveSink(sink); }

    Testing::TestWorld test;
    Engine::ContentLibrary content;
    Engine::Ref<GoapAgentBehaviour> agent;
    Engine::Ref<GoapNavigatorBehaviour> navigator;
    MinerPositionSink sink;
};

// Lets the whole plan run undisturbed, then checks the log line by line, the place where each
// action ended and the final state of the tool.
TEST_F(MinerSceneTest, TheMinerPlansFromNothingAndWalksToEachPlaceItWorksAt) {
    ASSERT_TRUE(agent && navigator);
    EXPECT_EQ(agent->State().Text(), "nothing");
    // Where each place is before anything moves: the tool goes with the miner once picked up.
    std::map<std::string, Vector3> places;
    // Actions without a target are left out of the map, which is why the later lookup with at()
    // comes only after the target has been asserted.
    for (const auto& action : agent->Actions())
        if (action.Target) places[action.Name] = action.Target->Position();
    // Six hundred frames are the ten seconds named in the message below, at sixty frames a second.
    test.Frames(600);
    ASSERT_TRUE(navigator->Finished()) << "within ten seconds";

    std::vector<std::string> messages;
    for (const MinerPositionSink::Line& line : sink.lines) messages.push_back(line.Message);
    // The exact list of ten lines also rules out a second plan, a repeated action or an action
    // that starts before the previous one has ended.
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "plan: pick up tool, mine ore, deliver ore, rest",
                            "start: pick up tool",
                            "end: pick up tool",
                            "start: mine ore",
                            "end: mine ore",
                            "start: deliver ore",
                            "end: deliver ore",
                            "start: rest",
                            "end: rest",
                            "goal reached: HAS_TOOL, ORE_DELIVERED",
                        }));
    for (const MinerPositionSink::Line& line : sink.lines) {
        if (!line.Message.starts_with("end: ")) continue;
        // Drops the five characters of "end: ", so "end: mine ore" gives "mine ore", the key used
        // both in the action list and in the places map.
        const std::string name = line.Message.substr(5);
        const auto& actions = agent->Actions();
        const auto action = std::find_if(actions.begin(), actions.end(), [&](const auto& a) { return a.Name == name; });
        ASSERT_NE(action, actions.end()) << name;
        ASSERT_TRUE(action->Target) << name;
        const Vector3 target = places.at(name);
        // Arrival is judged on the ground plane with a tolerance of 0.05 for x and z. Height is
        // compared separately and more strictly, because walking must leave it at 1.
        EXPECT_NEAR(line.Position.x, target.x, 0.05f) << line.Message;
        EXPECT_NEAR(line.Position.z, target.z, 0.05f) << line.Message;
        EXPECT_FLOAT_EQ(line.Position.y, 1) << "walks on the ground: " << line.Message;
    }
    EXPECT_TRUE(agent->GoalReached());
    // Relies on the first action in the agent's list being the one that picks something up;
    // reordering the list breaks this line.
    const Engine::Transform& tool = *agent->Actions().front().PicksUp;
    EXPECT_EQ(tool.Parent(), sink.miner) << "the tool went with the miner";
    EXPECT_LT(Vector3::Distance(tool.Position(), sink.miner->Position()), 1.0f) << "at its side, by the bed now";
    EXPECT_EQ(test.LogLines().Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(test.LogLines().Count(Engine::LogLevel::Warning), 0u);
}

// Changes a belief behind the navigator's back. The plan already made stays in force until its
// next action is about to begin, and only then is it found unusable and replaced.
TEST_F(MinerSceneTest, AMinerWhoseBeliefsChangedUnderItsPlanPlansAgainWhenTheNextActionBegins) {
    // One frame is enough for the first plan to exist, which the assertion confirms, so the belief
    // set next contradicts a plan already under way.
    test.Frames(1);
    ASSERT_TRUE(navigator->CurrentPlan());
    agent->SetBelief("IS_TIRED", true);
    // Twice the time of the undisturbed run, as the new plan adds a rest before the mining.
    test.Frames(1200);
    EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Info,
                                         "Miner: mine ore cannot run from HAS_TOOL, IS_TIRED; planning again"));
    // Picking up the tool is absent from the second plan because HAS_TOOL already holds by then.
    // Rest comes first to clear IS_TIRED, and again at the end as in the ordinary plan.
    EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Info, "Miner: plan: rest, mine ore, deliver ore, rest"));
    EXPECT_TRUE(navigator->Finished());
    EXPECT_TRUE(agent->GoalReached());
}

}  // namespace

namespace {

// Every object of the miner scene is named on screen, the label over the object wherever it goes.
TEST(MinerLabelsTest, EachLabelStaysOverItsObject) {
    Testing::TestWorld test;
    Engine::ContentLibrary content(test.World(), ARCHERY_CONTENT_DIR);
    content.LoadProject();
    Engine::Scene& scene = content.LoadScene("scenes/miner.json");
    Engine::UiSystem& ui = Engine::UiSystem::Of(test.World());
    // The same 540 by 960 is passed to WorldToScreenPoint below; both must agree or the label and
    // the projected object would be measured on different screens.
    ui.SetScreenSize({540, 960});
    const Engine::Camera& camera = *test.World().FindObjectOfType<Engine::Camera>();
    // Throws for an unknown name rather than returning null, so callers can use the reference
    // directly.
    const auto root = [&](const std::string& name) -> Engine::SceneObject& {
        for (Engine::SceneObject* object : scene.Roots())
            if (object->GetName() == name) return *object;
        throw std::logic_error("no " + name);
    };
    // The tool leaves the roots once the miner holds it.
    const auto find = [&](const std::string& name) -> const Engine::Transform& {
        for (Engine::SceneObject* object : scene.Roots())
            if (object->GetName() == name) return object->GetTransform();
        return *root("Miner").GetTransform().Find(name);
    };
    // The counts add up: the checks happen after 1, 121 and 421 frames, which samples the scene at
    // the start and twice more later on.
    for (const int frames : {1, 120, 300}) {
        test.Frames(frames);
        for (const char* name : {"Miner", "Tool", "Mine", "Depot", "Bed"}) {
            SCOPED_TRACE(std::string(name) + " after " + std::to_string(frames) + " more frames");
            const Engine::Transform& label = *root("Labels").GetTransform().Find(std::string(name) + " Label");
            EXPECT_EQ(label.GetSceneObject().GetComponent<Engine::Text>()->GetText(), name);
            const Vector3 at = find(name).Position();
            const Vector3 screen = camera.WorldToScreenPoint(at, 540, 960);
            // The label's centre has to lie less than 25 pixels to either side of the projected
            // object and between 0 and 150 pixels above it, with y growing upwards.
            const Engine::Rect rect = *ui.ScreenRect(*label.GetSceneObject().GetComponent<Engine::RectTransform>());
            EXPECT_LT(std::abs(rect.Center().x - screen.x), 25.0f)
                << "over it, give or take the perspective of its height";
            EXPECT_GT(rect.Center().y, screen.y) << "above it";
            EXPECT_LT(rect.Center().y - screen.y, 150.0f) << "close above it";
        }
    }
}

}  // namespace
