/*
 * Checks how glTF binary files become engine models, and how a ModelInstance turns a model into
 * objects in the world. SmallModel builds a minimal skinned and animated model as editable JSON
 * and bytes, and GlbFile::Bytes packs it into a file. One group of tests loads it unchanged and
 * checks the conversion, which mirrors x; another damages one thing at a time and expects an error
 * naming the file and the element. The remaining tests use the game's own models, copied into the
 * test's content folder, for rigs, clips, instances and references from templates.
 */
#include "ContentFixture.h"

#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Model.h"
#include "engine/render/ModelInstance.h"
#include "engine/render/ModelMeshRenderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using ContentTesting::ContentFixture;
using Engine::Model;
using ::testing::HasSubstr;

// A glTF binary file put together by hand: a JSON document and the bytes of its binary chunk.
struct GlbFile {
    // Both parts stay open to change until Bytes is called, which is what lets a test damage
    // either of them. Nothing keeps them in step, so lengths stated in the JSON must be adjusted
    // by hand.
    nlohmann::json Json;
    std::string Bin;

    // Packs a header of 12 bytes, then the JSON chunk, then the binary chunk if there is one, each
    // chunk led by 8 bytes of its own.
    std::string Bytes() const {
        // Chunks have to end on a multiple of four. The JSON is filled up with spaces because it
        // must still parse, the binary part with zeros.
        std::string json = Json.dump();
        while (json.size() % 4 != 0) json += ' ';
        std::string bin = Bin;
        while (bin.size() % 4 != 0) bin += '\0';
        std::string out;
        // Writes the low byte first whatever the machine's own order: 2 becomes the bytes 2, 0, 0,
        // 0.
        const auto u32 = [&out](std::uint32_t value) {
            for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
        };
        // Counts the header and the padding too. With 100 bytes of JSON and 292 of data it is 12 +
        // 8 + 100 + 8 + 292 = 420.
        const std::size_t length = 12 + 8 + json.size() + (bin.empty() ? 0 : 8 + bin.size());
        u32(0x46546C67);
        u32(2);
        // The offsets that follow from this order are used by
        // BrokenContainersAreRefusedBeforeTheirDocumentIsRead: the version starts at byte 4 and
        // the JSON length at byte 12.
        u32(static_cast<std::uint32_t>(length));
        u32(static_cast<std::uint32_t>(json.size()));
        u32(0x4E4F534A);
        out += json;
        if (!bin.empty()) {
            u32(static_cast<std::uint32_t>(bin.size()));
            u32(0x004E4942);
            out += bin;
        }
        return out;
    }

    // Writes values at a byte offset, growing Bin when they reach past its end and overwriting in
    // place otherwise. Gaps are filled with zeros: three 16-bit indices at 36 end at 42, and the
    // next block at 44 leaves two zero bytes between.
    template <class T>
    void Put(std::size_t offset, const std::vector<T>& values) {
        if (Bin.size() < offset + values.size() * sizeof(T)) Bin.resize(offset + values.size() * sizeof(T));
        std::memcpy(Bin.data() + offset, values.data(), values.size() * sizeof(T));
    }
};

// One skinned triangle on a root joint and its child, a rotation clip on the child.
GlbFile SmallModel() {
    GlbFile file;
    // The offsets here are repeated in the buffer views below and in the damage done by the
    // malformed cases, so moving a block means changing all three. The blocks end at byte 292,
    // which is also the buffer's stated length.
    file.Put<float>(0, {0, 0, 0, 1, 0, 0, 0, 1, 0});                        // 0: positions
    file.Put<std::uint16_t>(36, {0, 1, 2});                                 // 36: indices
    // Four joint slots for each vertex: the first vertex follows joint 0, the other two name joint
    // 1 first. The third splits its weight evenly between joint 1 and joint 0.
    file.Put<std::uint8_t>(44, {0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});       // 44: joints
    file.Put<float>(56, {1, 0, 0, 0, 1, 0, 0, 0, 0.5f, 0.5f, 0, 0});        // 56: weights
    // The matrices are stored column by column, so the translation sits in the last four numbers.
    // The second one moves down by 1 and so undoes its joint's rest position of (0, 1, 0).
    file.Put<float>(104, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0,  0, 1,  // 104: inverse binds
                          1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1});
    file.Put<float>(232, {0, 1, 2});  // 232: key times
    // The sine and the cosine of 45 degrees, half of the key's angle. The three keys are turns of
    // 0, 90 and 180 degrees about Y, at times 0, 1 and 2.
    const float s = std::sqrt(0.5f);
    file.Put<float>(244, {0, 0, 0, 1, 0, s, 0, s, 0, 1, 0, 0});  // 244: rotations
    const auto view = [](int offset, int length) {
        return nlohmann::json{{"buffer", 0}, {"byteOffset", offset}, {"byteLength", length}};
    };
    // In nested braces the JSON library takes a list of pairs that start with a string as an
    // object and other lists as an array, which is why a list holding one object needs an extra
    // pair of braces. Accessor i reads buffer view i throughout, and the error texts of the
    // malformed cases rely on these positions.
    file.Json = {
        {"asset", {{"version", "2.0"}}},
        {"buffers", {{{"byteLength", 292}}}},
        {"bufferViews",
         {view(0, 36), view(36, 6), view(44, 12), view(56, 48), view(104, 128), view(232, 12), view(244, 48)}},
        {"accessors",
         {{{"bufferView", 0},
           {"componentType", 5126},
           {"count", 3},
           {"type", "VEC3"},
           {"min", {0, 0, 0}},
           {"max", {1, 1, 0}}},
          {{"bufferView", 1}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}},
          {{"bufferView", 2}, {"componentType", 5121}, {"count", 3}, {"type", "VEC4"}},
          {{"bufferView", 3}, {"componentType", 5126}, {"count", 3}, {"type", "VEC4"}},
          {{"bufferView", 4}, {"componentType", 5126}, {"count", 2}, {"type", "MAT4"}},
          {{"bufferView", 5}, {"componentType", 5126}, {"count", 3}, {"type", "SCALAR"}, {"min", {0}}, {"max", {2}}},
          {{"bufferView", 6}, {"componentType", 5126}, {"count", 3}, {"type", "VEC4"}}}},
        {"meshes",
         {{{"name", "Triangle"},
           {"primitives",
            {{{"attributes", {{"POSITION", 0}, {"JOINTS_0", 2}, {"WEIGHTS_0", 3}}},
              {"indices", 1},
              {"material", 0}}}}}}},
        {"materials",
         {{{"name", "Red"},
           {"pbrMetallicRoughness", {{"baseColorFactor", {1, 0, 0, 1}}}},
           {"emissiveFactor", {0, 0.5, 0}}}}},
        {"nodes",
         {{{"name", "Root"}, {"children", {1}}},
          {{"name", "Joint"}, {"translation", {0, 1, 0}}},
          {{"name", "Mesh"}, {"mesh", 0}, {"skin", 0}}}},
        {"skins", {{{"joints", {0, 1}}, {"inverseBindMatrices", 4}}}},
        {"animations",
         {{{"name", "Turn"},
           {"samplers", {{{"input", 5}, {"output", 6}, {"interpolation", "LINEAR"}}}},
           {"channels", {{{"sampler", 0}, {"target", {{"node", 1}, {"path", "rotation"}}}}}}}}},
        {"scenes", {{{"nodes", {0, 2}}}}},
        {"scene", 0}};
    return file;
}

class ModelLoadingTest : public ContentFixture {
protected:
    void WriteModel(const std::string& path, const std::string& bytes) const {
        const std::filesystem::path file = folder.Path() / path;
        std::filesystem::create_directories(file.parent_path());
        // Binary mode keeps the bytes unchanged on platforms that translate line ends. The stream
        // is a temporary, so the file is flushed and closed before the statement ends and a load
        // may follow at once.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // The game's own model, copied into the test's content folder.
    Engine::Ref<Model> LoadGameModel(const std::string& name) {
        std::filesystem::create_directories(folder.Path() / "models");
        // copy_file throws when the destination exists, so one test can call this only once for a
        // given name.
        std::filesystem::copy_file(std::filesystem::path(ARCHERY_CONTENT_DIR) / "models" / name,
                                   folder.Path() / "models" / name);
        return library.LoadModel("models/" + name);
    }
};

void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The angle a rotation turns about +X in degrees, and that it turns about nothing else.
float DegreesAboutX(Engine::Quaternion q) {
    EXPECT_NEAR(q.y, 0.0f, 1e-4f);
    EXPECT_NEAR(q.z, 0.0f, 1e-4f);
    // A turn by a about X has x = sin(a/2) and w = cos(a/2). atan2 keeps the sign, which the arc
    // cosine of w would lose: for -35 degrees, x is -0.3007 and w is 0.9537, and the result is
    // -35.
    return 2.0f * std::atan2(q.x, q.w) * 180.0f / 3.14159265f;
}

TEST_F(ModelLoadingTest, ReadsMeshSurfacesTreeSkinAndClipInTheEnginesSpace) {
    WriteModel("models/Small.glb", SmallModel().Bytes());
    const Engine::Ref<Model> model = library.LoadModel("models/Small.glb");

    ASSERT_EQ(model->Meshes.size(), 1u);
    const Model::Mesh& mesh = model->Meshes[0];
    ASSERT_EQ(mesh.Vertices.size(), 3u);
    // x is mirrored, and with it the winding, so the front face stays the one cross(b - a, c - a) leaves.
    ExpectNear(mesh.Vertices[1].Position, {-1, 0, 0});
    // The file lists 0, 1, 2. Swapping the last two makes up for the mirroring, which would
    // otherwise turn the triangle's front to the back.
    EXPECT_EQ(mesh.Indices, (std::vector<std::uint32_t>{0, 2, 1}));
    // The file has no normals, so this one comes from the triangle. With the swapped order, (0, 1,
    // 0) x (-1, 0, 0) gives (0, 0, 1).
    ExpectNear(mesh.Vertices[0].Normal, {0, 0, 1});
    EXPECT_TRUE(mesh.Skinned);
    // The largest joint number that a vertex names, not the number of joints.
    EXPECT_EQ(mesh.HighestJoint, 1);
    EXPECT_FLOAT_EQ(mesh.Vertices[2].Weights[0], 0.5f);
    EXPECT_EQ(mesh.Vertices[1].Joints[0], 1);
    ASSERT_EQ(mesh.Parts.size(), 1u);
    EXPECT_EQ(mesh.Parts[0].Surface, 0);
    EXPECT_EQ(model->Surfaces[0].BaseColor, Engine::Color(1, 0, 0, 1));
    // The file gives three numbers for the emission, so the alpha of 1 is filled in by the loader.
    EXPECT_EQ(model->Surfaces[0].Emission, Engine::Color(0, 0.5f, 0, 1));

    // The roots are the nodes the scene lists. Node 1 is missing from them because it hangs under
    // node 0.
    EXPECT_EQ(model->Roots, (std::vector<int>{0, 2}));
    EXPECT_EQ(model->Nodes[1].Parent, 0);
    EXPECT_EQ(model->Nodes[0].Children, (std::vector<int>{1}));
    ASSERT_EQ(model->Skins.size(), 1u);
    EXPECT_EQ(model->Skins[0].Joints, (std::vector<int>{0, 1}));
    // Joint 1 rests at (0, 1, 0), and its inverse bind matrix must bring that point back to the
    // origin.
    ExpectNear(model->Skins[0].InverseBindMatrices[1].MultiplyPoint3x4({0, 1, 0}), {0, 0, 0});

    const Engine::AnimationClip* clip = model->FindClip("Turn");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->Length(), 2.0f);
    // Sampling writes into a full set of poses and changes only what the clip drives, so the set
    // has to start from the rest poses.
    std::vector<Engine::LocalPose> poses = model->RestPoses();
    // Half way to the 90-degree key about Y (mirrored: about -Y in the engine's space).
    clip->Sample(0.5f, poses);
    EXPECT_NEAR(Engine::Quaternion::Angle(poses[1].Rotation, Engine::Quaternion::AngleAxis(-45, {0, 1, 0})), 0.0f,
                0.1f);
    // Half way between the keys of 90 and 180 degrees, thus 135, and negative because of the
    // mirroring.
    clip->Sample(1.5f, poses);
    EXPECT_NEAR(Engine::Quaternion::Angle(poses[1].Rotation, Engine::Quaternion::AngleAxis(-135, {0, 1, 0})), 0.0f,
                0.1f);
    // Before the first key and after the last, the ends hold.
    clip->Sample(7.0f, poses);
    // Turns by 180 and -180 degrees are the same rotation, so the mirrored sign does not matter
    // here.
    EXPECT_NEAR(Engine::Quaternion::Angle(poses[1].Rotation, Engine::Quaternion::AngleAxis(180, {0, 1, 0})), 0.0f,
                0.1f);
    // The clip has a rotation channel only, so the rest translation must still be there after
    // three samplings.
    ExpectNear(poses[1].Translation, {0, 1, 0});
}

TEST_F(ModelLoadingTest, StepKeysHoldUntilTheNextKey) {
    GlbFile file = SmallModel();
    file.Json["animations"][0]["samplers"][0]["interpolation"] = "STEP";
    WriteModel("models/Small.glb", file.Bytes());
    const Engine::Ref<Model> model = library.LoadModel("models/Small.glb");
    std::vector<Engine::LocalPose> poses = model->RestPoses();
    // Just before the key at time 1 the first key must still hold exactly, hence EXPECT_EQ. Linear
    // keys would already give almost 90 degrees here.
    model->Clips[0].Sample(0.99f, poses);
    EXPECT_EQ(poses[1].Rotation, Engine::Quaternion::Identity());
    model->Clips[0].Sample(1.01f, poses);
    EXPECT_NEAR(Engine::Quaternion::Angle(poses[1].Rotation, Engine::Quaternion::AngleAxis(-90, {0, 1, 0})), 0.0f,
                0.1f);
}

TEST_F(ModelLoadingTest, TheArchersRigStandsAsBuiltAndItsClipsMoveTheLimbsTheWayTheirNamesSay) {
    const Engine::Ref<Model> model = LoadGameModel("Archer.glb");
    const auto node = [&](const char* name) {
        const int index = model->FindNode(name);
        EXPECT_GE(index, 0) << name;
        return index;
    };
    const auto parentName = [&](const char* name) {
        // The casts are needed because node links are signed: a parent of -1 marks a node without
        // one, as the check on "Hips" shows. This helper is therefore for nodes that have a
        // parent.
        return model->Nodes[static_cast<std::size_t>(model->Nodes[static_cast<std::size_t>(node(name))].Parent)].Name;
    };
    EXPECT_EQ(parentName("Head"), "Chest");
    EXPECT_EQ(parentName("Chest"), "Spine");
    EXPECT_EQ(parentName("LowerArm.L"), "UpperArm.L");
    EXPECT_EQ(parentName("LowerLeg.R"), "UpperLeg.R");
    EXPECT_EQ(model->Nodes[static_cast<std::size_t>(node("Hips"))].Parent, -1);
    ASSERT_EQ(model->Skins.size(), 1u);
    EXPECT_EQ(model->Skins[0].Joints.size(), 13u);
    for (const char* clip : {"Idle", "Run", "Shoot", "KnockDown", "StandUp", "Dance", "Lose"})
        EXPECT_NE(model->FindClip(clip), nullptr) << clip;

    // The character's left is on the engine's left (-X) as it faces +Z.
    EXPECT_LT(model->Nodes[static_cast<std::size_t>(node("UpperLeg.L"))].Rest.Translation.x, 0.0f);
    EXPECT_GT(model->Nodes[static_cast<std::size_t>(node("UpperArm.R"))].Rest.Translation.x, 0.0f);

    const Engine::AnimationClip& run = *model->FindClip("Run");
    EXPECT_FLOAT_EQ(run.Length(), 0.6f);
    std::vector<Engine::LocalPose> poses = model->RestPoses();
    // Samples into the shared poses, which afterwards hold the pose of the latest call.
    const auto legAt = [&](float time) {
        run.Sample(time, poses);
        return DegreesAboutX(poses[static_cast<std::size_t>(node("UpperLeg.L"))].Rotation);
    };
    // A positive angle about +X swings a hanging leg's foot forwards (-Y towards +Z).
    EXPECT_NEAR(legAt(0.0f), 0.0f, 0.05f);
    // Half way in time from 0 degrees to the -35 reached at 0.15, which shows that the keys are
    // blended and not stepped.
    EXPECT_NEAR(legAt(0.075f), -17.5f, 0.05f);
    EXPECT_NEAR(legAt(0.15f), -35.0f, 0.05f);
    EXPECT_NEAR(legAt(0.45f), 35.0f, 0.05f);
    // Sampled again because the last call of legAt left the pose for 0.45. A point 0.42 below the
    // hip, turned by -35 degrees about X, comes to z = 0.42 * sin 35 = 0.241, a little over the
    // bound checked below.
    run.Sample(0.15f, poses);
    const Engine::Vector3 foot =
        poses[static_cast<std::size_t>(node("UpperLeg.L"))].Rotation * Engine::Vector3{0, -0.42f, 0};
    EXPECT_GT(foot.z, 0.2f);
    EXPECT_NEAR(poses[static_cast<std::size_t>(node("Hips"))].Translation.y, 1.0f, 1e-4f);

    // The drawing forearm holds its drawn key until the release, then snaps.
    const Engine::AnimationClip& shoot = *model->FindClip("Shoot");
    // Two samples only 0.02 seconds apart, at -100 and -20 degrees. A blend spread over a longer
    // time would give an angle in between at one of them.
    shoot.Sample(0.29f, poses);
    EXPECT_NEAR(DegreesAboutX(poses[static_cast<std::size_t>(node("LowerArm.R"))].Rotation), -100.0f, 0.05f);
    shoot.Sample(0.31f, poses);
    EXPECT_NEAR(DegreesAboutX(poses[static_cast<std::size_t>(node("LowerArm.R"))].Rotation), -20.0f, 0.05f);
}

TEST_F(ModelLoadingTest, AnInstanceMakesTheNodeTreeAndItsSkinStandsAtTheBindPose) {
    const Engine::Ref<Model> model = LoadGameModel("ArcherBot.glb");
    Engine::Ref<Engine::SceneObject> runner = World().CreateObject("Runner");
    // Away from the origin on purpose, so that a joint matrix which forgot the instance's
    // placement would fail the check further down.
    runner->GetTransform().SetPosition({3, 0, 10});
    Engine::Ref<Engine::ModelInstance> instance = runner->AddComponent<Engine::ModelInstance>();
    instance->SetModel(model);

    // The tree is looked up right after SetModel, so it must be built by that call and not in a
    // later frame. Its top object bears the name of the model file without the extension.
    Engine::Transform* head = runner->GetTransform().Find("ArcherBot/Hips/Spine/Chest/Head");
    ASSERT_NE(head, nullptr);
    // Node takes the model's node index and must lead to the same transform as the path does.
    EXPECT_EQ(instance->Node(model->FindNode("Head")).TryGet(), head);
    ASSERT_NE(runner->GetTransform().Find("ArcherBot/Hips/Spine/Chest/UpperArm.L/LowerArm.L"), nullptr);
    Engine::Transform* body = runner->GetTransform().Find("ArcherBot/Body");
    ASSERT_NE(body, nullptr);
    const Engine::Ref<Engine::ModelMeshRenderer> renderer =
        body->GetSceneObject().GetComponent<Engine::ModelMeshRenderer>();
    ASSERT_TRUE(renderer);
    ASSERT_EQ(renderer->Joints.size(), 13u);
    ASSERT_NE(renderer->MeshData(), nullptr);
    EXPECT_TRUE(renderer->MeshData()->Skinned);

    // At the bind pose every joint matrix is just the instance's placement.
    std::vector<Engine::Matrix4x4> matrices;
    // Each matrix joins a joint's placement with its inverse bind matrix. In the rest pose the two
    // cancel out and the runner's position is left: (0, 1, 0) plus (3, 0, 10) is (3, 1, 10).
    renderer->JointMatrices(matrices);
    for (const Engine::Matrix4x4& matrix : matrices) ExpectNear(matrix.MultiplyPoint3x4({0, 1, 0}), {3, 1, 10});

    // A copy of the built instance keeps the copied tree rather than building another.
    Engine::Ref<Engine::SceneObject> copy = World().Instantiate(*runner);
    // A second tree built by the copy would show as one child more than the original has.
    EXPECT_EQ(copy->GetTransform().ChildCount(), runner->GetTransform().ChildCount());
    const Engine::Ref<Engine::ModelInstance> copiedInstance = copy->GetComponent<Engine::ModelInstance>();
    // The copied component must refer to the tree under the copy, not to the one that still
    // belongs to the runner.
    EXPECT_EQ(copiedInstance->Root().TryGet(), copy->GetTransform().Find("ArcherBot"));
}

TEST_F(ModelLoadingTest, ContentNamesAModelForAnInstance) {
    // Called for its copying of the file into the content folder; the template below then names
    // the model by its path.
    LoadGameModel("Coin.glb");
    Write("templates/Coin.json",
          R"({"name": "Coin", "components": [{"type": "ModelInstance", "model": "models/Coin.glb"}]})");
    const Engine::Ref<Engine::SceneObject> made = World().Instantiate(*library.LoadTemplate("templates/Coin.json"));
    // Find starts below the instantiated object, so the first "Coin" is the top of the model's
    // tree and the second a node inside it.
    const Engine::Transform* coin = made->GetTransform().Find("Coin/Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->GetSceneObject().GetComponent<Engine::ModelMeshRenderer>());
    EXPECT_THAT(
        ErrorOf([&] {
            Write("templates/Wrong.json",
                  R"({"name": "Wrong", "components": [{"type": "ModelInstance", "model": "models/Missing.glb"}]})");
            library.LoadTemplate("templates/Wrong.json");
        }),
        HasSubstr("cannot load \"models/Missing.glb\""));
}

// Damage changes a sound SmallModel in place, and Error is the part of the message that has to
// appear.
struct Malformed {
    const char* Name;
    std::function<void(GlbFile&)> Damage;
    const char* Error;
};

class MalformedModelTest : public ModelLoadingTest, public ::testing::WithParamInterface<Malformed> {};

TEST_P(MalformedModelTest, IsRefusedNamingTheFileAndTheElement) {
    // The undamaged model is the one that the first loading test accepts, so the single change
    // made by Damage is what causes the refusal.
    GlbFile file = SmallModel();
    GetParam().Damage(file);
    WriteModel("models/Bad.glb", file.Bytes());
    const std::string error = ErrorOf([&] { library.LoadModel("models/Bad.glb"); });
    EXPECT_THAT(error, HasSubstr("models/Bad.glb: "));
    EXPECT_THAT(error, HasSubstr(GetParam().Error));
}

// Nodes 3.. as a chain of `count` children under node 0's child, to build deep trees.
void AddChain(GlbFile& file, int count) {
    // Starts at node 1, which is the second level. AddChain(file, 70) thus reaches level 72, past
    // the limit of 64, while 48 links reach only level 50.
    int previous = 1;
    for (int i = 0; i < count; ++i) {
        // The size before the append is the index that the new node gets, 3 for the first link of
        // SmallModel.
        const int index = static_cast<int>(file.Json["nodes"].size());
        file.Json["nodes"].push_back({{"name", "Link"}});
        // Asking for "children" on a node without that key creates a null entry, and push_back
        // turns the null into a list.
        file.Json["nodes"][static_cast<std::size_t>(previous)]["children"].push_back(index);
        previous = index;
    }
}

// The short rows rest on the layout in SmallModel. Byte 4 is the y of the first position and byte
// 48 the first joint of the second vertex. An offset of 40 leaves 8 of the 48 bytes of view 3 for
// weights that need all 48. For Put the values must fit the type stored at that place, as nothing
// converts them.
INSTANTIATE_TEST_SUITE_P(
    Files, MalformedModelTest,
    ::testing::Values(
        Malformed{"AccessorPastItsView", [](GlbFile& f) { f.Json["accessors"][0]["count"] = 1000; },
                  "accessors[0]: count exceeds buffer view"},
        Malformed{"AccessorOffsetPastItsView", [](GlbFile& f) { f.Json["accessors"][3]["byteOffset"] = 40; },
                  "accessors[3]: count exceeds buffer view"},
        Malformed{"ViewPastItsBuffer", [](GlbFile& f) { f.Json["bufferViews"][6]["byteLength"] = 4000; },
                  "bufferViews[6]: runs past the end of buffers[0]"},
        Malformed{"IndexPastTheVertices",
                  [](GlbFile& f) {
                      // Overwrites the three indices in place. Their number stays right, and only
                      // the last one points outside the vertices.
                      f.Put<std::uint16_t>(36, {0, 1, 7});
                  },
                  "meshes[0].primitives[0]: index 7 points past its 3 vertices"},
        Malformed{"NotWholeTriangles", [](GlbFile& f) { f.Json["accessors"][1]["count"] = 2; },
                  "holds 2 indices, not whole triangles"},
        Malformed{"PositionNotAFiniteNumber",
                  [](GlbFile& f) { f.Put<float>(4, {std::numeric_limits<float>::quiet_NaN()}); },
                  "accessors[0]: holds a value that is not a finite number"},
        Malformed{"NoPositions",
                  [](GlbFile& f) { f.Json["meshes"][0]["primitives"][0]["attributes"].erase("POSITION"); },
                  "meshes[0].primitives[0]: has no POSITION attribute"},
        Malformed{
            "PositionsOfTwoComponents", [](GlbFile& f) { f.Json["accessors"][0]["type"] = "VEC2"; },
            "accessors[0]: holds 2 components per element where meshes[0].primitives[0].attributes.POSITION needs 3"},
        Malformed{"Lines", [](GlbFile& f) { f.Json["meshes"][0]["primitives"][0]["mode"] = 1; },
                  "draws mode 1; only triangles (4) are read"},
        Malformed{"JointsWithoutWeights",
                  [](GlbFile& f) { f.Json["meshes"][0]["primitives"][0]["attributes"].erase("WEIGHTS_0"); },
                  "JOINTS_0 and WEIGHTS_0 come together or not at all"},
        Malformed{"NoWeightOnAVertex",
                  [](GlbFile& f) {
                      // Clears the four weights of the first vertex alone, as one vertex without
                      // any weight is enough to refuse the mesh.
                      f.Put<float>(56, {0, 0, 0, 0});
                  },
                  "WEIGHTS_0: a vertex has no joint weight"},
        Malformed{"JointPastTheSkin", [](GlbFile& f) { f.Put<std::uint8_t>(48, {2}); },
                  "nodes[2]: meshes[0] names joint 2, but skins[0] has 2"},
        Malformed{"SkinnedMeshWithoutSkin", [](GlbFile& f) { f.Json["nodes"][2].erase("skin"); },
                  "nodes[2]: draws the skinned meshes[0] without a skin"},
        Malformed{"MissingMaterial", [](GlbFile& f) { f.Json["meshes"][0]["primitives"][0]["material"] = 4; },
                  "names materials[4], which does not exist"},
        Malformed{"MissingMesh", [](GlbFile& f) { f.Json["nodes"][2]["mesh"] = 3; },
                  "nodes[2]: names meshes[3], which does not exist"},
        Malformed{"MissingChild", [](GlbFile& f) { f.Json["nodes"][0]["children"] = {5}; },
                  "nodes[0]: names the child nodes[5], which does not exist"},
        Malformed{"ChildOfTwoParents", [](GlbFile& f) { f.Json["nodes"][2]["children"] = {1}; },
                  "nodes[1]: is a child of both nodes[0] and nodes[2]"},
        Malformed{"CycleOfChildren",
                  [](GlbFile& f) {
                      // Nodes 1 and 2 become each other's child, and node 0 lets go of node 1.
                      // Each node then has at most one parent and the scene's root is sound, so
                      // neither the check for two parents nor the one on roots can report this.
                      f.Json["nodes"][1]["children"] = {2};
                      f.Json["nodes"][2]["children"] = {1};
                      f.Json["nodes"][0].erase("children");
                      f.Json["scenes"][0]["nodes"] = {0};
                  },
                  "or in a cycle of children"},
        Malformed{"TreeTooDeep", [](GlbFile& f) { AddChain(f, 70); }, "lies more than 64 levels deep"},
        Malformed{"RootThatIsAChild",
                  [](GlbFile& f) {
                      // Node 1 is still a child of node 0 here, and drawing it as a root too would
                      // place it twice.
                      f.Json["scenes"][0]["nodes"] = {0, 1};
                  },
                  "scenes[0]: nodes[1] is a child of nodes[0], not a root"},
        Malformed{"NotAUnitRotation",
                  [](GlbFile& f) {
                      // A quaternion of length zero cannot be scaled to a unit one, so there is no
                      // rotation to fall back on.
                      f.Json["nodes"][1]["rotation"] = {0, 0, 0, 0};
                  },
                  "nodes[1]: its rotation is not a unit quaternion"},
        Malformed{"SkinTooBig",
                  [](GlbFile& f) {
                      // Adds nodes 3 to 50, enough for the joint list while the tree stays inside
                      // its depth limit.
                      AddChain(f, 48);
                      nlohmann::json joints = nlohmann::json::array();
                      // Gives 0, 1, 3, 4 up to 49, which makes 49 joints. Node 2 is skipped
                      // because it is the node that carries the mesh.
                      for (int i = 0; i < 49; ++i) joints.push_back(i < 2 ? i : i + 1);
                      f.Json["skins"][0]["joints"] = joints;
                  },
                  "skins[0]: has 49 joints; a skin may have 48"},
        Malformed{"FewerInverseBindsThanJoints",
                  [](GlbFile& f) {
                      // The three nodes exist, so the joint list is valid by itself and only the
                      // two matrices are too few.
                      f.Json["skins"][0]["joints"] = {0, 1, 2};
                  },
                  "skins[0].inverseBindMatrices: holds 2 matrices for 3 joints"},
        Malformed{"CubicSplineKeys",
                  [](GlbFile& f) { f.Json["animations"][0]["samplers"][0]["interpolation"] = "CUBICSPLINE"; },
                  "animations[0].samplers[0]: interpolates \"CUBICSPLINE\"; only LINEAR and STEP keys are read"},
        Malformed{"TimesGoingBack",
                  [](GlbFile& f) {
                      f.Put<float>(232, {0, 1, 0.5f});
                  },
                  "animations[0].samplers[0].input: its times go back"},
        Malformed{"FewerValuesThanTimes", [](GlbFile& f) { f.Json["accessors"][6]["count"] = 2; },
                  "animations[0].samplers[0].output: holds 2 values for 3 times"},
        Malformed{"ChannelOnAMissingNode",
                  [](GlbFile& f) { f.Json["animations"][0]["channels"][0]["target"]["node"] = 9; },
                  "animations[0].channels[0]: names nodes[9], which does not exist"},
        Malformed{"SparseAccessor",
                  [](GlbFile& f) {
                      // The views named here exist, so the sparse entry itself is the only thing
                      // to object to.
                      f.Json["accessors"][0]["sparse"] = {{"count", 1},
                                                          {"indices", {{"bufferView", 1}, {"componentType", 5123}}},
                                                          {"values", {{"bufferView", 0}}}};
                  },
                  "accessors[0]: sparse accessors are not read"},
        Malformed{"ExternalBuffer", [](GlbFile& f) { f.Json["buffers"][0]["uri"] = "../../secret.bin"; },
                  "buffers[0]: names a URI; a model keeps its data in its own binary chunk"},
        Malformed{"ExternalImage",
                  [](GlbFile& f) {
                      f.Json["images"] = {{{"uri", "/etc/passwd"}}};
                  },
                  "images[0]: names a URI"},
        Malformed{"ImageViewPastTheBuffer",
                  [](GlbFile& f) {
                      // SmallModel has views 0 to 6, so this one becomes number 7. It would end at
                      // 200 + 5000 = 5200, far past the buffer's 292 bytes.
                      f.Json["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", 200}, {"byteLength", 5000}});
                      f.Json["images"] = {{{"bufferView", 7}, {"mimeType", "image/png"}}};
                  },
                  "bufferViews[7]: runs past the end of buffers[0]"},
        Malformed{"ImageThatIsNoPng",
                  [](GlbFile& f) {
                      // View 0 lies inside the buffer but holds vertex positions, so the range
                      // check passes and the decoding has to fail.
                      f.Json["images"] = {{{"bufferView", 0}, {"mimeType", "image/png"}}};
                  },
                  "images[0]: not a readable PNG image"},
        Malformed{"SeveralBuffers",
                  [](GlbFile& f) {
                      f.Json["buffers"].push_back({{"byteLength", 292}});
                  },
                  "buffers: holds 2 buffers; a .glb holds one"},
        Malformed{"RequiredExtension",
                  [](GlbFile& f) { f.Json["extensionsRequired"] = {"KHR_draco_mesh_compression"}; },
                  "extensionsRequired: the model needs [\"KHR_draco_mesh_compression\"]"},
        Malformed{"DeeplyNestedExtras",
                  [](GlbFile& f) {
                      nlohmann::json deep = 0;
                      // array() spells out the wrapping, since braces around a single JSON value
                      // can be taken as a plain copy. With the document's own object this nests
                      // 201 levels deep.
                      for (int i = 0; i < 200; ++i) deep = nlohmann::json::array({deep});
                      f.Json["extras"] = deep;
                  },
                  "the JSON chunk: objects and lists nest more than 128 levels deep"}),
    [](const ::testing::TestParamInfo<Malformed>& test) { return std::string(test.param.Name); });

TEST_F(ModelLoadingTest, BrokenContainersAreRefusedBeforeTheirDocumentIsRead) {
    // The variants below change bytes of the packed file, not the JSON, because these faults lie
    // in the container around the document.
    const std::string good = SmallModel().Bytes();
    struct Case {
        std::string Bytes;
        const char* Error;
    };
    std::string version1 = good;
    // The lowest byte of the version number, which turns 2 into 1.
    version1[4] = 1;
    std::string longJson = good;
    // Sets the two low bytes of the JSON chunk's length, making it at least 65535, more than this
    // small file holds.
    longJson[12] = '\xFF';
    longJson[13] = '\xFF';
    // Cutting 8 bytes off the end leaves the header's stated length too large, and so the length
    // check has to notice it.
    const Case cases[] = {
        {"hello, not a model", "not a glTF binary file (.glb): it does not begin with a glTF header"},
        {version1, "the file is glTF binary version 1; only version 2 is read"},
        {good.substr(0, good.size() - 8), "the header gives a length of"},
        {longJson, "the JSON chunk runs past the end of the file"},
    };
    for (const Case& c : cases) {
        // Each round overwrites the same path and loads it through the same library, so a refused
        // load must leave nothing behind that would answer the next one.
        WriteModel("models/Bad.glb", c.Bytes);
        EXPECT_THAT(ErrorOf([&] { library.LoadModel("models/Bad.glb"); }), HasSubstr(c.Error));
    }
}

}  // namespace
