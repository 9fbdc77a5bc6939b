/*
 * Loads a small scene from JSON and lets an agent with a goal and a list of actions plan, walk and
 * act, frame by frame. Each test writes its own scene through Load, then follows the run through
 * the walker's position, its log lines and Finished(). The last test feeds in bad configurations
 * and checks that loading stops with an error that names the field and the file.
 */
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/LogLevel.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/planning/GoapAgentBehaviour.h"
#include "game/planning/GoapNavigatorBehaviour.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using Varidezeroz::Experimental::GoapAgentBehaviour;
using Varidezeroz::Experimental::GoapNavigatorBehaviour;

namespace {

// A walker 6 to the left of a post, in a content folder of its own, with the actions the test gives.
class GoapNavigatorTest : public ::testing::Test {
protected:
    GoapNavigatorTest() : content(test.World(), folder.Path()) {
        // The project file has to be in the temporary folder before LoadProject runs, since that
        // folder is the library's root.
        std::filesystem::copy_file(std::filesystem::path(ARCHERY_CONTENT_DIR) / "project.json",
                                   folder.Path() / "project.json");
        content.LoadProject();
    }

    // Both arguments are pasted into the JSON unescaped: actions must be a complete array, and
    // navigatorFields a list of fields without the enclosing braces.
    void Load(const std::string& actions, const std::string& navigatorFields = R"("agent": ".", "speed": 2)") {
        folder.Write("scenes/walk.json", R"({"objects": [
          {"name": "Post", "transform": {"position": [6, 3, 0]}},
          {"name": "Walker", "transform": {"position": [0, 1, 0]}, "components": [
            {"type": "GoapAgentBehaviour", "goal": [{"Key": "DONE", "Value": true}], "actions": )" +
                                             actions + R"(},
            {"type": "GoapNavigatorBehaviour", )" +
                                             navigatorFields + R"(}]}]})");
        Engine::Scene& scene = content.LoadScene("scenes/walk.json");
        // Index 1 is the Walker, the second object in the JSON, so the order of the objects there
        // matters. The pointer is usable only after a successful Load.
        walker = &scene.Roots().at(1)->GetTransform();
        navigator = walker->GetSceneObject().GetComponent<GoapNavigatorBehaviour>();
    }
    bool Logged(const std::string& line) { return test.LogLines().Contains(Engine::LogLevel::Info, "Walker: " + line); }

    Testing::TemporaryFolder folder;
    Testing::TestWorld test;
    Engine::ContentLibrary content;
    Engine::Transform* walker = nullptr;
    Engine::Ref<GoapNavigatorBehaviour> navigator;
};

// At 60 frames a second the walk takes about 180 frames. After 171 the walker is near 5.7, after
// 191 it has arrived but the half second is still running, and after 226 the action has ended. The
// post is 2 higher than the walker, which must not count as distance or lift it.
TEST_F(GoapNavigatorTest, WalksToTheTargetAlongTheGroundThenRunsTheActionForItsDuration) {
    Load(R"([{"Name": "touch post", "Effects": [{"Key": "DONE"}], "Target": "Post:Transform", "Duration": 0.5}])");
    test.Frames(1);
    EXPECT_TRUE(Logged("plan: touch post"));
    EXPECT_TRUE(Logged("start: touch post"));
    // 6 at 2 a second: three seconds.
    test.Frames(170);
    EXPECT_LT(walker->Position().x, 6.0f);
    EXPECT_GT(walker->Position().x, 5.0f);
    test.Frames(20);
    EXPECT_NEAR(walker->Position().x, 6, GoapNavigatorBehaviour::DEFAULT_REACH_DISTANCE) << "within reach";
    EXPECT_FLOAT_EQ(walker->Position().y, 1) << "the height stays";
    EXPECT_FALSE(Logged("end: touch post")) << "the action runs half a second there";
    test.Frames(35);
    EXPECT_TRUE(Logged("end: touch post"));
    // The goal is checked on a frame after the last action ends, hence one more.
    test.Frames(1);
    EXPECT_TRUE(navigator->Finished());
    EXPECT_TRUE(Logged("goal reached: DONE"));
}

TEST_F(GoapNavigatorTest, AnActionWithoutATargetRunsWhereTheAgentStands) {
    Load(R"([{"Name": "wave", "Effects": [{"Key": "DONE"}]}])");
    test.Frames(3);
    EXPECT_TRUE(Logged("end: wave"));
    EXPECT_FLOAT_EQ(walker->Position().x, 0);
    EXPECT_TRUE(navigator->Finished());
}

// No action provides CAN_WALK and the agent starts with no facts, so planning fails. Finished() is
// true here too: it means that the navigator has stopped, not that the goal was reached.
TEST_F(GoapNavigatorTest, AnUnreachableGoalIsWarnedOfOnceAndNothingMoves) {
    Load(R"([{"Name": "touch post", "Preconditions": [{"Key": "CAN_WALK"}], "Effects": [{"Key": "DONE"}],
              "Target": "Post:Transform"}])");
    test.Frames(60);
    EXPECT_EQ(test.LogLines().Count(Engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Warning, "Walker: no plan reaches the goal from nothing"));
    EXPECT_TRUE(navigator->Finished());
    EXPECT_FLOAT_EQ(walker->Position().x, 0);
}

TEST_F(GoapNavigatorTest, RefusesAConfigurationItCannotRun) {
    struct Case {
        const char* Actions;
        const char* Navigator;
        const char* Named;
    };
    // The first two rows break the navigator and the others break an action. The index in
    // "actions[0]" is part of the expected text, so the message must say which action is wrong.
    const Case cases[] = {
        {"[]", R"("agent": null)", "field \"agent\": not set"},
        {"[]", R"("agent": ".", "speed": 0)", "field \"speed\""},
        {R"([{"Name": "x", "Cost": -1}])", R"("agent": ".")", "field \"actions[0].Cost\""},
        {R"([{"Name": "x", "Duration": "Infinity"}])", R"("agent": ".")", "field \"actions[0].Duration\""},
        {R"([{"Cost": 1}])", R"("agent": ".")", "field \"actions[0].Name\""},
    };
    for (const Case& bad : cases) {
        try {
            Load(bad.Actions, bad.Navigator);
            // ADD_FAILURE does not end the test, so one configuration that loads by mistake does
            // not hide the results of the rest.
            ADD_FAILURE() << "loaded: " << bad.Actions << " " << bad.Navigator;
        } catch (const Engine::ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(bad.Named), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("scenes/walk.json"), std::string::npos) << error.what();
        }
    }
}

}  // namespace
