#include "ContentFixture.h"

#include "ContentTestTypes.h"
#include "engine/core/Scene.h"

#include <fstream>

namespace ContentTesting {

ContentFixture::ContentFixture() : library(test.World(), folder.Path()) {
    World().SetProject(TestProject());
    Journal().clear();
}

Engine::ProjectSettings ContentFixture::TestProject() {
    Engine::ProjectSettings project;
    project.SetLayerName(8, "HitZone");
    project.SetLayerName(14, "Bot");
    project.AddTag("Door");
    project.AddTag("Bot");
    return project;
}

void ContentFixture::Write(const std::string& path, const std::string& text) const {
    const std::filesystem::path file = folder.Path() / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::size_t ContentFixture::SceneRootCount() {
    std::size_t count = 0;
    for (Engine::Scene* scene : World().LoadedScenes()) count += scene->RootCount();
    return count;
}

std::string ContentFixture::ErrorOf(const std::function<void()>& load) {
    try {
        load();
    } catch (const Engine::ContentError& error) {
        return error.what();
    }
    ADD_FAILURE() << "the load threw no ContentError";
    return "";
}

}  // namespace ContentTesting
