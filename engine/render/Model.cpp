/*
 * Finds a model's nodes and clips by a linear scan in which the first match wins when names
 * repeat, and copies the rest poses.
 */
#include "engine/render/Model.h"

#include "engine/render/Texture2D.h"

namespace Engine {

Model::Model(std::string name) : name(std::move(name)) {}

// Defaulted here, where Texture2D is complete: Textures holds unique_ptrs to a type the header
// only declares.
Model::~Model() = default;

int Model::FindNode(std::string_view nodeName) const {
    for (std::size_t i = 0; i < Nodes.size(); ++i)
        if (Nodes[i].Name == nodeName) return static_cast<int>(i);
    return -1;
}

const AnimationClip* Model::FindClip(std::string_view clipName) const {
    for (const AnimationClip& clip : Clips)
        if (clip.Name == clipName) return &clip;
    return nullptr;
}

std::vector<LocalPose> Model::RestPoses() const {
    std::vector<LocalPose> poses;
    poses.reserve(Nodes.size());
    for (const Node& node : Nodes) poses.push_back(node.Rest);
    return poses;
}

}  // namespace Engine
