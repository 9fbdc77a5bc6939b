// Each input is one content file - a template, a data asset or a scene - inside a copy of the
// game's content folder, loaded through ContentLibrary as the game loads it. A load may refuse
// the file with a ContentError; anything else escaping, or a crash, is a finding.
#include "ScratchFolder.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformSystems.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Inside the copy, so the input can name the real templates and assets beside it.
constexpr const char* INPUT_PATH = "fuzz/Input.json";

const fs::path& ContentFolder() {
    static const ScratchFolder scratch("content");
    static const fs::path folder = [] {
        const fs::path copy = scratch.Path() / "content";
        fs::copy(ARCHERY_CONTENT_DIR, copy, fs::copy_options::recursive);
        fs::create_directories(copy / "fuzz");
        return copy;
    }();
    return folder;
}

template <class Load>
void LoadOrRefuse(Load&& load) {
    try {
        load();
    } catch (const Engine::ContentError&) {
        // A refusal that names the file is the loader doing its job.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& folder = ContentFolder();
    ScratchFolder::Write(folder / INPUT_PATH, data, size);
    Engine::World world;
    world.Log().SetDefaultSinkEnabled(false);
    Engine::ContentLibrary content(world, folder);
    content.LoadProject();
    Engine::PlatformSystems::Install(world);
    LoadOrRefuse([&] { content.LoadScene(INPUT_PATH); });
    // Loads templates and data assets alike before telling which one it got.
    LoadOrRefuse([&] { content.LoadTemplate(INPUT_PATH); });
    return 0;
}
