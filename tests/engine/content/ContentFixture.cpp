/*
 * Sets up the world, project and library that the content tests share, and gives them helpers to
 * write files, count scene roots and catch a load's error.
 */
#include "ContentFixture.h"

#include "ContentTestTypes.h"
#include "engine/core/Scene.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace ContentTesting {

// The members are declared as folder, test, library, so the library is built last, from a folder
// and a world that already exist.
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

void ContentFixture::Write(const std::string& path, const std::string& text) const { folder.Write(path, text); }

void ContentFixture::WritePng(const std::string& path, int width, int height,
                              const std::vector<Engine::Color32>& topDown) const {
    const std::filesystem::path file = folder.Path() / path;
    std::filesystem::create_directories(file.parent_path());
    ASSERT_EQ(topDown.size(), static_cast<std::size_t>(width * height));
    // Four bytes a pixel make a row width * 4 bytes long. A failed ASSERT leaves only this method,
    // and the calling test goes on.
    ASSERT_NE(stbi_write_png(file.string().c_str(), width, height, 4, topDown.data(), width * 4), 0);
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
