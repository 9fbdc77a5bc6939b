// Each input is a glTF binary file, read through GltfModelReader. The reader may refuse it with
// std::runtime_error; a model it returns must keep every index between its lists in range.
#include "engine/content/backends/GltfModelReader.h"
#include "engine/render/Model.h"
#include "engine/render/Texture2D.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace {

// Aborting ends the process, which the fuzzer records as a crash together with the input that
// caused it. Unlike assert, the test stays active in a build with NDEBUG.
void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "a read model breaks its promise: %s\n", what);
    std::abort();
}

// An empty list has no valid index, so 0 with size 0 fails. -1 fails too, so callers that accept
// -1 as "none" test for it before calling this.
bool InRange(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

// Checks bounds and list lengths only; it does not compare Parent with Children or look for loops
// among the nodes.
void CheckModel(const Engine::Model& model) {
    for (const Engine::Model::Mesh& mesh : model.Meshes) {
        for (const std::uint32_t index : mesh.Indices)
            Require(index < mesh.Vertices.size(), "an index past the vertices");
        for (const Engine::Model::Submesh& part : mesh.Parts) {
            // Adding in std::size_t keeps a large first index from wrapping round to a small sum
            // where that type is wider than the fields. With 6 indices, first 3 and count 3 passes
            // (6 <= 6), while count 4 fails.
            Require(std::size_t{part.FirstIndex} + part.IndexCount <= mesh.Indices.size(),
                    "a submesh past the indices");
            Require(part.Surface == -1 || InRange(part.Surface, model.Surfaces.size()), "a submesh's surface");
        }
    }
    // The range test must come before the lookup, since && then skips reading the list for a bad
    // index. A texture slot that is in range but empty fails as well.
    for (const Engine::Model::Surface& surface : model.Surfaces)
        Require(surface.Texture == -1 || (InRange(surface.Texture, model.Textures.size()) &&
                                          model.Textures[static_cast<std::size_t>(surface.Texture)]),
                "a surface's texture");
    for (const Engine::Model::Node& node : model.Nodes) {
        Require(node.Parent == -1 || InRange(node.Parent, model.Nodes.size()), "a node's parent");
        Require(node.Mesh == -1 || InRange(node.Mesh, model.Meshes.size()), "a node's mesh");
        Require(node.Skin == -1 || InRange(node.Skin, model.Skins.size()), "a node's skin");
        for (const int child : node.Children) Require(InRange(child, model.Nodes.size()), "a node's child");
    }
    for (const int root : model.Roots) Require(InRange(root, model.Nodes.size()), "a root");
    for (const Engine::Model::Skin& skin : model.Skins) {
        Require(skin.Joints.size() <= Engine::Model::MAX_SKIN_JOINTS, "a skin's joint count");
        Require(skin.InverseBindMatrices.size() == skin.Joints.size(), "a skin's inverse bind matrices");
        // Joints are positions in the model's node list, not in the skin's own lists.
        for (const int joint : skin.Joints) Require(InRange(joint, model.Nodes.size()), "a skin's joint");
    }
    for (const Engine::AnimationClip& clip : model.Clips)
        for (const Engine::AnimationClip::Channel& channel : clip.Channels) {
            Require(InRange(channel.Node, model.Nodes.size()), "a channel's node");
            // Times and values pair up by position, so their lengths must match, and a channel
            // without keys is refused.
            Require(!channel.Times.empty() && channel.Times.size() == channel.Values.size(), "a channel's keys");
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<Engine::Model> model;
    // Only std::runtime_error counts as a refusal. Another exception, such as std::out_of_range or
    // std::bad_alloc, leaves this function and ends the run as a finding.
    try {
        model = Engine::GltfModelReader::Read(std::string_view(reinterpret_cast<const char*>(data), size), "Input");
    } catch (const std::runtime_error&) {
        // Returning 0 still lets the fuzzer keep a refused input in its corpus; -1 would bar it.
        return 0;
    }
    CheckModel(*model);
    return 0;
}
