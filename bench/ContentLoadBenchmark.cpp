// Cost of loading a level-sized template from its JSON file: 300 objects with three
// components each, fields of every common kind and references inside the file.
#include "LevelTemplate.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

using BenchLevel::GROUPS;
using BenchLevel::OBJECTS;
using BenchLevel::PIECES_PER_GROUP;

// The three components carried by the root, each group and each piece. The target is pasted in
// unescaped as the mover's reference, so it must not hold quotes or backslashes.
std::string Components(const std::string& target) {
    return R"([{"type": "BenchMover", "Speed": 2.5, "Direction": [0, 0, 1],
                "Stops": [{"Position": [0, 0, 0], "Wait": 0.5}, {"Position": [0, 0, 4], "Wait": 1}],
                "Target": ")" +
           target + R"("},
               {"type": "BenchTrigger", "Once": false, "Label": "gate", "Mover": "."},
               {"type": "BenchShape", "Size": [1, 2, 1], "Kind": "Ramp"}])";
}

// Builds the file as text: a root, groups under it and pieces under each group. A mover's
// reference takes its form from its place: a dot at the root, the name Level in a group, and in
// pieces a path or an id by turns.
std::string LevelTemplate() {
    std::string text = R"({"name": "Level", "components": )" + Components(".") + R"(, "children": [)";
    for (int g = 0; g < GROUPS; ++g) {
        const std::string group = "Group" + std::to_string(g);
        text += (g ? ", " : "") + std::string(R"({"name": ")") + group + R"(", "id": "g)" + std::to_string(g) +
                R"(", "transform": {"position": [0, 0, )" + std::to_string(g * 10) +
                "]}, \"components\": " + Components("Level") + R"(, "children": [)";
        // Both forms lead to the piece's own group: in group 3, piece 0 refers to Level/Group3 and
        // piece 1 to #g3, so references by path and by id are both in the cost. The comma goes
        // before each entry but the first.
        for (int p = 0; p < PIECES_PER_GROUP; ++p)
            text += (p ? ", " : "") + std::string(R"({"name": "Piece)") + std::to_string(p) +
                    R"(", "transform": {"position": [)" + std::to_string(p) + R"(, 0, 0], "rotation": [0, 90, 0]},
                     "components": )" +
                    Components(p % 2 ? "#g" + std::to_string(g) : "Level/" + group) + "}";
        text += "]}";
    }
    return text + "]}";
}

// A content folder of its own under the temporary folder, removed afterwards.
class ContentFolder {
public:
    ContentFolder() {
        std::random_device seed;
        path = std::filesystem::temp_directory_path() / ("archery-content-bench-" + std::to_string(seed()));
        std::filesystem::create_directories(path / "templates");
        std::ofstream(path / "templates" / "Level.json", std::ios::binary) << LevelTemplate();
    }
    ~ContentFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

// Each iteration loads the file through a fresh library; the template is freed with the clock stopped.
void BM_LoadTemplate(benchmark::State& state) {
    const ContentFolder folder;
    Engine::World world;
    world.Log().SetDefaultSinkEnabled(false);
    for (auto _ : state) {
        Engine::ContentLibrary library(world, folder.Path());
        Engine::Ref<Engine::SceneObject> level = library.LoadTemplate("templates/Level.json");
        benchmark::DoNotOptimize(level);
        state.PauseTiming();
        // Keeps templates from piling up in the world over the iterations. The library goes out of
        // scope after the clock restarts, so its teardown is timed.
        world.Discard(*level.Get());
        state.ResumeTiming();
    }
    // The inverted rate is the time divided by iterations times OBJECTS: a load of 3 ms with 300
    // objects reads as 10 microseconds each.
    state.counters["per_object"] =
        benchmark::Counter(OBJECTS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
