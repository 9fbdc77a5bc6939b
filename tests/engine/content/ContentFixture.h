#pragma once

#include "engine/content/ContentLibrary.h"
#include "engine/core/Color32.h"
#include "engine/core/ProjectSettings.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ContentTesting {

// A world with a small project (layers "HitZone" 8 and "Bot" 14, tags "Door" and
// "Bot") and a library over an empty temporary content folder that tests fill.
class ContentFixture : public ::testing::Test {
protected:
    ContentFixture();

    Engine::World& World() { return test.World(); }
    void Write(const std::string& path, const std::string& text) const;
    // An RGBA PNG whose first pixel is the top-left one, as image files store them.
    void WritePng(const std::string& path, int width, int height, const std::vector<Engine::Color32>& topDown) const;
    // Root objects of every loaded scene (templates are not in scenes).
    std::size_t SceneRootCount();
    // The message of the ContentError the call throws; a failure when it throws none.
    static std::string ErrorOf(const std::function<void()>& load);

    static Engine::ProjectSettings TestProject();

    Testing::TemporaryFolder folder;
    Testing::TestWorld test;
    Engine::ContentLibrary library;
};

}  // namespace ContentTesting
