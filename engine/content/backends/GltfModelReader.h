#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Model;

// Reads a glTF 2.0 binary file (.glb) into a Model: triangle meshes with normals, UVs, vertex
// colours and up to four joint weights, surfaces (base colour, its PNG texture, emission,
// alpha blending), the node tree of the default scene, skins and animation clips (translation,
// rotation and scale; linear and step). glTF's right-handed space becomes ours by mirroring x,
// so a model's front stays at +Z and its left side on the left.
//
// Files come from anywhere, so what they declare is checked before it is used: every accessor
// lies inside its buffer view and every view inside the binary chunk, indices point at what
// exists, nodes form a tree, and the totals stay under the bounds below. A file that keeps
// its data outside itself (a URI) is refused rather than followed.
class GltfModelReader {
public:
    static constexpr std::size_t MAX_GLB_BYTES = std::size_t{64} << 20;
    static constexpr std::size_t MAX_NODES = 4096;
    // Levels of the node tree below a root.
    static constexpr int MAX_NODE_DEPTH = 64;
    // Vertices and indices of all meshes together; many accessors may share the same bytes,
    // so the file's size alone does not bound them.
    static constexpr std::size_t MAX_VERTICES = std::size_t{1} << 20;
    static constexpr std::size_t MAX_INDICES = std::size_t{3} << 20;
    // Keys of all clips together.
    static constexpr std::size_t MAX_KEYS = std::size_t{1} << 20;
    static constexpr std::size_t MAX_TEXTURES = 32;

    // Throws std::runtime_error naming the glTF element and the problem
    // ("accessors[3]: count exceeds buffer view").
    static std::unique_ptr<Model> Read(std::string_view bytes, std::string name);
};

}  // namespace Engine
