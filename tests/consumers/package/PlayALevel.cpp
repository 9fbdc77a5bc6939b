// Loads the installed game content into a headless world and steps it through the start of the
// first level; exits 0 when the scene loaded and its level manager runs level 1.
#include "engine/content/ContentLibrary.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformSystems.h"
#include "game/GameTypes.h"
#include "game/level/LevelManager.h"

#include <exception>
#include <iostream>

int main() {
    try {
        RegisterGameTypes();
        Engine::World world;
        Engine::ContentLibrary content(world, ARCHERY_CONTENT_DIR);
        content.LoadProject();
        Engine::PlatformSystems::Install(world);
        content.LoadScene("scenes/archery.json");
        for (int frame = 0; frame < 120; ++frame) world.Step(1.0f / 60.0f);
        const Engine::Ref<LevelManager> levels = LevelManager::Instance();
        if (!levels || levels->Level() != 1) {
            std::cerr << "the scene has no level manager at level 1\n";
            return 1;
        }
        std::cout << "level " << levels->Level() << " after " << world.FrameCount() << " frames\n";
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}
