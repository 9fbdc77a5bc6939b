/*
 * Feeds the content library files that are too deep, too large, too long in their chains, damaged
 * or not regular files, and checks that each load ends in a clear error at little cost.
 * HOSTILE_CASES describes the files, the load to run and the words the error must contain; one
 * parameterised test writes the files, runs the load under the allocation counter and checks
 * message, heap work and the world's object count. ContentBoundsTest covers the other side:
 * content exactly at the limits still loads, and work grows in step with file size. The helpers at
 * the top generate the JSON, as the deep cases are far too long to write out.
 */
#include "ContentFixture.h"
#include "ContentTestTypes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/JsonSyntax.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Texture2D.h"
#include "support/AllocationCounter.h"
#include "support/PngSamples.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace ContentTesting {

namespace {

using Files = std::map<std::string, std::string>;

using namespace Testing::PngSamples;

// Flips a single bit inside the image data and leaves the stored checksum alone, so the chunk
// layout stays valid and the CRC check is what must catch it. GOOD itself is copied, not changed.
std::string DamagedPng() {
    std::string damaged = GOOD;
    damaged[IN_IDAT_DATA] = static_cast<char>(damaged[IN_IDAT_DATA] ^ 0x40);
    return damaged;
}

// `depth` levels of `open`, `inner` in the middle, then the matching closes.
std::string Nested(const std::string& open, const std::string& inner, const std::string& close, int depth) {
    // Nested("[", "", "]", 3) gives "[[[]]]". The exact size is reserved first, so that 100000
    // levels do not regrow the string again and again.
    std::string text;
    text.reserve((open.size() + close.size()) * static_cast<std::size_t>(depth) + inner.size());
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// A template whose root holds a chain of `levels` objects (root included); the last is
// `leaf` (an object entry without its closing brace, so that it may take more keys).
std::string Chain(int levels, const std::string& leaf) {
    // The leaf counts as one level, hence levels - 1 wrappers: Chain(1, leaf) is the leaf alone.
    // Each wrapper adds two levels of JSON nesting, an object and its children list, so 64 objects
    // with a plain leaf nest 2 * 63 + 1 = 127 deep, just inside the limit of 128.
    return Nested(R"({"name": "L", "children": [)", leaf + "}", "]}", levels - 1);
}

std::string ChainTo(int levels, const std::string& templatePath) {
    // The instanced root takes the place of the leaf and is not added below it, so a chain of 32
    // leading to a file with a chain of 34 makes 32 + 34 - 1 = 65 levels.
    return Chain(levels, R"({"template": ")" + templatePath + "\"");
}

// Files that instance each other in a line: templates/T0.json holds T1 as its root, and so on.
Files InstanceLine(int files) {
    Files line;
    // Stops one short, because the last file must not name a further template. InstanceLine(3)
    // makes T0 name T1 and T1 name T2, which is a plain object called "End".
    for (int i = 0; i + 1 < files; ++i)
        line["templates/T" + std::to_string(i) + ".json"] = R"({"template": "templates/T)" + std::to_string(i + 1) +
                                                            R"(.json", "name": "T)" + std::to_string(i) + "\"}";
    line["templates/T" + std::to_string(files - 1) + ".json"] = R"({"name": "End"})";
    return line;
}

// Palettes that name the next one, each loading the next on demand.
Files ReferenceLine(int files) {
    Files line;
    // The last palette names null, so the line itself is sound and only its length can be refused.
    for (int i = 0; i < files; ++i)
        line["assets/P" + std::to_string(i) + ".json"] =
            R"({"type": "ContentPalette", "Title": "p", "Next": )" +
            (i + 1 < files ? "\"assets/P" + std::to_string(i + 1) + ".json\"" : std::string("null")) + "}";
    return line;
}

// Far past the stack depth that crashed loads before nesting was bounded.
constexpr int VERY_DEEP = 100000;

enum class Load { Project, Template, Scene, Asset, Texture };

// The initialisers below are positional, so the order of these members matters. FaultyFile comes
// last with a default, so that rows whose error starts with Path can leave it out.
struct HostileCase {
    const char* Name;
    Files (*MakeFiles)();            // made when the case runs, as some are megabytes
    std::vector<std::string> Fifos;  // asset paths made FIFOs with no writer
    Load What;
    std::string Path;
    std::vector<std::string> Mentions;
    // The file the message starts with, when it is not Path.
    std::string FaultyFile = "";
};

void PrintTo(const HostileCase& hostile, std::ostream* out) { *out << hostile.Name; }

// Has to stay above HOSTILE_CASES: both are initialised at start-up in the order they stand in,
// and the table copies this string.
const std::string JSON_TOO_DEEP = "objects and lists nest more than 128 levels deep";

// In the two chained rows, files 0 to 31 are the 32 that may load inside each other. The fault is
// therefore reported in number 31, the one that names number 32, and FaultyFile says so.
const HostileCase HOSTILE_CASES[] = {
    {"ChildrenNestedFarTooDeep",
     [] {
         return Files{{"templates/t.json", Chain(VERY_DEEP, R"({"name": "Leaf")")}};
     },
     {},
     Load::Template,
     "templates/t.json",
     {JSON_TOO_DEEP}},
    {"InstancesStackedTooDeep",
     [] {
         // The JSON of each file is shallow enough on its own. Only the two together reach 65
         // object levels, so the count has to carry on into the instance.
         return Files{{"templates/Outer.json", ChainTo(32, "templates/Inner.json")},
                      {"templates/Inner.json", Chain(34, R"({"name": "Leaf")")}};
     },
     {},
     Load::Template,
     "templates/Outer.json",
     {"objects nest more than 64 levels deep (counting the levels inside instances)", ".template"}},
    {"InstancesChainedTooLong",
     [] { return InstanceLine(100); },
     {},
     Load::Template,
     "templates/T0.json",
     {"cannot load \"templates/T32.json\": more than 32 files would load inside each other, from templates/T0.json"},
     "templates/T31.json"},
    {"ReferencesChainedTooLong",
     [] { return ReferenceLine(100); },
     {},
     Load::Asset,
     "assets/P0.json",
     {"field \"Next\"", "more than 32 files would load inside each other"},
     "assets/P31.json"},
    {"ObjectsNestedFarTooDeepInAField",
     [] {
         // The innermost Label is a number where a string belongs, yet the depth is the expected
         // complaint: the text is refused before its fields are looked at.
         return Files{{"templates/t.json", R"({"name": "Door", "components": [{"type": "ContentProbe", "Home": )" +
                                               Nested(R"({"Label": )", "1", "}", VERY_DEEP) + "}]}"}};
     },
     {},
     Load::Template,
     "templates/t.json",
     {JSON_TOO_DEEP}},
    {"ListsNestedFarTooDeepInAField",
     [] {
         return Files{{"templates/t.json", R"({"name": "Door", "components": [{"type": "ContentProbe", "Grid": )" +
                                               Nested("[", "", "]", VERY_DEEP) + "}]}"}};
     },
     {},
     Load::Template,
     "templates/t.json",
     {JSON_TOO_DEEP}},
    {"PlainListsNestedFarTooDeep",
     [] {
         return Files{{"templates/t.json", Nested("[", "", "]", VERY_DEEP)}};
     },
     {},
     Load::Template,
     "templates/t.json",
     {JSON_TOO_DEEP}},
    {"ProjectNestedFarTooDeep",
     [] {
         return Files{{"project.json", R"({"layers": )" + Nested("[", "", "]", VERY_DEEP) + "}"}};
     },
     {},
     Load::Project,
     "project.json",
     {JSON_TOO_DEEP}},
    {"SceneNestedFarTooDeep",
     [] {
         return Files{{"scenes/s.json", R"({"objects": [)" + Chain(VERY_DEEP, R"({"name": "Leaf")") + "]}"}};
     },
     {},
     Load::Scene,
     "scenes/s.json",
     {JSON_TOO_DEEP}},
    {"TextTooLarge",
     [] {
         // Spaces keep the JSON valid and shallow while pushing it just over the limit, so size is
         // the only ground for refusing it.
         return Files{
             {"templates/t.json", R"({"name": "Door")" + std::string(Engine::JsonSyntax::MAX_BYTES, ' ') + "}"}};
     },
     {},
     Load::Template,
     "templates/t.json",
     {"more than the 16 MiB"}},
    {"FifoAsTheProject",
     [] { return Files{}; },
     {"project.json"},
     Load::Project,
     "project.json",
     {"not a regular file"}},
    {"FifoAsATemplate",
     [] { return Files{}; },
     {"templates/t.json"},
     Load::Template,
     "templates/t.json",
     {"not a regular file"}},
    {"FifoInstancedByAScene",
     [] {
         // The pipe is reached through the scene, so the message must start with the scene's name
         // and lead through the field to the file that could not be loaded.
         return Files{{"scenes/s.json", R"({"objects": [{"template": "templates/Pipe.json"}]})"}};
     },
     {"templates/Pipe.json"},
     Load::Scene,
     "scenes/s.json",
     {"field \"objects[0].template\"", "cannot load \"templates/Pipe.json\": not a regular file"}},
    {"FifoAsATexture",
     [] { return Files{}; },
     {"textures/t.png"},
     Load::Texture,
     "textures/t.png",
     {"not a regular file"}},
    {"FifoNamedByAField",
     [] {
         return Files{
             {"templates/t.json",
              R"({"name": "Door", "components": [{"type": "ContentProbe", "Picture": "textures/Pipe.png"}]})"}};
     },
     {"textures/Pipe.png"},
     Load::Template,
     "templates/t.json",
     {"object \"Door\"", "field \"Picture\"", "cannot load \"textures/Pipe.png\": not a regular file"}},
    {"OversizedImage",
     [] {
         // At four bytes a pixel, 16384 x 16384 would take 1 GiB. The limit on allocated bytes in
         // the test proves that the size is refused before room for the pixels is made.
         return Files{{"textures/t.png", HUGE}};
     },
     {},
     Load::Texture,
     "textures/t.png",
     {"16384 x 16384 pixels; a texture may be at most 4096 x 4096"}},
    {"ImageWithOnlyAnEmptyDataChunk",
     [] {
         // An empty data chunk with no other after it leaves no pixels to decode.
         // AnEmptyFirstDataChunkIsPassedOverAndTheImageLoads has the accepted counterpart.
         return Files{{"textures/t.png", GOOD.substr(0, AFTER_IHDR) + EMPTY_IDAT + IEND}};
     },
     {},
     Load::Texture,
     "textures/t.png",
     {"not a readable PNG image"}},
    {"TruncatedImage",
     [] {
         return Files{{"textures/t.png", GOOD.substr(0, IN_IDAT_DATA)}};
     },
     {},
     Load::Texture,
     "textures/t.png",
     {"not a readable PNG image", "ends past the end of the file (truncated)"}},
    {"ImageCutBeforeItsEnd",
     [] {
         // Only the closing chunk is cut off, so the image data is complete and the file must
         // still count as truncated.
         return Files{{"textures/t.png", GOOD.substr(0, GOOD.size() - IEND.size())}};
     },
     {},
     Load::Texture,
     "textures/t.png",
     {"not a readable PNG image", "truncated"}},
    {"DamagedImage",
     [] {
         // Byte 33 is where the second chunk starts: 8 bytes of signature, then the first chunk
         // with 4 for its length, 4 for its type, 13 of data and 4 of CRC.
         return Files{{"textures/t.png", DamagedPng()}};
     },
     {},
     Load::Texture,
     "textures/t.png",
     {"the chunk 'IDAT' at byte 33 fails its CRC check"}},
};

class HostileContentTest : public ContentFixture, public ::testing::WithParamInterface<HostileCase> {
protected:
    void MakeFifo(const std::string& path) const {
        const std::filesystem::path file = folder.Path() / path;
        std::filesystem::create_directories(file.parent_path());
        // ASSERT leaves only this helper, not the test that called it, which runs on with the
        // failure recorded.
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0) << file;
    }
    void Run(Load what, const std::string& path) {
        // There is no default branch, so that a compiler can warn when a new Load value is not
        // handled.
        switch (what) {
            case Load::Project: library.LoadProject(path); break;
            case Load::Template: library.LoadTemplate(path); break;
            case Load::Scene: library.LoadScene(path); break;
            case Load::Asset: library.LoadAsset(path); break;
            case Load::Texture: library.LoadTexture(path); break;
        }
    }
};

// Far fewer heap allocations than the hostile file has nodes, and less memory than the largest
// text read: the load stopped at the bound instead of building what lies past it.
constexpr long MOST_ALLOCATIONS = VERY_DEEP / 10;

TEST_P(HostileContentTest, IsAClearErrorThatStopsAtTheBound) {
    const HostileCase& hostile = GetParam();
    // Files and pipes are made before the measurement starts, so the megabytes of generated text
    // do not count as work of the load.
    for (const auto& [path, text] : hostile.MakeFiles()) Write(path, text);
    for (const std::string& fifo : hostile.Fifos) MakeFifo(fifo);
    const std::size_t objectsBefore = World().ObjectCount();

    // A load that waited for a writer to the FIFO would hang here, for the test run's timeout to report.
    std::string message;
    // During returns the number of allocations, while the bytes are left in the counter itself and
    // are read right after the call.
    const long allocations =
        Testing::AllocationCounter::During([&] { message = ErrorOf([&] { Run(hostile.What, hostile.Path); }); });
    EXPECT_LT(allocations, MOST_ALLOCATIONS);
    EXPECT_LT(Testing::AllocationCounter::bytes, Engine::JsonSyntax::MAX_BYTES);

    const std::string faultyFile = library.DisplayName(hostile.FaultyFile.empty() ? hostile.Path : hostile.FaultyFile);
    // rfind with position 0 can match only at the start, so this tests for a prefix without
    // searching the whole message.
    EXPECT_EQ(message.rfind(faultyFile + ": ", 0), 0u) << message;
    for (const std::string& mention : hostile.Mentions) EXPECT_NE(message.find(mention), std::string::npos) << message;
    EXPECT_EQ(World().ObjectCount(), objectsBefore) << "nothing of the failed load stays in the world";
}

INSTANTIATE_TEST_SUITE_P(Content, HostileContentTest, ::testing::ValuesIn(HOSTILE_CASES),
                         [](const ::testing::TestParamInfo<HostileCase>& test) {
                             return std::string(test.param.Name);
                         });

class ContentBoundsTest : public ContentFixture {
protected:
    // Follows first children only, which is enough for the unbranched chains measured here. A root
    // without children counts as 1.
    static int Levels(const Engine::SceneObject& root) {
        int levels = 1;
        for (const Engine::Transform* at = &root.GetTransform(); at->ChildCount() > 0; at = &at->GetChild(0)) ++levels;
        return levels;
    }
};

TEST_F(ContentBoundsTest, JsonNestsUpToTheBound) {
    const Engine::ContentLocation where = Engine::ContentLocation::InFile("text");
    EXPECT_NO_THROW(Engine::JsonSyntax::Parse(Nested("[", "", "]", Engine::JsonSyntax::MAX_DEPTH), where));
    // One level more than the text above is the smallest excess, so the pair pins the limit from
    // both sides.
    const std::string error =
        ErrorOf([&] { Engine::JsonSyntax::Parse(Nested("[", "", "]", Engine::JsonSyntax::MAX_DEPTH + 1), where); });
    EXPECT_EQ(error, "text: " + JSON_TOO_DEEP);
}

TEST_F(ContentBoundsTest, TreesJustWithinTheBoundsLoad) {
    // One file's own children, as deep as its nesting allows.
    Write("templates/Deep.json", Chain(Engine::ContentLibrary::MAX_OBJECT_DEPTH, R"({"name": "Leaf")"));
    EXPECT_EQ(Levels(*library.LoadTemplate("templates/Deep.json")), Engine::ContentLibrary::MAX_OBJECT_DEPTH);

    // Instances stacked to exactly the bound.
    Write("templates/Outer.json", ChainTo(32, "templates/Inner.json"));
    // The shared level counts once: 32 + 33 - 1 = 64. One more object in the inner file gives the
    // refused case InstancesStackedTooDeep.
    Write("templates/Inner.json", Chain(33, R"({"name": "Leaf")"));
    EXPECT_EQ(Levels(*library.LoadTemplate("templates/Outer.json")), Engine::ContentLibrary::MAX_OBJECT_DEPTH);

    // As many files loading inside each other as allowed.
    for (const auto& [path, text] : InstanceLine(Engine::ContentLibrary::MAX_NESTED_LOADS)) Write(path, text);
    // The innermost object is called "End" and each file on the way renames it, so "T0" shows that
    // the outermost name wins.
    EXPECT_EQ(library.LoadTemplate("templates/T0.json")->GetName(), "T0");
}

// A template of `chains` chains of 60 objects, each object with a component and fields.
std::string ChainsTemplate(int chains) {
    // Ends inside the open children list, where Nested puts the next object. With the root's two
    // levels, the 60th object sits 121 deep and its Route record 125, still under the JSON limit
    // of 128; two more links would break it.
    const std::string object = R"({"name": "Link", "transform": {"position": [1, 2, 3]},
        "components": [{"type": "ContentProbe", "Count": 4, "Route": [{"Weight": 2}], "Partner": "."}], "children": [)";
    std::string text = R"({"name": "Root", "children": [)";
    for (int i = 0; i < chains; ++i) text += (i ? ", " : "") + Nested(object, "", "]}", 60);
    return text + "]}";
}

// The heap work of a load (allocations, and the bytes they ask for) stands for its cost: a
// step whose work grew with the square of the file (copying a path per level, a lookup that
// copies what it walks) shows in it on any machine, however loaded.
TEST_F(ContentBoundsTest, LoadWorkGrowsInProportionToTheFile) {
    struct Work {
        long Allocations = 0;
        std::size_t Bytes = 0;
    };
    auto measureLoad = [&](const std::string& path) {
        // A library of its own for each measurement, so that nothing an earlier load left behind
        // makes the count smaller.
        Engine::ContentLibrary fresh(World(), folder.Path());
        Engine::Ref<Engine::SceneObject> root;
        Work work;
        work.Allocations = Testing::AllocationCounter::During([&] { root = fresh.LoadTemplate(path); });
        work.Bytes = Testing::AllocationCounter::bytes;
        // Done after both figures are taken, so that removing the tree is not counted and the next
        // measurement finds no leftovers in the world.
        World().Discard(*root.Get());
        return work;
    };
    // 8 chains of 60 and the root make 481 objects, 32 chains make 1921. The allowed factor of 5
    // lies a little above that ratio and far below the 16 of quadratic growth.
    Write("templates/Small.json", ChainsTemplate(8));
    Write("templates/Large.json", ChainsTemplate(32));
    const Work small = measureLoad("templates/Small.json");
    const Work large = measureLoad("templates/Large.json");

    // Four times the file; work that grew with the square would be sixteen times as much.
    EXPECT_LT(large.Allocations, small.Allocations * 5)
        << small.Allocations << " allocations, then " << large.Allocations;
    EXPECT_LT(large.Bytes, small.Bytes * 5) << small.Bytes << " bytes, then " << large.Bytes;
}

TEST_F(ContentBoundsTest, AnEmptyFirstDataChunkIsPassedOverAndTheImageLoads) {
    Write("textures/Gap.png", EmptyFirstIdat());
    Engine::Ref<Engine::Texture2D> gap = library.LoadTexture("textures/Gap.png");
    EXPECT_EQ(gap->Width(), 2);
    EXPECT_EQ(gap->Height(), 1);
    EXPECT_EQ(gap->GetPixels32(), (std::vector<Engine::Color32>{{255, 0, 0, 255}, {0, 0, 255, 128}}));
}

TEST_F(ContentBoundsTest, TextureFilesOutsideALibraryAreReadWithTheSameCare) {
    Write("textures/Good.png", GOOD);
    EXPECT_EQ(Engine::Texture2D::LoadPng(folder.Path() / "textures/Good.png")->GetName(), "Good");
    const std::filesystem::path pipe = folder.Path() / "textures/Pipe.png";
    // Made with mkfifo and given no writer, so opening it in the ordinary way would block.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    try {
        Engine::Texture2D::LoadPng(pipe);
        ADD_FAILURE() << "a FIFO loaded as a texture";
    } catch (const std::runtime_error& error) {
        // The whole message is compared, and it starts with the full path, as there is no library
        // here to shorten it.
        EXPECT_EQ(std::string(error.what()), pipe.string() + ": not a regular file (a folder, FIFO, socket or device)");
    }
}

}  // namespace

}  // namespace ContentTesting
