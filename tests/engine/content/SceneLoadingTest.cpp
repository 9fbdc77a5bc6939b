/*
 * Writes small scene and template files, loads them through the library, and checks the resulting
 * world: its objects, active scene, settings and the order in which hooks ran. Probe components
 * record their hooks in a shared journal, which the tests compare as a list of strings. Files have
 * to be written before the load that reads them.
 */
#include "ContentFixture.h"
#include "ContentTestTypes.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ContentTesting {

namespace {

class SceneLoadingTest : public ContentFixture {
protected:
    // Makes two roots and five objects in all: Managers, Stage, Left, Hidden and Off. Managers
    // refers to Stage/Left, which appears later in the file, so references can be resolved only
    // once the later objects exist.
    void WriteArena() {
        Write("templates/Lamp.json",
              R"({"name": "Lamp", "components": [{"type": "ContentProbe", "Partner": "Lamp"}]})");
        Write("scenes/Arena.json", R"({
          "settings": {"fog": true, "fogColor": "#808080FF", "fogMode": "Linear", "fogEndDistance": 150,
                       "ambientLight": [0.5, 0.5, 0.6]},
          "objects": [
            {"name": "Managers", "components": [{"type": "ContentProbe", "Count": 11, "Partner": "Stage/Left"}]},
            {"name": "Stage", "children": [
              {"template": "templates/Lamp.json", "name": "Left"},
              {"name": "Hidden", "active": false, "components": [{"type": "ContentProbe"}]},
              {"name": "Off", "components": [{"type": "ContentProbe", "enabled": false}]}
            ]}
          ]
        })");
    }
};

TEST_F(SceneLoadingTest, RunsEveryCreationHookThenEveryEnableHookThenFirstFrameHooksNextFrame) {
    WriteArena();
    Engine::Scene& scene = library.LoadScene("scenes/Arena.json");

    EXPECT_EQ(&World().ActiveScene(), &scene);
    EXPECT_EQ(scene.Name(), "Arena");
    ASSERT_EQ(scene.RootCount(), 2u);
    // Stage carries no probe and so never appears. Hidden is missing from both phases, while Off
    // is missing only from the enable phase.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Awake Managers", "Awake Left", "Awake Off", "OnEnable Managers",
                                                   "OnEnable Left"}))
        << "inactive objects wait, disabled behaviours are created but not enabled";

    // Emptied so that the next comparison sees only what the following frame adds.
    Journal().clear();
    test.Frames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Start Managers", "Start Left"}));
}

TEST_F(SceneLoadingTest, FieldsAndReferencesAreSetBeforeTheCreationHooks) {
    WriteArena();
    Engine::Scene& scene = library.LoadScene("scenes/Arena.json");
    auto managers = scene.Roots()[0]->GetComponent<ContentProbe>();
    EXPECT_EQ(managers->awakeCount, 11);
    // Root 1 is Stage, and its child 0 is Left, the lamp instance, because children keep their
    // order from the file.
    Engine::SceneObject& left = scene.Roots()[1]->GetTransform().GetChild(0).GetSceneObject();
    EXPECT_TRUE(managers->Partner == Engine::Ref<Engine::SceneObject>(&left));
    EXPECT_TRUE(left.GetComponent<ContentProbe>()->Partner == Engine::Ref<Engine::SceneObject>(&left))
        << "a template's reference to its own root points at the instance";
    EXPECT_FALSE(World().IsTemplate(left));
}

TEST_F(SceneLoadingTest, KeepsTheSceneSettings) {
    WriteArena();
    const Engine::SceneSettings& settings = library.SettingsOf(library.LoadScene("scenes/Arena.json"));
    EXPECT_TRUE(settings.Fog);
    EXPECT_EQ(settings.Mode, Engine::SceneSettings::FogMode::Linear);
    // Each 80 in "#808080FF" is hexadecimal for 128, and FF is 255.
    EXPECT_EQ(settings.FogColor, Engine::Color(Engine::Color32(128, 128, 128, 255)));
    EXPECT_EQ(settings.FogEndDistance, 150.0f);
    EXPECT_EQ(settings.FogDensity, 0.01f) << "absent settings keep their defaults";
    // The file gives three numbers, so alpha is filled in as 1.
    EXPECT_EQ(settings.AmbientLight, Engine::Color(0.5f, 0.5f, 0.6f, 1.0f));
}

TEST_F(SceneLoadingTest, EachLoadMakesANewSceneWhileTemplatesLoadOnce) {
    WriteArena();
    Engine::Scene& first = library.LoadScene("scenes/Arena.json");
    // Counted after the first load, so anything the template itself added is already included and
    // the second load should add exactly five.
    const std::size_t objects = World().ObjectCount();
    Engine::Scene& second = library.LoadScene("scenes/Arena.json");
    EXPECT_NE(&first, &second);
    EXPECT_EQ(&World().ActiveScene(), &second);
    EXPECT_EQ(World().ObjectCount(), objects + 5) << "five scene objects; the lamp template is not loaded again";

    World().UnloadScene(second);
    EXPECT_EQ(World().ObjectCount(), objects);
}

TEST_F(SceneLoadingTest, AFailedSceneRestoresTheActiveScene) {
    Write("scenes/Broken.json",
          R"({"objects": [{"name": "A", "components": [{"type": "ContentProbe", "Count": "x"}]}]})");
    // Taken before the failing load, because the check compares scene identity by address.
    Engine::Scene& before = World().ActiveScene();
    ErrorOf([&] { library.LoadScene("scenes/Broken.json"); });
    EXPECT_EQ(&World().ActiveScene(), &before);
}

TEST_F(SceneLoadingTest, LoadsInsideAnOpenScopeWithoutRunningHooksEarly) {
    WriteArena();
    {
        // The inner braces matter: hooks held back during the load run when this scope is
        // destroyed at the closing brace, so the journal is empty inside and starts with Managers
        // outside.
        Engine::World::LoadScope outer(World());
        library.LoadScene("scenes/Arena.json");
        EXPECT_TRUE(Journal().empty()) << "hooks wait for the outermost scope";
    }
    EXPECT_EQ(Journal().front(), "Awake Managers");
}

}  // namespace

}  // namespace ContentTesting
