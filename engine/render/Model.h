#pragma once

#include "engine/core/Color.h"
#include "engine/core/Color32.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/LocalPose.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Texture2D;

// A model an artist made: meshes, their surfaces and textures, a tree of nodes, skins and
// animation clips, read from a glTF binary file (models/*.glb). A ModelInstance makes the
// nodes scene objects; renderers and animators read the rest. Indices between the lists are
// checked when the file loads, so they hold for as long as the model lives.
class Model final : public Object {
public:
    // The joints one skin may have: the GPU takes a skin's matrices in one uniform block.
    static constexpr std::size_t MAX_SKIN_JOINTS = 48;

    struct Vertex {
        Vector3 Position;
        Vector3 Normal{0.0f, 1.0f, 0.0f};
        Vector2 Uv;
        Color32 Tint{255, 255, 255, 255};
        // Into the skin's joints; only skinned meshes use them.
        std::uint8_t Joints[4] = {0, 0, 0, 0};
        // Summing to 1 on skinned meshes.
        float Weights[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    };

    // Triangles of one surface: a range of the mesh's indices.
    struct Submesh {
        std::uint32_t FirstIndex = 0;
        std::uint32_t IndexCount = 0;
        // Into Surfaces; -1 draws with the default white surface.
        int Surface = -1;
    };

    struct Mesh {
        std::string Name;
        std::vector<Vertex> Vertices;
        std::vector<std::uint32_t> Indices;
        std::vector<Submesh> Parts;
        bool Skinned = false;
        // The highest joint index a vertex names; a skin drawing the mesh has more joints.
        int HighestJoint = -1;
        // Of the sphere around Center that holds every vertex, in the mesh's own space.
        Vector3 Center;
        float BoundingRadius = 0.0f;
    };

    struct Surface {
        std::string Name;
        Color BaseColor = Color::White();
        Color Emission = Color::Black();
        // Into Textures; -1 for none. The texture's colour multiplies the base colour.
        int Texture = -1;
        // Blended by alpha, drawn after the opaque geometry.
        bool Transparent = false;
        bool DoubleSided = false;
    };

    struct Node {
        std::string Name;
        // -1 for a root.
        int Parent = -1;
        std::vector<int> Children;
        LocalPose Rest;
        int Mesh = -1;
        int Skin = -1;
    };

    struct Skin {
        std::string Name;
        // Node indices; vertex joint indices count into this list.
        std::vector<int> Joints;
        // One per joint: from the model's space to the joint's at the bind pose.
        std::vector<Matrix4x4> InverseBindMatrices;
    };

    explicit Model(std::string name);
    ~Model() override;

    const std::string& GetName() const override { return name; }
    void SetName(std::string value) { name = std::move(value); }

    std::vector<Mesh> Meshes;
    std::vector<Surface> Surfaces;
    std::vector<std::unique_ptr<Texture2D>> Textures;
    std::vector<Node> Nodes;
    // The nodes the model's scene shows, in order.
    std::vector<int> Roots;
    std::vector<Skin> Skins;
    std::vector<AnimationClip> Clips;

    // -1 when no node has the name.
    int FindNode(std::string_view nodeName) const;
    // Null when no clip has the name.
    const AnimationClip* FindClip(std::string_view clipName) const;
    // Every node's rest pose, in node order: what clips sample into.
    std::vector<LocalPose> RestPoses() const;

private:
    std::string name;
};

}  // namespace Engine
